// mirelo-cli: the logger operations of Mirelo II from the command line, on the same
// TDatalogger code the program uses.
#include "tools/cli/Cli.h"

#include "app/auditoria/TrilhaAuditoria.h"
#include "app/posgravacao/PosGravacao.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/IdiomaSistema.h"
#include "app/data/base/NumerosC.h"
#include "app/textos/Idioma.h"
#include "app/textos/Textos.h"
#include "app/data/base/PastaPrograma.h"

#include <QGuiApplication>

#include <cstring>
#include <memory>
#include <utility>

namespace {

void Ajuda()
{
    Escreve(QStringLiteral("Usage: mirelo-cli COMMAND [options]\n"));
    size_t n = 0;
    const Subcomando *s = Subcomandos(n);
    for (size_t i = 0; i < n; ++i)
        Escreve(QStringLiteral("  %1\n      %2").arg(QLatin1String(s[i].uso), QLatin1String(s[i].resumo)));
    Escreve(QStringLiteral(
        "\nDEVICE is a serial device path (/dev/ttyUSB0), a published simulator link, or COMn.\n"
        "Messages follow the settings file's language ([GERAL] IDIOMA), without it the locale's\n"
        "(LANG: Portuguese, English, Hungarian, French or Spanish, else English). Exit status: 0 done,\n"
        "1 the operation failed or the logger did not answer (message on standard error), 2 bad\n"
        "command line, 3 the port could not be opened (not permitted, in use, gone or not a serial\n"
        "port: the message names the port, the reason and the remedy)."));
}

// --reason TEXT (or --reason=TEXT), taken out before the subcommand reads its options: the
// reason of every audit record this run writes.
bool TiraMotivo(QStringList &args, QString &motivo)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1String("--reason="))) {
            motivo = args.takeAt(i).mid(9).trimmed();
            return !motivo.isEmpty();
        }
        if (args[i] == QLatin1String("--reason")) {
            if (i + 1 >= args.size())
                return false;
            args.removeAt(i);
            motivo = args.takeAt(i).trimmed();
            return !motivo.isEmpty();
        }
    }
    return true;
}

// Whether a command line changes a logger, a file or the archive (and so needs a reason when the
// settings ask for one).
bool Altera(const QString &nome, const QStringList &args)
{
    static const QStringList sempre = {
        QStringLiteral("download"), QStringLiteral("watch"),  QStringLiteral("stop"),
        QStringLiteral("convert"),  QStringLiteral("export"), QStringLiteral("report"),
        QStringLiteral("join"),     QStringLiteral("mark"),   QStringLiteral("comment")};
    if (sempre.contains(nome))
        return true;
    if (nome == QLatin1String("config"))
        return args.contains(QStringLiteral("--yes"));
    if (nome == QLatin1String("clock"))
        return args.contains(QStringLiteral("--set"));
    if (nome == QLatin1String("formula"))
        return args.value(0) == QLatin1String("apply");
    if (nome == QLatin1String("archive"))
        return args.contains(QStringLiteral("import")) || args.contains(QStringLiteral("restore"))
               || args.contains(QStringLiteral("user"));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // export, report and audit export draw PDF pages, which needs the fonts of a GUI application
    // (offscreen); a download may export after storing, and watch runs downloads.
    const bool desenha =
        argc > 1
        && (std::strcmp(argv[1], "export") == 0 || std::strcmp(argv[1], "report") == 0
            || std::strcmp(argv[1], "study") == 0 || std::strcmp(argv[1], "download") == 0
            || std::strcmp(argv[1], "watch") == 0
            || (std::strcmp(argv[1], "audit") == 0 && argc > 2 && std::strcmp(argv[2], "export") == 0));
    if (desenha && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = desenha ? std::make_unique<QGuiApplication>(argc, argv)
                                                          : std::make_unique<QCoreApplication>(argc, argv);
    // Qt has just set the C library's locale from the environment; files keep a decimal point.
    NumerosComPonto();
    // A download or watch that files a logger's data adds it to the archive as well; an archive
    // out of reach is said once, the stored file stands.
    InstalaPosGravacao([](const QString &erro) { Falha(erro); }); // the message only: the file stands
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        Ajuda();
        return args.isEmpty() ? SaidaUso : SaidaOk;
    }

    const QString nome = args.takeFirst();
    size_t n = 0;
    const Subcomando *s = Subcomandos(n);
    for (size_t i = 0; i < n; ++i) {
        if (nome != QLatin1String(s[i].nome))
            continue;
        if (args.contains("--help")) {
            Escreve(QStringLiteral("Usage: mirelo-cli %1\n  %2")
                        .arg(QLatin1String(s[i].uso), QLatin1String(s[i].resumo)));
            return SaidaOk;
        }
        QString motivo;
        if (!TiraMotivo(args, motivo))
            return Falha(QStringLiteral("--reason needs a text"), SaidaUso);
        AplicaIdioma(IdiomaConfigurado(ArquivoIniPrograma(), 0),
                     QString::fromStdString(CaminhoNaPastaPrograma("libParlane.so")));
        if (TomaEnderecoBanco(nome)) {
            QString erro;
            if (const int r = TiraEnderecoBanco(args, erro); r != SaidaOk)
                return Falha(erro, r);
        }
        const Argumentos a = LeArgumentos(args);
        if (!a.erro.isEmpty())
            return Falha(a.erro, SaidaUso);
        if (motivo.isEmpty() && MotivoExigido() && Altera(nome, args))
            return Falha(Texto(T40::EstaAlteracaoExigeMotivo), SaidaUso);
        DefineMotivoAuditoria(motivo);
        return s[i].executa(a);
    }
    return Falha(QStringLiteral("mirelo-cli: unknown command '%1' (see mirelo-cli --help)").arg(nome),
                 SaidaUso);
}
