#include "ImportacaoArquivo.h"

#include "Textos.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kLote = 200; // entries per transaction: progress survives an interruption

std::optional<QString> Sha256DoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return std::nullopt;
    return QString::fromLatin1(h.result().toHex());
}

} // namespace

ResultadoImportacao ImportaPasta(BancoArquivo &banco, const QString &pasta,
                                 const ProgressoImportacao &progresso)
{
    ResultadoImportacao r;
    QStringList arquivos;
    QDirIterator it(pasta, {QStringLiteral("*.mrl"), QStringLiteral("*.MRL")}, QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos << QFileInfo(it.next()).absoluteFilePath();
    arquivos.sort();
    arquivos.removeDuplicates();
    r.Encontrados = int(arquivos.size());

    const auto conhecidos = banco.Conhecidos();
    if (!conhecidos)
        return r;
    std::vector<EntradaArquivo> lote;
    auto grava = [&] {
        if (lote.empty())
            return true;
        if (!banco.Adiciona(lote))
            return false;
        r.Adicionados += int(lote.size());
        lote.clear();
        return true;
    };
    for (int i = 0; i < r.Encontrados; ++i) {
        const QString &caminho = arquivos[i];
        if (progresso)
            progresso(i, r.Encontrados, caminho);
        const QFileInfo info(caminho);
        const auto k = conhecidos->constFind(caminho);
        if (k != conhecidos->cend()) {
            // Unchanged size and time: what an earlier run put in. Otherwise compare the bytes.
            if (k->Tamanho == info.size() && k->ModificadoMs == info.lastModified().toMSecsSinceEpoch()) {
                ++r.JaArquivados;
                continue;
            }
            const auto hash = Sha256DoArquivo(caminho);
            if (hash && *hash == k->Sha256)
                ++r.JaArquivados;
            else
                r.Alterados.push_back({caminho, Texto(21, 36).arg(caminho)});
            continue;
        }
        QString motivo;
        auto entrada = LeEntradaDoArquivo(caminho, &motivo);
        if (!entrada) {
            r.Danificados.push_back({caminho, motivo});
            continue;
        }
        lote.push_back(std::move(*entrada));
        if (int(lote.size()) >= kLote && !grava())
            return r;
    }
    if (!grava())
        return r;
    if (progresso)
        progresso(r.Encontrados, r.Encontrados, QString());
    r.Completa = true;
    return r;
}

SituacaoArquivo SituacaoDoArquivo(const EntradaArquivo &e)
{
    if (!QFileInfo::exists(e.Caminho))
        return SituacaoArquivo::Ausente;
    const auto hash = Sha256DoArquivo(e.Caminho);
    if (!hash)
        return SituacaoArquivo::Ausente;
    return *hash == e.Sha256 ? SituacaoArquivo::Intacto : SituacaoArquivo::Alterado;
}

std::optional<std::vector<ProblemaVerificacao>> VerificaArquivos(BancoArquivo &banco,
                                                                 const FiltroBusca &filtro,
                                                                 const ProgressoImportacao &progresso)
{
    const auto entradas = banco.Procura(filtro);
    if (!entradas)
        return std::nullopt;
    std::vector<ProblemaVerificacao> r;
    const int total = int(entradas->size());
    for (int i = 0; i < total; ++i) {
        const EntradaArquivo &e = (*entradas)[size_t(i)];
        if (progresso)
            progresso(i, total, e.Caminho);
        const SituacaoArquivo s = SituacaoDoArquivo(e);
        if (s != SituacaoArquivo::Intacto)
            r.push_back({e, s});
    }
    return r;
}

bool IndexaArquivo(const QString &caminho, const COLETA &coleta, QString *erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = Texto(21, 35).arg(caminho);
        return false;
    }
    const QByteArray bytes = f.readAll();
    const qint64 modificado = QFileInfo(f).lastModified().toMSecsSinceEpoch();
    f.close();
    BancoArquivo banco;
    if (!banco.Abre(EnderecoConfigurado())
        || !banco.Adiciona(MontaEntrada(QFileInfo(caminho).absoluteFilePath(), bytes, coleta, modificado))) {
        if (erro)
            *erro = banco.Erro();
        return false;
    }
    return true;
}
