// audit: the audit trail in the archive's database: list it (filtered), verify its chain, export
// it as CSV or PDF.
#include "tools/cli/Cli.h"

#include "app/auditoria/DiarioAuditoria.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/textos/Textos.h"
#include "app/data/GravacaoSegura.h"
#include "app/auditoria/relatorio/ExportacaoTrilha.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Both refusals and the bare call print this same text, so an option added to LeOpcoes has to be
// added here as well.
constexpr const char *kUso =
    "usage: mirelo-cli audit list [--from T] [--to T] [--user U] [--serial N] [--file F] [--action A]\n"
    "                             [--json] [--database URL]\n"
    "       mirelo-cli audit verify [--database URL] [--json]\n"
    "       mirelo-cli audit export --output F.csv|F.pdf [the list options] [--database URL]\n"
    "       mirelo-cli audit flush [--json]   (the journal's waiting records, each to its archive)\n"
    "T is a UTC instant, YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]; F is a file or an acquisition's SHA-256;\n"
    "A is an action or the start of one (\"document.\" for every document command)";

// With a reason, the reason takes the first line and the usage follows; with none, only the usage
// is printed. Either way the caller gets SaidaUso to return.
int Uso(const QString &motivo = {})
{
    return Falha((motivo.isEmpty() ? QString() : motivo + QLatin1Char('\n')) + QString::fromLatin1(kUso),
                 SaidaUso);
}

// An empty acao means no action word was given, and an empty saida means no --output;
// ComandoAuditoria checks both after parsing, since LeOpcoes does not know which action needs
// what.
struct Opcoes {
    QString acao, saida;
    FiltroAuditoria filtro;
    bool json = false;
};

// Walks the words once, left to right. On false, erro holds the reason and o may be half filled,
// so the caller must not use it. A repeated option overwrites the earlier one: "--user a --user b"
// filters by b.
bool LeOpcoes(const QStringList &brutos, Opcoes &o, QString &erro)
{
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        QString nome = brutos[i], valor;
        if (!nome.startsWith(QLatin1String("--"))) {
            // Only one bare word is taken, the action, and it may stand before or after the
            // options. In "list verify" the second word is refused rather than replacing the
            // first.
            if (!o.acao.isEmpty()) {
                erro = QStringLiteral("unexpected argument %1").arg(nome);
                return false;
            }
            o.acao = nome;
            continue;
        }
        // Handled before the value is looked for, because this option has none; further down it
        // would swallow the next word.
        if (nome == QLatin1String("--json")) {
            o.json = true;
            continue;
        }
        // Splits at the first '=' only, so a value may contain others: "--user=ana=b" has igual 6,
        // giving nome "--user" and valor "ana=b".
        if (const qsizetype igual = nome.indexOf('='); igual > 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
        } else if (i + 1 < brutos.size()) {
            // The next word is taken as the value whatever it looks like, even if it starts with
            // "--"; advancing i keeps the loop from reading it again as an option.
            valor = brutos[++i];
        } else {
            erro = QStringLiteral("%1 needs a value").arg(nome);
            return false;
        }
        // Stays true for the plain text options; only the serial number and the two instants can
        // clear it, and they share the message after the chain.
        bool ok = true;
        if (nome == QLatin1String("--output"))
            o.saida = valor;
        else if (nome == QLatin1String("--user"))
            o.filtro.Usuario = valor;
        else if (nome == QLatin1String("--file"))
            o.filtro.Arquivo = valor;
        else if (nome == QLatin1String("--action"))
            o.filtro.Acao = valor;
        else if (nome == QLatin1String("--serial")) {
            // The whole text must be a decimal int: "12a" clears ok and leaves the filter's serial
            // unset.
            const int n = valor.toInt(&ok);
            if (ok)
                o.filtro.NumeroSerie = n;
        } else if (nome == QLatin1String("--from") || nome == QLatin1String("--to")) {
            // Compared with the records' own UTC form, which sorts as text.
            const bool data = QDate::fromString(valor, Qt::ISODate).isValid() && valor.size() == 10;
            // Parsed only to check the form. The filter receives valor exactly as typed, not t
            // converted back to text.
            const QDateTime t = QDateTime::fromString(valor, Qt::ISODate);
            ok = data || t.isValid();
            (nome == QLatin1String("--from") ? o.filtro.De : o.filtro.Ate) = valor;
        } else {
            erro = QStringLiteral("unknown option %1").arg(nome);
            return false;
        }
        if (!ok) {
            erro = QStringLiteral("invalid value for %1: \"%2\"").arg(nome, valor);
            return false;
        }
    }
    return true;
}

