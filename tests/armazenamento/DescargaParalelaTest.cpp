// mirelo-cli download with several simulated loggers: all at once, each file what a single
// download of that logger gives, never one over another, and the faults of one logger kept
// to its own line.
#include "tests/armazenamento/VariosRegistradores.h"

#include "app/data/ArquivoColeta.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace {

using teste::VariosRegistradores;

// Runs mirelo-cli against simulated loggers and judges each run by its exit code, its text and the
// files it leaves. Publica starts the loggers, Link gives the port to put on the command line and
// Cli runs the program. Armazenados then maps a store folder to its bytes, while Le and
// EsperaIguais compare two files by content. Serial numbers count from 81001 in the order of
// publication, which is how a test tells whose file or line it has found.
QMap<QString, QByteArray> Armazenados(const std::string &pasta)
{
    QMap<QString, QByteArray> arquivos;
    // Sub-folders are searched because the default template files a download one level down, under
    // its serial; exports beside it are left out by the filter.
    QDirIterator it(QString::fromStdString(pasta), {QStringLiteral("*.mrl")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        // Keyed by full path, so two snapshots of one store show a moved file as well as a changed
        // one.
        arquivos.insert(caminho, f.readAll());
    }
    return arquivos;
}

COLETA Le(const QString &caminho)
{
    COLETA c;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value: after a
    // failure the caller still gets c and has to check Leituras itself.
    EXPECT_EQ(AbreArquivoColeta(QFile::encodeName(caminho).toStdString(), c), ArquivoLido)
        << caminho.toStdString();
    return c;
}

// The same logger and readings (the download instant aside).
void EsperaIguais(const COLETA &a, const COLETA &b)
{
    EXPECT_EQ(a.NumeroSerie, b.NumeroSerie);
    EXPECT_EQ(a.Modelo, b.Modelo);
    EXPECT_EQ(a.Titulo, b.Titulo);
    EXPECT_EQ(a.NumeroCanais, b.NumeroCanais);
    // A failed ASSERT leaves only this helper, not the test that called it; here it keeps the null
    // pointers from being followed below.
    ASSERT_TRUE(a.Leituras && b.Leituras);
    // The loop indexes b by the size of a, so the sizes have to agree first.
    ASSERT_EQ(a.Leituras->size(), b.Leituras->size());
    for (size_t i = 0; i < a.Leituras->size(); ++i) {
        const Nodo_leitura &x = a.Leituras->at(i), &y = b.Leituras->at(i);
        // Compared with no tolerance, and the first difference ends the loop, so a shifted series
        // gives one failure and not thousands.
        ASSERT_TRUE(x.DataHora == y.DataHora && x.ValorCanal1 == y.ValorCanal1
                    && x.ValorCanal2 == y.ValorCanal2)
            << "reading " << i;
    }
}

TEST_F(VariosRegistradores, AllDownloadsEveryLoggerAtOnceAsASingleDownloadWould)
{
    Publica(3);
    const std::string loja = pasta / "loja";
    const teste::Saida r = Cli("download --all --store '" + loja + "'");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(r.texto.find(Link(i) + ": serial " + std::to_string(81001 + i)), std::string::npos)
            << r.texto;
    const QMap<QString, QByteArray> primeiros = Armazenados(loja);
    ASSERT_EQ(primeiros.size(), 3) << r.texto;

    for (int i = 0; i < 3; ++i) {
        // Kept beside the store and not in it, so these three files do not enter the count of six
        // below.
        const std::string unico = pasta / ("unico" + std::to_string(i) + ".mrl");
        const teste::Saida s = Cli("download --port '" + Link(i) + "' --output '" + unico + "'");
        ASSERT_EQ(s.codigo, 0) << s.texto;
        const COLETA sozinho = Le(QString::fromStdString(unico));
        // The default template: {serial}/{serial}_{first:yyyyMMdd-HHmmss}.
        const QString serie = QString::number(81001 + i);
        // The serial must be both the folder and the start of the name: for i = 1 it matches
        // ".../81002/81002_" followed by eight digits, a dash and six digits. Only the shape of
        // the date is checked.
        const QRegularExpression nome(QStringLiteral("/%1/%1_\\d{8}-\\d{6}\\.mrl$").arg(serie));
        QString armazenado;
        for (const QString &caminho : primeiros.keys())
            if (nome.match(caminho).hasMatch())
                armazenado = caminho;
        ASSERT_FALSE(armazenado.isEmpty()) << serie.toStdString() << " in " << r.texto;
        EsperaIguais(Le(armazenado), sozinho);
    }

    // A second run by ports files three more and leaves the first three as they were.
    const teste::Saida segunda = Cli("download --port '" + Link(0) + "' --port '" + Link(1) + "' --port '"
                                     + Link(2) + "' --store '" + loja + "'");
    ASSERT_EQ(segunda.codigo, 0) << segunda.texto;
    const QMap<QString, QByteArray> todos = Armazenados(loja);
    // The same readings give the same template name again, so six files mean that none of the
    // second three took the place of an earlier one.
    EXPECT_EQ(todos.size(), 6);
    // value() gives an empty array for a missing key, so a file that was removed or renamed fails
    // here just as a changed one does.
    for (auto it = primeiros.begin(); it != primeiros.end(); ++it)
        EXPECT_EQ(todos.value(it.key()), it.value()) << it.key().toStdString();
}

// Settings that ask for a reason: each logger's download runs in a process of its own, which
// records the reason the run was given (without it, each would be refused).
TEST_F(VariosRegistradores, EachWorkerRecordsTheReasonTheRunWasGiven)
{
    Publica(2);
    PastaTemporaria::Grava(pasta / "MIRELO_II.INI", "[ARQUIVO_DADOS]\r\nBANCO=sqlite:" + (pasta / "a.sqlite")
                                                        + "\r\n[AUDITORIA]\r\nEXIGE_MOTIVO=1\r\n");
    const std::string loja = pasta / "loja";
    const teste::Saida r = Cli("download --port '" + Link(0) + "' --port '" + Link(1) + "' --store '" + loja
                               + "' --reason 'inventário mensal'");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    EXPECT_EQ(Armazenados(loja).size(), 2) << r.texto;
    // Downloading and storing are listed as separate actions, so two loggers should give the
    // reason twice in each list.
    for (const char *acao : {"download", "store"}) {
        SCOPED_TRACE(acao);
        const teste::Saida lista = Cli(std::string("audit list --action ") + acao);
        ASSERT_EQ(lista.codigo, 0) << lista.texto;
        int comMotivo = 0;
        // Counts occurrences, not lines: one worker without the reason would give 1, and an entry
        // recorded twice would give 3.
        for (size_t i = lista.texto.find("reason: inventário mensal"); i != std::string::npos;
             i = lista.texto.find("reason: inventário mensal", i + 1))
            ++comMotivo;
        EXPECT_EQ(comMotivo, 2) << lista.texto;
    }
}

TEST_F(VariosRegistradores, AnUnpluggedLoggerGetsItsOwnLineAndTheOthersAreStored)
{
    // Only the middle logger is altered, so a sound one comes before it and another after it on
    // the command line.
    Publica(3, [](int i, mirelo::sim::Configuracao &c) {
        if (i == 1) {
            c.cenario.corridas = {{700000000, 4000}};
            c.falhas.desaparecerApos = 16; // gone part of the way through its memory
        }
    });
    const std::string loja = pasta / "loja", sumido = Link(1); // its link goes with it
    const teste::Saida r = Cli("download --port '" + Link(0) + "' --port '" + Link(1) + "' --port '" + Link(2)
                               + "' --store '" + loja + "'");
    // One logger's failure makes the exit code 1 even though the other two were stored.
    EXPECT_EQ(r.codigo, 1) << r.texto;
    const QMap<QString, QByteArray> arquivos = Armazenados(loja);
    ASSERT_EQ(arquivos.size(), 2) << r.texto;
    for (const QString &caminho : arquivos.keys())
        EXPECT_FALSE(caminho.contains(QStringLiteral("81002"))) << caminho.toStdString();
    // Its line names the port and stores nothing.
    const size_t linha = r.texto.find(sumido + ":");
    ASSERT_NE(linha, std::string::npos) << r.texto;
    // If no newline follows, find gives npos and substr stops at the end of the text, so the last
    // line works too.
    const std::string texto = r.texto.substr(linha, r.texto.find('\n', linha) - linha);
    EXPECT_EQ(texto.find(".mrl"), std::string::npos) << texto;
    // The serial is 81001 + 1, known because the logger still answered at the start of the
    // download.
    EXPECT_NE(texto.find("serial 81002"), std::string::npos) << texto;
    EXPECT_NE(texto.find("interrompida"), std::string::npos) << texto; // the settings file's language
}

TEST_F(VariosRegistradores, AFolderThatCannotBeMadeKeepsTheReadingsInATemporaryFile)
{
    Publica(1);
    // A plain file takes the store's path, so the serial's folder cannot be made under it.
    PastaTemporaria::Grava(pasta / "arquivo", "a file, not a folder");
    const teste::Saida r = Cli("download --port '" + Link(0) + "' --store '" + (pasta / "arquivo") + "'");
    EXPECT_EQ(r.codigo, 1) << r.texto;
    EXPECT_NE(r.texto.find(pasta / "arquivo/81001"), std::string::npos) << r.texto;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(/\\S+/mirelo-81001-\\S+\\.mrl)"))
                                          .match(QString::fromStdString(r.texto));
    ASSERT_TRUE(m.hasMatch()) << r.texto;
    const COLETA c = Le(m.captured(1));
    // Removed by the test itself once read, and before the assertions that could end it, so
    // nothing stays behind.
    QFile::remove(m.captured(1));
    ASSERT_TRUE(c.Leituras);
    EXPECT_GT(c.Leituras->size(), 0u);
}

} // namespace
