/*
 * Fills the archive from a folder tree, checks its entries against the disk and the kept bytes,
 * and indexes single files just after they are written. ImportaPasta compares each file with what
 * the archive already knows and sends the rest in batches. VerificaArquivos reads the entries back
 * and returns only those with a problem. IndexaArquivo notes a path in a text file when the
 * archive cannot take it, and a later call that succeeds works through that list.
 */
#include "app/arquivodados/ImportacaoArquivo.h"

#include "app/data/GravacaoSegura.h"
#include "app/textos/Textos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kLote = 1000; // entries per transaction: progress survives an interruption
// Bytes per transaction at most, so a batch of large files does not sit in memory at once.
constexpr qint64 kBytesLote = 64LL * 1024 * 1024;

// Feeds the file to the hash from the device, without holding it whole in memory. Empty when it
// cannot be opened or read, which callers must tell apart from a different hash.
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
    // Sorted so that files are handled in the same order from one run to the next, whatever order
    // the file system lists them in.
    arquivos.sort();
    arquivos.removeDuplicates();
    r.Encontrados = int(arquivos.size());

    // Fetched once for the whole run, so each file costs a lookup by path and not a query. On
    // failure the result has the count of files found and Completa still false.
    const auto conhecidos = banco.Conhecidos();
    if (!conhecidos)
        return r;
    std::vector<EntradaArquivo> lote;
    qint64 bytesLote = 0;
    // Sends the waiting batch. An empty one counts as success, and the counter grows only after
    // Adiciona accepts the entries, so Adicionados never includes a batch that failed.
    auto grava = [&] {
        if (lote.empty())
            return true;
        if (!banco.Adiciona(lote))
            return false;
        r.Adicionados += int(lote.size());
        lote.clear();
        bytesLote = 0;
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
            // A file that was only copied back or touched has another time but the same bytes, and
            // the hash keeps it from becoming a new version.
            const auto hash = Sha256DoArquivo(caminho);
            if (hash && *hash == k->Sha256) {
                ++r.JaArquivados;
                continue;
            }
            // Saved again with other bytes: the next version, beside the archived ones.
            r.NovasVersoes.push_back({caminho, Texto(T21::ArquivoFoiAlteradoDepois).arg(caminho)});
        }
        QString motivo;
        auto entrada = LeEntradaDoArquivo(caminho, &motivo);
        if (!entrada) {
            // A file that cannot be read or parsed is listed and the import goes on; only a
            // failure of the archive stops it.
            r.Danificados.push_back({caminho, motivo});
            continue;
        }
        bytesLote += entrada->Tamanho;
        lote.push_back(std::move(*entrada));
        // The limits are tested after the file has joined: with 60 MiB waiting, a 10 MiB file
        // makes 70 MiB, and the batch is written at once.
        if ((int(lote.size()) >= kLote || bytesLote >= kBytesLote) && !grava())
            return r;
    }
    // The last batch is usually below both limits and would be lost without this call.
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
    // A file that exists but cannot be read is reported as Ausente too, since its bytes cannot be
    // compared.
    const auto hash = Sha256DoArquivo(e.Caminho);
    if (!hash)
        return SituacaoArquivo::Ausente;
    return *hash == e.Sha256 ? SituacaoArquivo::Intacto : SituacaoArquivo::Alterado;
}

std::optional<std::vector<ProblemaVerificacao>> VerificaArquivos(BancoArquivo &banco,
                                                                 const FiltroBusca &filtro,
                                                                 const ProgressoImportacao &progresso)
{
    FiltroBusca todas = filtro;
    // The caller's limit is for pages of a search and must not cut the check short.
    todas.Limite = 0;
    const auto entradas = banco.Procura(todas);
    if (!entradas)
        return std::nullopt;
    std::vector<ProblemaVerificacao> r;
    const int total = int(entradas->size());
    for (int i = 0; i < total; ++i) {
        const EntradaArquivo &e = (*entradas)[size_t(i)];
        if (progresso)
            progresso(i, total, e.Caminho);
        ProblemaVerificacao p{e};
        // The disk holds only the newest bytes of a path. With versions 1 to 3, just version 3 is
        // compared with the file; 1 and 2 keep the default Intacto and are judged by their kept
        // copy.
        if (e.Versao >= e.UltimaVersao)
            p.Situacao = SituacaoDoArquivo(e);
        if (!e.Guardado)
            p.Copia = SituacaoCopia::SemCopia;
        else if (!banco.Conteudo(e, &p.Copia) && p.Copia == SituacaoCopia::Guardada)
            return std::nullopt; // the archive itself failed
        if (p.Situacao != SituacaoArquivo::Intacto || p.Copia != SituacaoCopia::Guardada)
            r.push_back(std::move(p));
    }
    return r;
}

