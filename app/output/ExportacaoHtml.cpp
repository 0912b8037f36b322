// HTML: one page in UTF-8 with the export styles (Arial, a medium grey caption row, white
// table, odd rows pale yellow), the header lines after the page's own "<br>", then the table.
#include "app/output/Escritores.h"

#include "app/textos/Textos.h"

namespace {

// The class names are shared with CabecalhoHtml, whose rows use TrOdd and TrRows too; renaming one
// here alone would leave those cells unstyled.
const char *const kEstilos = "<STYLE TYPE=\"text/css\">\r\n"
                             "body { font-family: Arial; color: black; background-color: white; }\r\n"
                             "table { background-color: white; color: black; font-family: Arial; }\r\n"
                             ".Header { background-color: #A0A0A4; color: black; font-weight: bold; }\r\n"
                             ".TrRows { background-color: white; color: black; }\r\n"
                             ".TrOdd { background-color: #FFFCD9; color: black; }\r\n"
                             "</STYLE>\r\n";

} // namespace

// Builds the page up to the header lines as one string, then appends the table row by row as
// UTF-8. Grid text goes through UmaLinha and EscapaMarcacao, while the lines of Cabecalho are
// already markup and go in as they are: escaping them again would show their tags as text.
std::string EscreveHtml(const ConteudoExportacao &conteudo)
{
    QString html =
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + kFimLinha;
    html += QStringLiteral("<HTML>") + kFimLinha + QStringLiteral("<HEAD>") + kFimLinha;
    // Must agree with toStdString below, which encodes in UTF-8.
    html +=
        QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">") + kFimLinha;
    html += QStringLiteral("<TITLE>") + EscapaMarcacao(Texto(T8::TabelaAquisicoes))
            + QStringLiteral("</TITLE>") + kFimLinha;
    html += QLatin1String(kEstilos);
    html += QStringLiteral("</HEAD>") + kFimLinha + QStringLiteral("<BODY>") + kFimLinha;
    html += QStringLiteral("<br>") + kFimLinha;
    for (const QString &linha : conteudo.Cabecalho)
        html += linha + kFimLinha;
    // From here on the page grows as UTF-8 bytes; each row is converted on its own, so no UTF-16
    // copy of the whole page is held.
    std::string bytes = html.toStdString();
    html.clear();

    if (conteudo.Escolha.Tabela) {
        const GradeTabela &grade = conteudo.Grades.Tabela;
        QString parte =
            QStringLiteral("<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\">") + kFimLinha;
        parte += QStringLiteral("<tr>");
        for (int coluna = 0; coluna < grade.Colunas(); ++coluna)
            parte += QStringLiteral("<th class=\"Header\" align=Left>")
                     + EscapaMarcacao(UmaLinha(grade.Coluna(coluna).Cabecalho)) + QStringLiteral("</th>");
        parte += QStringLiteral("</tr>") + kFimLinha;
        bytes += parte.toStdString();
        // Without readings the table keeps its caption row alone.
        for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura) {
            // Grid row leitura + 1: odd grid rows take the odd style.
            const QString abre = (leitura + 1) % 2 ? QStringLiteral("<td class=\"TrOdd\" align=Left>")
                                                   : QStringLiteral("<td class=\"TrRows\" align=Left>");
            // Assignment drops the previous row, already in bytes, so the string holds one row at
            // a time.
            parte = QStringLiteral("<tr>");
            for (int coluna = 0; coluna < grade.Colunas(); ++coluna)
                parte +=
                    abre + EscapaMarcacao(UmaLinha(grade.Texto(coluna, leitura))) + QStringLiteral("</td>");
            parte += QStringLiteral("</tr>") + kFimLinha;
            bytes += parte.toStdString();
        }
        bytes += (QStringLiteral("</Table>") + kFimLinha).toStdString();
    }
    // The closing tags stand outside the table test, so a page with header lines alone is complete
    // too.
    bytes += (QStringLiteral("<br>") + kFimLinha + QStringLiteral("</BODY>") + kFimLinha
              + QStringLiteral("</HTML>") + kFimLinha)
                 .toStdString();
    return bytes;
}
