// XML 1.0 in UTF-8: the table's columns and its rows, every text escaped, and characters XML
// cannot carry (controls other than tab and line breaks, lone surrogates) left out.
#include "app/output/Escritores.h"

#include "app/textos/Textos.h"

namespace {

// Works on UTF-16 units in one pass and escapes only what is left, so EscapaMarcacao never sees a
// character that XML cannot carry.
QString TextoXml(const QString &texto)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const char16_t u = c.unicode();
        // A valid pair is kept whole, and the extra step of i skips its low half: U+1F600 arrives
        // as D83D DE00 and both units stay. A D83D at the end of the text fails the length test
        // and is dropped below.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            limpo += c;
            limpo += texto[++i];
        } else if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF
                   || (u < 0x20 && u != '\t' && u != '\n' && u != '\r')) {
            continue;
        } else {
            limpo += c;
        }
    }
    // Escaping comes before the carriage return is replaced, so the ampersand of the new reference
    // does not pass through it.
    QString escapado = EscapaMarcacao(limpo);
    // Line breaks survive in attributes and text only as references.
    escapado.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return escapado;
}

} // namespace

std::string EscreveXml(const ConteudoExportacao &conteudo)
{
    const GradeTabela &grade = conteudo.Grades.Tabela;
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    xml += QStringLiteral("<Exportacao>\n");
    std::string bytes;
    if (conteudo.Escolha.Tabela) {
        xml += QStringLiteral("  <Tabela Titulo=\"") + TextoXml(Texto(T8::TabelaAquisicoes))
               + QStringLiteral("\">\n");
        xml += QStringLiteral("    <Colunas>\n");
        for (int coluna = 0; coluna < grade.Colunas(); ++coluna)
            xml += QStringLiteral("      <Coluna Numero=\"%1\">").arg(coluna)
                   + TextoXml(grade.Coluna(coluna).Cabecalho) + QStringLiteral("</Coluna>\n");
        xml += QStringLiteral("    </Colunas>\n");
        // From here the rows are appended as UTF-8 one at a time, so only one row is held as
        // UTF-16. The variable xml must then be reassigned, or the opening part would be written
        // twice.
        bytes = xml.toUtf8().toStdString();
        for (size_t leitura = 0; leitura < grade.Leituras(); ++leitura) {
            QString linha = QStringLiteral("    <Linha>");
            for (int coluna = 0; coluna < grade.Colunas(); ++coluna)
                linha += QStringLiteral("<Celula>") + TextoXml(grade.Texto(coluna, leitura))
                         + QStringLiteral("</Celula>");
            linha += QStringLiteral("</Linha>\n");
            bytes += linha.toUtf8().toStdString();
        }
        xml = QStringLiteral("  </Tabela>\n");
    }
    xml += QStringLiteral("</Exportacao>\n");
    // With no table chosen, bytes is still empty here and the result is an empty Exportacao
    // element.
    bytes += xml.toUtf8().toStdString();
    return bytes;
}