QString CopiaGuardada(BancoArquivo &banco, const EntradaArquivo &e, QString *erro)
{
    const auto bytes = banco.Conteudo(e);
    if (!bytes) {
        if (erro)
            *erro = banco.Erro();
        return {};
    }
    // The folder carries the first 16 hex digits of the hash, so two versions of the same file
    // name get separate folders and do not overwrite each other.
    const QString pasta = QFileInfo(ArquivoSQLitePadrao()).absolutePath()
                          + QStringLiteral("/archived-copies/") + e.Sha256.left(16);
    const QString caminho = pasta + QLatin1Char('/') + QFileInfo(e.Caminho).fileName();
    std::string motivo;
    if (!QDir().mkpath(pasta)
        || !GravaArquivoSeguro(QFile::encodeName(caminho).toStdString(),
                               std::string_view(bytes->constData(), size_t(bytes->size())), &motivo)) {
        if (erro)
            *erro = Texto(T35::NaoFoiPossivelGravar).arg(caminho);
        return {};
    }
    return caminho;
}

QString ArquivoPendentes()
{
    return QFileInfo(ArquivoSQLitePadrao()).absolutePath() + QStringLiteral("/archive-pending.txt");
}

namespace {

// Files saved while the archive was out of reach, one path a line, taken in at the next
// save that reaches it.
void AnotaPendente(const QString &caminho)
{
    QDir().mkpath(QFileInfo(ArquivoPendentes()).absolutePath());
    QFile f(ArquivoPendentes());
    // Appending keeps the paths noted earlier. The same path may be noted twice; IndexaPendentes
    // drops the repeats.
    if (f.open(QIODevice::Append))
        f.write(caminho.toUtf8() + '\n');
}

void IndexaPendentes(BancoArquivo &banco)
{
    QFile f(ArquivoPendentes());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    QStringList caminhos = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.close();
    caminhos.removeDuplicates();
    std::vector<EntradaArquivo> entradas;
    for (const QString &c : caminhos)
        if (auto e = LeEntradaDoArquivo(c)) // a file gone or damaged since is dropped
            entradas.push_back(std::move(*e));
    // The list is removed only once the archive has taken the entries; after a failure it stays
    // for the next attempt.
    if (banco.Adiciona(entradas))
        QFile::remove(ArquivoPendentes());
}

} // namespace

bool IndexaArquivo(const QString &caminho, const COLETA &coleta, QString *erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = Texto(T21::NaoFoiPossivelLer).arg(caminho);
        return false;
    }
    // Read back from the disk, so the hash is of the file as it was written; the description comes
    // from the record the caller passes.
    const QByteArray bytes = f.readAll();
    const qint64 modificado = QFileInfo(f).lastModified().toMSecsSinceEpoch();
    f.close();
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    BancoArquivo banco;
    // The file is safe already: a store or a save waits for the archive 5 s at most.
    banco.LimitaEspera(std::chrono::seconds(5));
    // Adiciona runs only if Abre succeeded, and Erro() gives the message for whichever of the two
    // failed.
    if (!banco.Abre(EnderecoConfigurado())
        || !banco.Adiciona(MontaEntrada(absoluto, bytes, coleta, modificado))) {
        if (erro)
            *erro = banco.Erro();
        // Noted as an absolute path, because the list may be read later by a run started in
        // another folder.
        AnotaPendente(absoluto);
        return false;
    }
    // Comes after this file is in, and its outcome does not change the result: true speaks of this
    // file alone.
    IndexaPendentes(banco);
    return true;
}
