#pragma once
// Actions the audit trail records, told by the code that does them where that code knows no
// archive (the configuration written to a logger, the storage settings changed): the trail is the
// one listener (InstalaPosGravacao installs it, in the program and in mirelo-cli alike).

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct AcaoAnunciada {
    QString Acao; // the trail's action name ("config.write", "settings.storage")
    std::optional<int> NumeroSerie;
    QString Anterior, Novo;
};

using OuvinteAcoes = std::function<void(const AcaoAnunciada &)>;

void DefineOuvinteAcoes(OuvinteAcoes ouvinte);
// Tells the listener, if there is one.
void AnunciaAcao(const AcaoAnunciada &acao);

// The fields whose text differs between two lists of named values, one "name: value" line each,
// before and after (names only in `depois` count as changed from empty).
std::pair<QString, QString> CamposAlterados(const std::vector<std::pair<QString, QString>> &antes,
                                            const std::vector<std::pair<QString, QString>> &depois);
