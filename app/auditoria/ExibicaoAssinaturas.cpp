#include "app/auditoria/ExibicaoAssinaturas.h"

#include "app/arquivodados/EnderecoBanco.h"

#include <QFile>
#include <QHash>

#include <chrono>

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
    if (!banco.Abre(endereco.isEmpty() ? EnderecoConfigurado() : endereco)) {
        if (erro)
            *erro = banco.Erro();
        return std::nullopt;
    }
    return AssinaturasMostradas(banco, caminho, erro);
}

bool CompletaAssinaturas(BancoArquivo &banco, std::vector<EntradaArquivo> &entradas, QString *erro)
{
    // Versions of one content share its signatures: one read a content.
    QHash<QString, std::vector<AssinaturaMostrada>> lidas;
    for (EntradaArquivo &e : entradas) {
        auto achada = lidas.find(e.Sha256);
        if (achada == lidas.end()) {
            const auto assinaturas = AssinaturasDe(banco, e.Sha256, erro);
            if (!assinaturas) {
                for (EntradaArquivo &x : entradas)
                    x.Assinaturas.clear();
                return false;
            }
            std::vector<AssinaturaMostrada> mostradas;
            for (const Assinatura &a : *assinaturas)
                mostradas.push_back(MostraAssinatura(a, e.Sha256));
            achada = lidas.insert(e.Sha256, std::move(mostradas));
        }
        e.Assinaturas = *achada;
    }
    return true;
}
