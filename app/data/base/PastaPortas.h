#pragma once
// The folder where the logger simulator publishes its ports and the port menu looks for them:
// the one rule both sides follow.

#include <string>

// $MIRELO_PORTS_DIR, else $XDG_RUNTIME_DIR/mirelo-ii-ports, else /tmp/mirelo-ii-ports-<uid>.
std::string PastaPortasSimulador();
