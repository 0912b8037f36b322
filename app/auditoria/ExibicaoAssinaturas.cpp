/*
 * Reads signatures from the archive and turns each into display texts with a verdict on whether it
 * holds for given bytes. The readers by path hash the file as it stands and judge against that,
 * while CompletaAssinaturas judges a page of entries against the hashes they carry.
 * LeitorAssinaturas wraps a reader by path and remembers its failure for a while.
 */
#include "app/auditoria/ExibicaoAssinaturas.h"

#include "app/arquivodados/EnderecoBanco.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <chrono>
#include <utility>

AssinaturaMostrada MostraAssinatura(const Assinatura &a, const QString &sha256DoArquivo)
{
    return {TextoSignificado(a.Significado),     a.NomeImpresso, a.Login, a.InstanteLocal(), a.Motivo,
            AssinaturaValida(a, sha256DoArquivo)};
}

std::optional<std::vector<AssinaturaMostrada>> AssinaturasMostradas(BancoArquivo &banco,
                                                                    const QString &caminho, QString *erro)
{
    // The bytes as they are now: a signature made on others does not hold for them.
    QString sha256;
    QFile f(caminho);
    // The size is checked first, so a file over the limit is not loaded into memory.
    if (f.size() <= TamanhoMaximoColeta && f.open(QIODevice::ReadOnly))
        sha256 = Sha256Hex(f.readAll());
    const auto assinaturas = AssinaturasDoArquivo(banco, caminho, sha256, erro);
    if (!assinaturas)
        return std::nullopt;
    std::vector<AssinaturaMostrada> r;
    for (const Assinatura &a : *assinaturas)
        r.push_back(MostraAssinatura(a, sha256));
    return r;
}

std::optional<std::vector<AssinaturaMostrada>> AssinaturasMostradas(const QString &caminho, QString *erro,
                                                                    const QString &endereco)
{
    BancoArquivo banco;
    banco.LimitaEspera(std::chrono::seconds(5));
    if (!banco.Abre(EnderecoOuConfigurado(endereco))) {
        if (erro)
            *erro = banco.Erro();
        return std::nullopt;
    }
    return AssinaturasMostradas(banco, caminho, erro);
}

bool CompletaAssinaturas(BancoArquivo &banco, std::vector<EntradaArquivo> &entradas, QString *erro)
{
    // One query for the page; versions of one content share its signatures.
    QStringList conteudos;
    // Entries with contents X, X and Y ask for two hashes, not three.
    for (const EntradaArquivo &e : entradas)
        if (!conteudos.contains(e.Sha256))
            conteudos << e.Sha256;
    const auto lidas = AssinaturasDosConteudos(banco, conteudos, erro);
    for (EntradaArquivo &e : entradas) {
        // Cleared before the result is looked at, so a failed query leaves no signatures from an
        // earlier one.
        e.Assinaturas.clear();
        if (!lidas)
            continue;
        for (const Assinatura &a : lidas->value(e.Sha256))
            e.Assinaturas.push_back(MostraAssinatura(a, e.Sha256));
    }
    return lidas.has_value();
}

// Calling an empty std::function throws, so each one left out gets a default here.
LeitorAssinaturas::LeitorAssinaturas(std::chrono::milliseconds pausa, Leitura leitura, Relogio relogio)
    : pausa_(pausa), leitura_(std::move(leitura)), relogio_(std::move(relogio))
{
    if (!leitura_)
        leitura_ = [](const QString &caminho, QString *erro) { return AssinaturasMostradas(caminho, erro); };
    if (!relogio_)
        relogio_ = [] { return std::chrono::steady_clock::now(); };
}

std::optional<std::vector<AssinaturaMostrada>> LeitorAssinaturas::operator()(const QString &caminho,
                                                                             QString *erro)
{
    const auto agora = relogio_();
    // With a pause of 30 s and a failure at second 0, a call at 12 gets the stored reason and one
    // at 30 reads again. The path is not compared: one failure pauses the reader for every file.
    if (falhouEm_ && agora - *falhouEm_ < pausa_) {
        if (erro)
            *erro = falha_;
        return std::nullopt;
    }
    QString motivo;
    auto lidas = leitura_(caminho, &motivo);
    if (lidas) {
        falhouEm_.reset();
    } else {
        // The time was taken before the read, so seconds spent waiting for the archive count
        // towards the pause.
        falhouEm_ = agora;
        falha_ = motivo;
    }
    if (erro)
        *erro = motivo;
    return lidas;
}
