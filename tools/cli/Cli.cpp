/*
 * Parses command lines, opens the logger connection and prints text for the subcommands.
 * TiraEnderecoBanco edits the word list in place and has to run before LeArgumentos, which would
 * otherwise file the address among the extras. The parsed Argumentos then reaches
 * ConectaRegistrador, which reports a failure through Falha and hands back an exit code. The two
 * clock functions share one scale, whole seconds from the start of 2000 in local time.
 */
#include "tools/cli/Cli.h"

#include "app/arquivodados/EnderecoBanco.h"
#include "app/logger/Datalogger.h"
#include "app/textos/Textos.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>
#include <QTime>

#include <cstdio>

Argumentos LeArgumentos(const QStringList &args)
{
    Argumentos a;
    a.brutos = args;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &x = args[i];
        if (x == "--json") {
            a.json = true;
        } else if (x == "--set") {
            a.definir = true;
        } else if (x == "--port" || x.startsWith("--port=")) {
            // The prefix is 7 characters long, so --port=COM3 gives COM3. In the two-word form the
            // index moves on, or the device would be read again as a positional.
            if (x.startsWith("--port="))
                a.porta = x.mid(7);
            else if (i + 1 < args.size())
                a.porta = args[++i];
            else
                a.erro = QStringLiteral("--port needs a device");
        } else if (x.startsWith("--")) {
            a.extras << x;
            // The word after an unknown option stays with it unless it starts with two dashes:
            // --output a.txt adds two words here, --output=a.txt adds one.
            if (!x.contains('=') && i + 1 < args.size() && !args[i + 1].startsWith("--"))
                a.extras << args[++i];
        } else {
            a.posicionais << x;
        }
    }
    return a;
}

bool TomaEnderecoBanco(const QString &comando)
{
    static const QStringList comandos = {QStringLiteral("download"), QStringLiteral("report"),
                                         QStringLiteral("sign"),     QStringLiteral("signatures"),
                                         QStringLiteral("audit"),    QStringLiteral("archive"),
                                         QStringLiteral("mark"),     QStringLiteral("comment")};
    return comandos.contains(comando);
}

int TiraEnderecoBanco(QStringList &args, QString &erro)
{
    QString endereco;
    // The header has no step: a removal brings the next word to place i, so only the branch that
    // removes nothing advances. If the option is repeated, the last value wins.
    for (qsizetype i = 0; i < args.size();) {
        if (args[i].startsWith(QLatin1String("--database="))) {
            endereco = args.takeAt(i).mid(11);
        } else if (args[i] == QLatin1String("--database")) {
            if (i + 1 >= args.size()) {
                erro = QStringLiteral("--database needs a URL");
                return SaidaUso;
            }
            args.removeAt(i);
            endereco = args.takeAt(i);
        } else {
            ++i;
            continue;
        }
        if (endereco.trimmed().isEmpty()) {
            erro = QStringLiteral("--database needs a URL");
            return SaidaUso;
        }
    }
    if (endereco.isEmpty())
        return SaidaOk;
    EnderecoBanco e;
    // Parsed only to refuse a bad address before it is set; what the run keeps is the text, not
    // this struct.
    if (!LeEnderecoBanco(endereco, e, &erro))
        return SaidaFalha;
    DefineEnderecoExecucao(endereco);
    return SaidaOk;
}

QString Conta(long long n, const char *singular, const char *plural)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? singular : plural);
}

void Escreve(const QString &linha)
{
    const QByteArray b = linha.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fputc('\n', stdout);
}

int Falha(const QString &mensagem, int codigo)
{
    // Returns the code it was given, so a caller can print the reason and leave in one statement.
    const QByteArray b = mensagem.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fputc('\n', stderr);
    return codigo;
}

int ConectaRegistrador(TDatalogger &dl, const Argumentos &args)
{
    if (args.porta.isEmpty())
        return Falha(QStringLiteral("--port DEVICE is required"), SaidaUso);
    // Loading or binding failures carry their own text, a port that does not open says why
    // (and has an exit status of its own); anything else gets the program's message for a
    // command that could not be sent.
    // A relative device path is the shell's, from the current folder.
    const QString porta = args.porta.contains('/') ? QFileInfo(args.porta).absoluteFilePath() : args.porta;
    if (!dl.AbreComunicacao(porta))
        return Falha(dl.MensagemErro.isEmpty() ? Texto(T14::ErroEnvioComando) : dl.MensagemErro,
                     dl.ErroPorta != 0 ? SaidaPorta : SaidaFalha);
    if (!dl.LeIdentificacao(dl.EnderecoRegistrador)) {
        dl.ForcaReconexao();
        if (!dl.LeIdentificacao(dl.EnderecoRegistrador))
            return Falha(Texto(T14::ErroLeituraParametrosConfiguracao));
    }
    return SaidaOk;
}

QString DataHoraIso(uint32_t segundos)
{
    // Example: 90061 seconds is 1 day and 3661 seconds, which gives 2000-01-02T01:01:01.
    const QDate dia = QDate(2000, 1, 1).addDays(segundos / 86400);
    const QTime hora = QTime::fromMSecsSinceStartOfDay(int(segundos % 86400) * 1000);
    return dia.toString(Qt::ISODate) + 'T' + hora.toString(QStringLiteral("HH:mm:ss"));
}

uint32_t SegundosLocaisAgora()
{
    // The clock is read once, so the date and the time cannot fall on different sides of midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    const qint64 dias = QDate(2000, 1, 1).daysTo(agora.date());
    return uint32_t(dias * 86400 + agora.time().msecsSinceStartOfDay() / 1000);
}