// Every record gets the same keys. What does not apply is null rather than left out: the serial
// when there is none, and the three journal fields when the record is not late, so a script can
// read them without testing for the key.
QJsonObject RegistroJson(const RegistroAuditoria &r)
{
    return QJsonObject{{"id", r.Id},
                       {"instant", r.Instante},
                       {"utcOffsetSeconds", r.DeslocamentoSegundos},
                       {"localInstant", r.InstanteLocal()},
                       {"user", r.Usuario},
                       {"userName", r.NomeUsuario},
                       {"workstation", r.Estacao},
                       {"action", r.Dados.Acao},
                       {"serial", r.Dados.NumeroSerie ? QJsonValue(*r.Dados.NumeroSerie) : QJsonValue()},
                       {"sha256", r.Dados.Sha256Coleta},
                       {"file", r.Dados.Caminho},
                       {"oldValue", r.Dados.Anterior},
                       {"newValue", r.Dados.Novo},
                       {"reason", r.Dados.Motivo},
                       {"previousHash", r.HashAnterior},
                       {"hash", r.Hash},
                       {"late", r.Atrasado()},
                       {"journalId", r.Atrasado() ? QJsonValue(r.DiarioId) : QJsonValue()},
                       {"writtenAt", r.Atrasado() ? QJsonValue(r.GravadoEm) : QJsonValue()},
                       {"journalUser", r.Atrasado() ? QJsonValue(r.UsuarioDiario) : QJsonValue()}};
}

