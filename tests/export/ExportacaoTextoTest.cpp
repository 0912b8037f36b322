// The formats and header lines the export dialog relies on, and the bytes of the text
// formats (plain text, CSV, HTML, RTF, XML) where their layout is fixed.
#include "app/data/Cp1252Qt.h"
#include "tests/export/GradesTeste.h"
#include "tests/support/PastaTemporaria.h"

#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

using namespace teste;

namespace {

// Checks which format a file name selects, which header lines precede the table, and what the text
// formats contain. The format and header tests call their functions directly; the others go
// through ExportaPara, which writes a small grid to a temporary folder and returns the outcome
// with the bytes read back. Plain text and CSV are compared whole where the layout is fixed, HTML
// and RTF by fragments, and XML mostly through a parser. Expected texts are UTF-8 literals, turned
// into QString by this helper.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Plain text and CSV files: UTF-8 after a byte-order mark.
std::string ComMarca(const char *utf8)
{
    return std::string("\xEF\xBB\xBF") + utf8;
}

// Keeps the folder together with the result and the bytes, so the exported file's folder object
// lives as long as the test holds the pointer.
struct Arquivo {
    PastaTemporaria pasta;
    std::string caminho;
    ResultadoExportacao resultado;
    std::string bytes;
};

std::unique_ptr<Arquivo> ExportaPara(const char *nome, const GradesExportacao &grades,
                                     EscolhaExportacao escolha)
{
    // Called for each export, so the tests that write files do not have to set the regional
    // settings themselves.
    RegionalFixo();
    auto a = std::make_unique<Arquivo>();
    a->caminho = a->pasta / nome;
    a->resultado = Exporta(QString::fromStdString(a->caminho), grades, escolha);
    // Read whatever the outcome was; resultado.Ok is what tells a failed export from wrong
    // content.
    a->bytes = PastaTemporaria::Le(a->caminho);
    return a;
}

struct CasoExtensao {
    const char *arquivo;
    FormatoExportacao formato;
};

TEST(ExportFormat, ChosenByTheExtensionWithoutRegardToCase)
{
    // Just the last extension of the file name counts: a.csv.txt is text, and the dot in the
    // folder /p.xls is ignored. Anything not recognized falls back to plain text, and that
    // includes .html, because .htm alone selects HTML.
    const CasoExtensao casos[] = {
        {"a.xls", FormatoExportacao::Xls},      {"a.XLS", FormatoExportacao::Xls},
        {"a.xlsx", FormatoExportacao::Xlsx},    {"a.Xlsx", FormatoExportacao::Xlsx},
        {"a.pdf", FormatoExportacao::Pdf},      {"a.RTF", FormatoExportacao::Rtf},
        {"a.htm", FormatoExportacao::Html},     {"a.html", FormatoExportacao::Texto},
        {"a.dbf", FormatoExportacao::Dbf},      {"a.XmL", FormatoExportacao::Xml},
        {"a.csv", FormatoExportacao::Csv},      {"a.txt", FormatoExportacao::Texto},
        {"a.dat", FormatoExportacao::Texto},    {"sem extensao", FormatoExportacao::Texto},
        {"/p.xls/a", FormatoExportacao::Texto}, {"a.csv.txt", FormatoExportacao::Texto},
    };
    for (const CasoExtensao &c : casos)
        EXPECT_EQ(FormatoPorExtensao(QString::fromLatin1(c.arquivo)), c.formato) << c.arquivo;
}

TEST(ExportFormat, DbfAndXmlWarnThatTheInformationIsLeftOut)
{
    // The warning depends on the information being asked for, with or without the table. When it
    // was not asked for, or the format can hold it, the result is empty.
    EXPECT_EQ(AvisoSemInformacoes(FormatoExportacao::Dbf, {true, true}),
              U("O formato DBF não permite a exportação das informações gerais da coleta."));
    EXPECT_EQ(AvisoSemInformacoes(FormatoExportacao::Xml, {true, false}),
              U("O formato XML não permite a exportação das informações gerais da coleta."));
    EXPECT_FALSE(AvisoSemInformacoes(FormatoExportacao::Dbf, {false, true}));
    for (auto f :
         {FormatoExportacao::Texto, FormatoExportacao::Csv, FormatoExportacao::Xls, FormatoExportacao::Xlsx,
          FormatoExportacao::Pdf, FormatoExportacao::Rtf, FormatoExportacao::Html})
        EXPECT_FALSE(AvisoSemInformacoes(f, {true, true})) << NomeFormato(f).toStdString();
}

TEST(ExportHeader, TextAndRtfPadTheLabelsTo29)
{
    const auto info = GradesPequenas().Informacao;
    // Labels are filled to 29 characters so that the values line up: Modelo: has 7 and gets 22
    // blanks. Registrador has no value but is padded all the same.
    const QStringList esperado = {U("Informações Gerais"),
                                  U(" "),
                                  U("Registrador                  "),
                                  U("Modelo:                      Marlo DA"),
                                  U("Título:                      a \"b\"; <c> & d"),
                                  U(" "),
                                  U(" "),
                                  U("Tabela de Aquisições"),
                                  U(" ")};
    EXPECT_EQ(ListaCabecalho(FormatoExportacao::Texto, info, {true, true}), esperado);
    EXPECT_EQ(ListaCabecalho(FormatoExportacao::Rtf, info, {true, true}), esperado);
    // The first five lines are the information. The two blank lines, the table's title and the
    // blank after it appear only when the table follows.
    EXPECT_EQ(ListaCabecalho(FormatoExportacao::Texto, info, {true, false}), esperado.mid(0, 5));
    // PDF puts one blank after the label instead of padding it, which leaves Registrador with a
    // trailing blank.
    EXPECT_EQ(ListaCabecalho(FormatoExportacao::Pdf, info, {true, false}),
              (QStringList{U("Informações Gerais"), U(" "), U("Registrador "), U("Modelo: Marlo DA"),
                           U("Título: a \"b\"; <c> & d")}));
    // Without the information the list is empty, so the table's title goes too.
    EXPECT_TRUE(ListaCabecalho(FormatoExportacao::Texto, info, {false, true}).isEmpty());
    // Empty even with both choices set. CSV is in neither group; its header is checked below
    // through the bytes of a file.
    for (auto f :
         {FormatoExportacao::Xls, FormatoExportacao::Xlsx, FormatoExportacao::Dbf, FormatoExportacao::Xml})
        EXPECT_TRUE(ListaCabecalho(f, info, {true, true}).isEmpty());
}

TEST(ExportHeader, HtmlLeavesOutTheLoggerRowAndAlternatesRows)
{
    // Registrador has no value and gets no row. The alternation runs over the rows written, so
    // Modelo takes TrOdd and Título TrRows. Values are escaped: quotes, angle brackets and the
    // ampersand become entities.
    const QStringList esperado = {
        U("<FONT COLOR=black><B>Informações Gerais</B></FONT><P>"),
        U("<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\">"),
        U("<tr>"),
        U("<td class=\"TrOdd\" align=Left>Modelo:</td>"),
        U("<td class=\"TrOdd\" align=Left>Marlo DA</td>"),
        U("</tr>"),
        U("<tr>"),
        U("<td class=\"TrRows\" align=Left>Título:</td>"),
        U("<td class=\"TrRows\" align=Left>a &quot;b&quot;; &lt;c&gt; &amp; d</td>"),
        U("</tr>"),
        U("</Table>"),
        U("<P>"),
        U("<P>"),
        U("<FONT COLOR=black><B>Tabela de Aquisições</B></FONT><P>")};
    EXPECT_EQ(ListaCabecalho(FormatoExportacao::Html, GradesPequenas().Informacao, {true, true}), esperado);
}

TEST(ExportText, PlainTextInUtf8WithAByteOrderMarkAndCrLf)
{
    // An extension that is not recognized, so this also takes the fallback to plain text.
    const auto a = ExportaPara("saida.dat", GradesPequenas(), {true, true});
    ASSERT_TRUE(a->resultado.Ok) << a->resultado.Mensagem.toStdString();
    // A column is as wide as its longest text plus one blank: Nº Aquisição has 12 characters, so
    // 00001 is followed by 8 blanks to reach 13. Widths count characters, not UTF-8 bytes, of
    // which that caption has 15. The last column is not padded.
    EXPECT_EQ(a->bytes, ComMarca("Informações Gerais\r\n"
                                 " \r\n"
                                 "Registrador                  \r\n"
                                 "Modelo:                      Marlo DA\r\n"
                                 "Título:                      a \"b\"; <c> & d\r\n"
                                 " \r\n"
                                 " \r\n"
                                 "Tabela de Aquisições\r\n"
                                 " \r\n"
                                 "Nº Aquisição Horário  Valor [ºC] Nota\r\n"
                                 "00001        10:00:00 20,5       ok\r\n"
                                 "00002        10:01:00 -4,2       -4,2\r\n"));
}

TEST(ExportText, CsvQuotesEveryFieldAndDoublesQuotes)
{
    const auto a = ExportaPara("saida.CSV", GradesPequenas(), {true, true});
    ASSERT_TRUE(a->resultado.Ok);
    // Header lines have two fields, even the blank ones, while table lines have one per column.
    // The quotes in the title are doubled, and its semicolon does not split the field because the
    // field is quoted.
    EXPECT_EQ(a->bytes, ComMarca("\"Informações Gerais\";\"\"\r\n"
                                 "\"\";\"\"\r\n"
                                 "\"Registrador\";\"\"\r\n"
                                 "\"Modelo:\";\"Marlo DA\"\r\n"
                                 "\"Título:\";\"a \"\"b\"\"; <c> & d\"\r\n"
                                 "\"\";\"\"\r\n"
                                 "\"\";\"\"\r\n"
                                 "\"Tabela de Aquisições\";\"\"\r\n"
                                 "\"\";\"\"\r\n"
                                 "\"Nº Aquisição\";\"Horário\";\"Valor [ºC]\";\"Nota\"\r\n"
                                 "\"00001\";\"10:00:00\";\"20,5\";\"ok\"\r\n"
                                 "\"00002\";\"10:01:00\";\"-4,2\";\"-4,2\"\r\n"));
}

TEST(ExportText, InformationAloneHasNoTableColumns)
{
    const auto a = ExportaPara("saida.csv", GradesPequenas(), {true, false});
    ASSERT_TRUE(a->resultado.Ok);
    // The file ends after the fifth header line, without the blank lines, title or captions that
    // would lead into the table.
    EXPECT_EQ(a->bytes, ComMarca("\"Informações Gerais\";\"\"\r\n"
                                 "\"\";\"\"\r\n"
                                 "\"Registrador\";\"\"\r\n"
                                 "\"Modelo:\";\"Marlo DA\"\r\n"
                                 "\"Título:\";\"a \"\"b\"\"; <c> & d\"\r\n"));
}

// Awkward cell texts: line breaks inside a cell become blanks (a cell never breaks a line
// of a line-based format).
TEST(ExportText, AwkwardCellsKeepOneRowPerLine)
{
    // The first text becomes the title in the information, the second the last cell of the second
    // row. CR LF counts as one break and gives a single blank, so the title must come out as x y
    // z.
    const auto grades = GradesPequenas(U("x\r\ny\nz"), U("\"q\"; a\nb Ω €"));
    const auto csv = ExportaPara("c.csv", grades, {true, true});
    ASSERT_TRUE(csv->resultado.Ok);
    EXPECT_NE(csv->bytes.find("\"Título:\";\"x y z\"\r\n"), std::string::npos);
    EXPECT_NE(csv->bytes.find("\"-4,2\";\"\"\"q\"\"; a b Ω €\"\r\n"), std::string::npos);

    const auto txt = ExportaPara("c.txt", grades, {false, true});
    ASSERT_TRUE(txt->resultado.Ok);
    // Plain text has no quoting, so the quotes stay as they are. The 7 blanks fill the column to
    // 11, the 10 characters of its caption plus one.
    EXPECT_NE(txt->bytes.find("-4,2       \"q\"; a b Ω €\r\n"), std::string::npos);
}

// Texts of every interface language reach every text format whole: the Hungarian ő and ű that
// Windows-1252 has no room for, Spanish, French and Portuguese accents, a euro sign.
TEST(ExportText, EveryLanguagesCharactersSurviveInEveryTextFormat)
{
    const QString info = U("Hőmérséklet űr · Año · Été · Ação €");
    const QString celula = U("Nyomás ő/ű");
    const auto grades = GradesPequenas(info, celula);
    struct Caso {
        const char *arquivo;
        // The file's bytes to text, as a reader of that format would decode them.
        std::function<QString(const std::string &)> texto;
    };
    auto utf8 = [](const std::string &b) { return QString::fromUtf8(b.data(), qsizetype(b.size())); };
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    auto semMarca = [utf8](const std::string &b) {
        EXPECT_EQ(b.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
        return utf8(b.substr(3));
    };
    // RTF: \'hh is a Windows-1252 byte, \uN? a UTF-16 unit.
    auto rtf = [](const std::string &b) {
        QString t;
        for (size_t i = 0; i < b.size(); ++i) {
            // Four characters in all, such as \'e7 for ç: i moves by 3 here and by 1 in the loop.
            if (b.compare(i, 2, "\\'") == 0) {
                t += Cp1252ParaQString(QByteArray(1, char(std::stoi(b.substr(i + 2, 2), nullptr, 16))));
                i += 3;
            } else if (b.compare(i, 2, "\\u") == 0 && i + 2 < b.size()
                       && (std::isdigit(b[i + 2]) || b[i + 2] == '-')) {
                size_t fim = 0;
                t += QChar(char16_t(std::stoi(b.substr(i + 2), &fim)));
                i += 2 + fim; // and the "?" after it
            } else {
                // Other control words and escapes are copied as they stand. That is enough here,
                // because the texts searched for contain no braces or backslashes.
                t += QLatin1Char(b[i]);
            }
        }
        return t;
    };
    // HTML is decoded without asking for a byte-order mark; its encoding is checked below through
    // the charset the page declares.
    const Caso casos[] = {{"t.txt", semMarca}, {"t.csv", semMarca}, {"t.htm", utf8}, {"t.rtf", rtf}};
    for (const Caso &c : casos) {
        const auto a = ExportaPara(c.arquivo, grades, {true, true});
        ASSERT_TRUE(a->resultado.Ok) << c.arquivo;
        const QString texto = c.texto(a->bytes);
        EXPECT_TRUE(texto.contains(info)) << c.arquivo;
        EXPECT_TRUE(texto.contains(celula)) << c.arquivo;
    }
    const auto html = ExportaPara("t.htm", grades, {true, true});
    EXPECT_NE(html->bytes.find("charset=utf-8"), std::string::npos);
    // XML holds the table only: the cell comes back through an XML reader.
    const auto xml = ExportaPara("t.xml", grades, {false, true});
    QXmlStreamReader leitor(QByteArray::fromStdString(xml->bytes));
    QStringList celulas;
    // atEnd also becomes true on a parse error, so a malformed document ends the loop.
    // readElementText moves the reader to the element's end tag.
    while (!leitor.atEnd())
        if (leitor.readNext() == QXmlStreamReader::StartElement && leitor.name() == QLatin1String("Celula"))
            celulas << leitor.readElementText();
    EXPECT_TRUE(celulas.contains(celula));
    EXPECT_EQ(xml->bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
}

TEST(ExportHtml, PageWithStylesAndAlternatingRows)
{
    // The cell already looks like markup and must be shown literally: its tags become entities,
    // and the ampersand of &amp; is escaped again to give &amp;amp;.
    const auto a = ExportaPara("p.htm", GradesPequenas(U("x"), U("<b>&amp;</b>")), {true, true});
    ASSERT_TRUE(a->resultado.Ok);
    const QString html = QString::fromStdString(a->bytes);
    EXPECT_TRUE(
        html.contains(U("<BODY>\r\n<br>\r\n<FONT COLOR=black><B>Informações Gerais</B></FONT><P>\r\n")));
    EXPECT_TRUE(html.contains(U(".TrOdd { background-color: #FFFCD9; color: black; }")));
    EXPECT_TRUE(html.contains(U("font-family: Arial")));
    EXPECT_TRUE(html.contains(U("<tr><th class=\"Header\" align=Left>Nº Aquisição</th><th class=\"Header\" "
                                "align=Left>Horário</th>")));
    EXPECT_TRUE(html.contains(U("<tr><td class=\"TrOdd\" align=Left>00001</td>")));
    EXPECT_TRUE(html.contains(U("<tr><td class=\"TrRows\" align=Left>00002</td>")));
    EXPECT_TRUE(html.contains(U("<td class=\"TrRows\" align=Left>&lt;b&gt;&amp;amp;&lt;/b&gt;</td></tr>")));
    EXPECT_TRUE(html.endsWith(U("</Table>\r\n<br>\r\n</BODY>\r\n</HTML>\r\n")));
}

TEST(ExportRtf, HeaderInCourier8AndTextEscaped)
{
    // The title holds the three characters with a meaning in RTF, braces and backslash, each of
    // which must be written with a backslash before it.
    const auto a = ExportaPara("d.rtf", GradesPequenas(U("{x}\\y ç"), U("Ω 😀")), {true, true});
    ASSERT_TRUE(a->resultado.Ok);
    const std::string &rtf = a->bytes;
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    // \fs counts half-points, so 16 is 8 points.
    EXPECT_NE(rtf.find("\\pard\\plain\\f1\\fs16 Informa\\'e7\\'f5es Gerais\\par\r\n"), std::string::npos);
    // Padding is worked out before escaping: Título: counts as 7 characters and gets 22 blanks,
    // although its í is written as the four characters \'ed.
    EXPECT_NE(rtf.find("T\\'edtulo:                      \\{x\\}\\\\y \\'e7\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\qc\\plain\\f0\\fs26\\b N\\'ba Aquisi\\'e7\\'e3o\\cell"), std::string::npos);
    EXPECT_NE(rtf.find("\\u937?"), std::string::npos);
    EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos); // the emoji as its surrogate pair
    // Counts open groups. A backslash skips the character after it, so escaped braces are left
    // out. The depth may not go below zero on the way, which would mean a group closed before it
    // opened, and must be zero at the end.
    int profundidade = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        profundidade += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(profundidade, 0);
    }
    EXPECT_EQ(profundidade, 0);
}

TEST(ExportXml, WellFormedAndEveryTextBack)
{
    // The blank after \x01 is needed: f is a hexadecimal digit, and without the blank it would
    // become part of the escape.
    const QString nota = U("<a> & \"b\" ; Ω 😀 \x01 fim");
    const auto a = ExportaPara("x.xml", GradesPequenas(U("x"), nota), {true, true});
    ASSERT_TRUE(a->resultado.Ok);
    EXPECT_EQ(a->bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    QXmlStreamReader xml(QByteArray::fromStdString(a->bytes));
    QStringList colunas, celulas;
    // The loop ends on an error as well as at the end of the document, so hasError has to be
    // checked before the lists are trusted.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("Coluna"))
            colunas << xml.readElementText();
        else if (xml.name() == QLatin1String("Celula"))
            celulas << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(colunas, (QStringList{U("Nº Aquisição"), U("Horário"), U("Valor [ºC]"), U("Nota")}));
    // Two rows of four columns in reading order: index 4 starts the second row and index 7 is its
    // last cell, the one given above.
    ASSERT_EQ(celulas.size(), 8);
    EXPECT_EQ(celulas[4], U("00002"));
    // Just the control character is dropped, so the blanks on either side of it are now next to
    // each other.
    EXPECT_EQ(celulas[7], U("<a> & \"b\" ; Ω 😀  fim")); // the control character cannot be in XML
}

TEST(ExportXml, TableLeftOutGivesAnEmptyDocument)
{
    // Unlike DBF, XML without the table still succeeds: the root element is written with nothing
    // inside.
    const auto a = ExportaPara("x.xml", GradesPequenas(), {true, false});
    ASSERT_TRUE(a->resultado.Ok);
    EXPECT_EQ(a->bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Exportacao>\n</Exportacao>\n");
}

} // namespace
