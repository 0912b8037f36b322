#pragma once
// A compound document (the OLE2 container of legacy Office files) holding one stream, as a
// legacy spreadsheet needs it: 512-byte sectors, a FAT, DIFAT sectors past 109 FAT sectors,
// and no mini stream (the stream is padded to 4096 bytes).

#include <string>

// The container's bytes with `fluxo` stored under the name `nome` (ASCII, at most 31).
std::string DocumentoComposto(const std::string &nome, std::string fluxo);