// The journal's records written to their archives; exit 1 while any still waits.
int Descarrega(bool json)
{
    // Called without an address, this covers the journal's records for every archive; the list
    // command passes one address to limit it to its own.
    const ResultadoDiario r = DescarregaDiario();
    if (json) {
        const QJsonObject j{{"written", r.Gravados},
                            {"alreadyPresent", r.JaPresentes},
                            {"waiting", r.Pendentes},
                            {"unreadable", r.Ilegiveis}};
        Escreve(QString::fromUtf8(QJsonDocument(j).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        Escreve(Texto(T44::RegistrosDiarioGravadosTrilha).arg(r.Gravados).arg(r.Pendentes));
    }
    // Falha is used here only to print the message; its result is dropped, because the exit code
    // depends on Pendentes alone.
    if (!r.Erro.isEmpty())
        Falha(r.Erro, SaidaOk);
    return r.Pendentes == 0 ? SaidaOk : SaidaFalha;
}

} // namespace

int ComandoAuditoria(const Argumentos &args)
{
    Opcoes o;
    QString erro;
    if (!LeOpcoes(args.brutos, o, erro))
        return Uso(erro);
    // Branches off before any archive is opened: the journal's records go each to their own
    // archive, so the configured one need not be reachable.
    if (o.acao == QLatin1String("flush"))
        return Descarrega(o.json);
    // The action and the export's --output are both checked before the database is opened, so a
    // mistyped command gets the usage text rather than a connection error.
    if (o.acao != QLatin1String("list") && o.acao != QLatin1String("verify")
        && o.acao != QLatin1String("export"))
        return Uso(o.acao.isEmpty() ? QString() : QStringLiteral("unknown audit command %1").arg(o.acao));
    if (o.acao == QLatin1String("export") && o.saida.isEmpty())
        return Uso(QStringLiteral("audit export needs --output F.csv or F.pdf"));
    BancoArquivo banco;
    if (!banco.Abre(EnderecoConfigurado()))
        return Falha(banco.Erro());
    TrilhaAuditoria trilha(banco);
    if (o.acao == QLatin1String("verify")) {
        // There are two kinds of failure: an empty result means the check could not be carried
        // out, while a result with Integra false means it ran and found a record that does not
        // fit.
        const auto v = trilha.Verifica();
        if (!v)
            return Falha(trilha.Erro());
        if (o.json) {
            QJsonObject j{{"intact", v->Integra}, {"records", v->Registros}};
            // The first invalid record and the reason exist only for a broken chain, so an intact
            // one yields just "intact" and "records".
            if (!v->Integra) {
                j.insert(QStringLiteral("firstInvalid"), v->PrimeiroInvalido);
                j.insert(QStringLiteral("reason"), v->Motivo);
            }
            Escreve(QString::fromUtf8(QJsonDocument(j).toJson(QJsonDocument::Indented)).trimmed());
        } else if (v->Integra) {
            Escreve(QStringLiteral("audit trail intact: %1").arg(Conta(v->Registros, "record", "records")));
        }
        // With --json the reason is in the document: standard output stays one JSON value.
        if (v->Integra)
            return SaidaOk;
        // Both branches end in a failing exit code for a broken chain; they differ only in whether
        // the reason is also printed as a message.
        return o.json ? SaidaFalha : Falha(v->Motivo);
    }
    // What waits in the journal for this archive is shown where it belongs.
    if (o.acao == QLatin1String("list") && DiarioTemPendentes(EnderecoConfigurado()))
        DescarregaDiario(EnderecoConfigurado());
    // Read after the journal has been emptied for list, so records written a moment ago are
    // already in the result.
    const auto registros = trilha.Lista(o.filtro);
    if (!registros)
        return Falha(trilha.Erro());
    if (o.acao == QLatin1String("export")) {
        const QString endereco = EnderecoNoRodape(EnderecoConfigurado());
        const ResultadoRelatorio r =
            ExportaTrilha(o.saida, *registros, {DescricaoFiltro(o.filtro), endereco, {}});
        if (!r.Ok)
            return Falha(r.Mensagem);
        Escreve(QStringLiteral("exported %1 to %2")
                    .arg(Conta(qint64(registros->size()), "record", "records"), o.saida));
        return SaidaOk;
    }
    if (o.json) {
        QJsonArray a;
        for (const RegistroAuditoria &r : *registros)
            a.append(RegistroJson(r));
        Escreve(QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Indented)).trimmed());
        return SaidaOk;
    }
    for (const RegistroAuditoria &r : *registros) {
        // The id has its own arg call; the four texts then fill %2 to %5 in a single pass, so a
        // "%1" inside a user or workstation name is not replaced by a later value.
        QString linha = QStringLiteral("%1  %2  %3@%4  %5")
                            .arg(r.Id)
                            .arg(r.InstanteLocal(), r.Usuario, r.Estacao, r.Dados.Acao);
        // Tests whether a serial is present, not its value, so a serial of 0 would still be shown.
        if (r.Dados.NumeroSerie)
            linha += QStringLiteral("  serial %1").arg(*r.Dados.NumeroSerie);
        if (!r.Dados.Caminho.isEmpty())
            linha += QStringLiteral("  ") + r.Dados.Caminho;
        // One side is enough to show the pair, the other appearing as empty quotes: a value set
        // for the first time to 5 reads "" -> "5".
        if (!r.Dados.Anterior.isEmpty() || !r.Dados.Novo.isEmpty())
            linha += QStringLiteral("  \"%1\" -> \"%2\"").arg(r.Dados.Anterior, r.Dados.Novo);
        if (!r.Dados.Motivo.isEmpty())
            linha += QStringLiteral("  reason: ") + r.Dados.Motivo;
        if (r.Atrasado()) {
            // A copy whose instant is replaced by the time of writing, so that InstanteLocal
            // formats it like the first column; the record in the list keeps its own instant.
            RegistroAuditoria gravado = r;
            gravado.Instante = r.GravadoEm;
            linha += QStringLiteral("  late (from the journal, written %1)").arg(gravado.InstanteLocal());
        }
        Escreve(linha);
    }
    return SaidaOk;
}
