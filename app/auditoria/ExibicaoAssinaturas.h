#pragma once
// The signatures as the record shows them: read from the archive for a file or for the entries
// of a search, each judged against the bytes it is shown beside, as plain texts the report, the
// information page and the archive window print.

#include "app/arquivodados/BancoArquivo.h"
#include "app/auditoria/Assinaturas.h"
#include "app/data/AssinaturaMostrada.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// One signature beside a file whose bytes hash to `sha256DoArquivo`.
AssinaturaMostrada MostraAssinatura(const Assinatura &a, const QString &sha256DoArquivo);

// Every signature of the file at `caminho` (of any version of it, and of its bytes under any
// path), each valid or not for its current bytes; an empty optional with the reason in `erro`
// when the archive cannot be read.
std::optional<std::vector<AssinaturaMostrada>> AssinaturasMostradas(BancoArquivo &banco,
                                                                    const QString &caminho,
                                                                    QString *erro = nullptr);
// The same in the configured archive ([ARQUIVO_DADOS] BANCO, or `endereco` when given), opened
// for it; waits for a server a few seconds at most, as the trail does.
std::optional<std::vector<AssinaturaMostrada>> AssinaturasMostradas(const QString &caminho, QString *erro,
                                                                    const QString &endereco = {});

// Fills each entry's Assinaturas with the signatures bound to its bytes. False with the reason
// in `erro` when the archive cannot be read (the entries keep none).
bool CompletaAssinaturas(BancoArquivo &banco, std::vector<EntradaArquivo> &entradas, QString *erro = nullptr);

// For a page shown again and again (the information page): once the archive could not be read,
// the calls within `pausa` answer at once with that failure rather than each waiting for the
// server again; a read that works ends the pause. The report reads through AssinaturasMostradas
// itself, every time.
class LeitorAssinaturas {
public:
    using Leitura =
        std::function<std::optional<std::vector<AssinaturaMostrada>>(const QString &caminho, QString *erro)>;
    using Relogio = std::function<std::chrono::steady_clock::time_point()>;

    explicit LeitorAssinaturas(std::chrono::milliseconds pausa = std::chrono::seconds(30),
                               Leitura leitura = {}, Relogio relogio = {});
    std::optional<std::vector<AssinaturaMostrada>> operator()(const QString &caminho, QString *erro);
    // The next call reads again (the archive answered elsewhere, e.g. a signature was just made).
    void Esquece() { falhouEm_.reset(); }

private:
    std::chrono::milliseconds pausa_;
    Leitura leitura_;
    Relogio relogio_;
    std::optional<std::chrono::steady_clock::time_point> falhouEm_;
    QString falha_;
};
