// export: an acquisition file's information and table written as the export dialog writes
// them, the format chosen by the output's extension.
#include "tools/cli/Cli.h"

#include "app/data/ArquivoColeta.h"
#include "app/output/Exportacao.h"
#include "app/auditoria/TrilhaAuditoria.h"

#include <QFileInfo>
#include "app/textos/Textos.h"

namespace {

// Reads the options, opens the acquisition, derives the format from the output name, writes the
// chosen parts and notes the export in the audit trail. Requests that would leave nothing to write
// are refused at two points: before the file is opened, and again once the format is known.
constexpr const char *kUso =
    "usage: mirelo-cli export FILE.mrl --output OUT.ext [--information] [--no-table]";

} // namespace

int ComandoExportacao(const Argumentos &args)
{
    // Parsed here: the flags take no value, so the generic parser would take the file for one.
    QString entrada, saida;
    EscolhaExportacao escolha;
    const QStringList &brutos = args.brutos;
    // An --output that is the last word has no value and so falls through to the unknown option
    // branch. In the joined form, mid(9) skips the nine characters of "--output=". A second plain
    // word ends in the usage text.
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        const QString &x = brutos[i];
        if (x == "--information")
            escolha.Informacoes = true;
        else if (x == "--no-table")
            escolha.Tabela = false;
        else if (x == "--output" && i + 1 < brutos.size())
            saida = brutos[++i];
        else if (x.startsWith("--output="))
            saida = x.mid(9);
        else if (x.startsWith("--"))
            return Falha(QStringLiteral("unknown option %1\n").arg(x) + QString::fromLatin1(kUso), SaidaUso);
        else if (entrada.isEmpty())
            entrada = x;
        else
            return Falha(QString::fromLatin1(kUso), SaidaUso);
    }
    if (entrada.isEmpty() || saida.isEmpty())
        return Falha(QString::fromLatin1(kUso), SaidaUso);
    if (!escolha.Informacoes && !escolha.Tabela)
        return Falha(QStringLiteral("nothing to export: --no-table needs --information"), SaidaUso);

    COLETA coleta;
    const int codigo = AbreArquivoColeta(entrada.toStdString(), coleta);
    if (codigo != ArquivoLido)
        return Falha(MensagemArquivo(codigo));
    const FormatoExportacao formato = FormatoPorExtensao(saida);
    // Only a warning while the table can still be written. With --no-table nothing would remain,
    // so the command stops before an output is made.
    if (const auto aviso = AvisoSemInformacoes(formato, escolha)) {
        std::fputs(aviso->toUtf8().constData(), stderr);
        std::fputc('\n', stderr);
        if (!escolha.Tabela)
            return Falha(QStringLiteral("nothing to export in %1").arg(NomeFormato(formato)));
    }
    const ResultadoExportacao r = Exporta(saida, formato, GradesDoDocumento(coleta), escolha);
    if (!r.Ok)
        return Falha(r.Mensagem);
    // Reached only after a successful export, so failed attempts leave no entry from here.
    AnotaAuditoria(
        AcaoExportacao(QStringLiteral("export"), entrada, coleta.NumeroSerie, saida, NomeFormato(formato)));
    // Counts 0 when the table was left out or the acquisition has no reading list.
    const long long leituras = escolha.Tabela && coleta.Leituras ? (long long)coleta.Leituras->size() : 0;
    Escreve(QStringLiteral("%1: %2 exported as %3")
                .arg(saida, Conta(leituras, "reading", "readings"), NomeFormato(formato)));
    return SaidaOk;
}
