// Fuzz target of the archive's import of one file: any bytes under a .mrl name are either added
// (and then found again by a search) or listed as damaged, and the import always completes.
#include "app/arquivodados/ImportacaoArquivo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Ambiente {
    QTemporaryDir pasta;
    QString arquivo, banco;
};

Ambiente *ambiente = nullptr;

Ambiente &Prepara()
{
    static int argc = 1;
    static char nome[] = "fuzz_importacao";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    if (!ambiente) {
        ambiente = new Ambiente;
        Ambiente &a = *ambiente;
        if (!a.pasta.isValid() || !QDir().mkpath(a.pasta.filePath(QStringLiteral("loja"))))
            std::abort();
        a.arquivo = a.pasta.filePath(QStringLiteral("loja/a.mrl"));
        a.banco = a.pasta.filePath(QStringLiteral("archive.sqlite"));
        std::atexit([] { delete ambiente; });
    }
    return *ambiente;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Ambiente &a = Prepara();
    {
        QFile f(a.arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char *>(dados), qint64(tamanho)) != qint64(tamanho))
            std::abort();
    }
    // A fresh archive each time: in one kept across inputs the same path with other bytes would
    // only be listed as changed, and the reader never reached again.
    for (const char *sufixo : {"", "-wal", "-shm"})
        QFile::remove(a.banco + QLatin1String(sufixo));
    BancoArquivo banco;
    if (!banco.Abre(QStringLiteral("sqlite:") + a.banco))
        std::abort();
    const ResultadoImportacao r = ImportaPasta(banco, a.pasta.filePath(QStringLiteral("loja")));
    const int contados =
        r.Adicionados + r.JaArquivados + int(r.Danificados.size()) + int(r.NovasVersoes.size());
    if (!r.Completa || r.Encontrados != 1 || contados != 1)
        std::abort();
    for (const ArquivoRecusado &d : r.Danificados)
        if (d.Caminho != a.arquivo || d.Motivo.isEmpty())
            std::abort();
    if (r.Adicionados == 1) {
        const auto achadas = banco.Procura({});
        if (!achadas || achadas->empty())
            std::abort();
    }
    return 0;
}
