#include "app/auditoria/ExibicaoAssinaturas.h"

#include "app/arquivodados/EnderecoBanco.h"

#include <QFile>
#include <QHash>
#include <QStringList>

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
    // One query for the page; versions of one content share its signatures.
    QStringList conteudos;
    for (const EntradaArquivo &e : entradas)
        if (!conteudos.contains(e.Sha256))
            conteudos << e.Sha256;
    const auto lidas = AssinaturasDosConteudos(banco, conteudos, erro);
    for (EntradaArquivo &e : entradas) {
        e.Assinaturas.clear();
        if (!lidas)
            continue;
        for (const Assinatura &a : lidas->value(e.Sha256))
            e.Assinaturas.push_back(MostraAssinatura(a, e.Sha256));
    }
    return lidas.has_value();
}
