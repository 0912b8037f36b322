// report: the summary report of an acquisition file as a PDF (chart, statistics, excursions,
// the electronic signatures the archive holds for it, signature lines), over the whole
// acquisition or a range.
#include "tools/cli/Cli.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/DataHora.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/auditoria/ExibicaoAssinaturas.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/textos/Textos.h"

#include <QFileInfo>

#include <cstdio>

namespace {

constexpr const char *kUso =
    "usage: mirelo-cli report FILE.mrl --output R.pdf [--from YYYY-MM-DDTHH:MM[:SS]] "
    "[--to YYYY-MM-DDTHH:MM[:SS]] [--table] [--paper a4|letter] [--database URL]";

// Reads an ISO date and time and relabels it as UTC without converting: 10:00 stays 10:00,
// whatever the computer's time zone or daylight saving. A date alone is taken as the start of that
// day. On failure dias is left untouched.
bool LeInstante(const QString &texto, double &dias)
{
    QDateTime t = QDateTime::fromString(texto, Qt::ISODate);
    if (!t.isValid())
        return false;
    t.setTimeSpec(Qt::UTC);
    dias = DataHoraParaDias(t);
    return true;
}

} // namespace

int ComandoRelatorio(const Argumentos &args)
{
    // Parsed here: --table takes no value, so the generic parser would take the file for one.
    QString entrada, saida, banco;
    OpcoesRelatorio opcoes;
    const QStringList &brutos = args.brutos;
    // Options are accepted as "--paper a4" and "--paper=a4", in any order around the file. A
    // repeated option replaces the earlier value, but a second file name ends in the usage text.
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        QString nome = brutos[i], valor;
        const bool comValor = nome == "--output" || nome == "--from" || nome == "--to" || nome == "--paper"
                              || nome == "--database";
        // Split at the first equals sign only, so "--output=a=b.pdf" gives the name a=b.pdf.
        if (nome.startsWith("--") && nome.contains('=')) {
            valor = nome.mid(nome.indexOf('=') + 1);
            nome.truncate(nome.indexOf('='));
        } else if (comValor) {
            // The next argument is taken as the value even if it starts with --; only the end of
            // the list counts as missing.
            if (i + 1 >= brutos.size())
                return Falha(QStringLiteral("%1 needs a value\n").arg(nome) + QString::fromLatin1(kUso),
                             SaidaUso);
            valor = brutos[++i];
        }
        // Only --from, --to and --paper can turn this false; the other options take their value
        // unchecked here.
        bool ok = true;
        if (nome == "--table")
            opcoes.Tabela = true;
        else if (nome == "--output")
            saida = valor;
        else if (nome == "--database")
            banco = valor;
        else if (nome == "--from")
            ok = LeInstante(valor, opcoes.Faixa.Inicio);
        else if (nome == "--to")
            ok = LeInstante(valor, opcoes.Faixa.Fim);
        else if (nome == "--paper") {
            ok = valor.compare("a4", Qt::CaseInsensitive) == 0
                 || valor.compare("letter", Qt::CaseInsensitive) == 0;
            // Any value other than a4 sets Letter, even a wrong one, but ok is then false and the
            // command ends before the paper is used.
            opcoes.Papel = valor.compare("a4", Qt::CaseInsensitive) == 0 ? QPageSize::A4 : QPageSize::Letter;
        } else if (nome.startsWith("--"))
            return Falha(QStringLiteral("unknown option %1\n").arg(nome) + QString::fromLatin1(kUso),
                         SaidaUso);
        else if (entrada.isEmpty())
            entrada = nome;
        else
            return Falha(QString::fromLatin1(kUso), SaidaUso);
        if (!ok)
            return Falha(QStringLiteral("invalid value for %1: \"%2\"").arg(nome, valor), SaidaUso);
    }
    if (entrada.isEmpty() || saida.isEmpty())
        return Falha(QString::fromLatin1(kUso), SaidaUso);
    // An end of the range that was not given takes part with its default from OpcoesRelatorio.
    if (opcoes.Faixa.Inicio > opcoes.Faixa.Fim)
        return Falha(QStringLiteral("--from must not be after --to"), SaidaUso);

    // The file is opened only after all arguments have passed, so a usage error is reported
    // without reading it.
    COLETA coleta;
    const int codigo = AbreArquivoColeta(entrada.toStdString(), coleta);
    if (codigo != ArquivoLido)
        return Falha(MensagemArquivo(codigo));
    opcoes.ArquivoColeta = entrada;
    opcoes.NomeDocumento = QFileInfo(entrada).fileName();
    // Signatures not read are said in the report and here; the report is made all the same.
    opcoes.Assinaturas = AssinaturasMostradas(entrada, &opcoes.ErroAssinaturas, banco);
    // Written to stderr so that stdout carries only the closing line.
    if (!opcoes.Assinaturas)
        std::fprintf(
            stderr, "%s\n",
            Texto(T43::NaoFoiPossivelConsultar).arg(opcoes.ErroAssinaturas).toLocal8Bit().constData());
    // A report that fails returns here, before the audit entry, so the trail records only reports
    // that were made.
    const ResultadoRelatorio r = GeraRelatorio(coleta, saida, opcoes);
    if (!r.Ok)
        return Falha(r.Mensagem);
    // Ties together the source file, the logger's serial number and the PDF written. If recording
    // it in the named archive fails, the error goes to stderr and the command still succeeds,
    // because the report already exists.
    const AcaoAuditoria acao =
        AcaoExportacao(QStringLiteral("report"), entrada, coleta.NumeroSerie, saida, QStringLiteral("PDF"));
    // In the archive the command names, as its signatures were read from it.
    if (banco.isEmpty())
        AnotaAuditoria(acao);
    else if (QString erro; !RegistraAuditoria(acao, &erro, banco))
        std::fprintf(stderr, "%s\n", erro.toLocal8Bit().constData());
    Escreve(QStringLiteral("%1: report of %2").arg(saida, Conta(r.Paginas, "page", "pages")));
    return SaidaOk;
}
