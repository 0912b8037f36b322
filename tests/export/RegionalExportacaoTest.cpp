// One acquisition exported in every format under the regional settings of several locales:
// captions are the header cells alone, dates carry four-digit years, and numbers are the table's
// (its decimals, its separator in text, the same rounded value in typed cells).
#include "app/data/DataHora.h"
#include "tests/export/GradesTeste.h"
#include "tests/support/PastaTemporaria.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace teste;

namespace {

// Exports a two-reading acquisition in several file formats, once per locale, and reads the files
// back to check captions, dates and numbers. SetUp installs the locale's regional settings, then
// builds the grids that the tests export, so the order of those steps matters. Text formats are
// compared with the strings of the current CasoLocal, while spreadsheets and DBF are compared with
// values that are the same in all four locales. TearDown calls RegionalFixo so that the locale of
// one case does not carry over to the next.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The expected texts are written out by hand, so a formatting fault cannot appear on both sides of
// a comparison. The locale name also becomes the test's name suffix, so it must be unique and hold
// only letters, digits and underscores.
struct CasoLocal {
    const char *local;
    const char *data;   // 14 December 2026 in the table
    const char *canal1; // 54.615166 with one place
    const char *canal2; // -4.256 with two places
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failure would show the
// struct as raw bytes.
void PrintTo(const CasoLocal &c, std::ostream *os)
{
    *os << c.local;
}

class ExportInLocale : public ::testing::TestWithParam<CasoLocal> {
protected:
    void SetUp() override
    {
        DefineRegional(ConfiguracaoRegional::De(QLocale(QString::fromLatin1(GetParam().local))));
        const double inicio = DataHoraParaDias(QDateTime(QDate(2026, 12, 14), QTime(8, 30)));
        // Reading k moves both channels away from zero by k, so the second row holds 55.615166 and
        // -5.256 and cannot be mistaken for the first.
        COLETA c = ColetaDoisCanais(2, inicio, [](int k) { return std::pair{54.615166 + k, -4.256 - k}; });
        c.DecimaisCanal1 = 1;
        c.DecimaisCanal2 = 2;
        c.TagCanal1 = "Temp";
        // The literal is split because a hex escape takes every hex digit that follows: joined,
        // the C would become part of the escape. The single byte 0xBA must come out as the º of
        // the expected caption.
        c.UnidadeCanal1 = "\xBA"
                          "C";
        c.UnidadeCanal2 = "mA";
        grades = GradesDoDocumento(c);
    }
    void TearDown() override { RegionalFixo(); }

    // Returns the path even when the export fails, since EXPECT does not stop the test. The
    // leading :: in the call is needed because this member hides the global function of the same
    // name.
    std::string Exporta(const char *nome)
    {
        const std::string caminho = pasta / nome;
        const ResultadoExportacao r = ::Exporta(QString::fromStdString(caminho), grades, {false, true});
        EXPECT_TRUE(r.Ok) << nome << ": " << r.Mensagem.toStdString();
        return caminho;
    }
    QString Texto(const char *nome)
    {
        const std::string bytes = PastaTemporaria::Le(Exporta(nome));
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }

    PastaTemporaria pasta;
    GradesExportacao grades;
    const QStringList titulos = {U("Nº Aquisição"), U("Horário"), U("Data"), U("Temp [ºC]"),
                                 U("Canal 2 [mA]")};
};

TEST_P(ExportInLocale, CsvAndTextShowTheTableAsItIs)
{
    const CasoLocal &c = GetParam();
    // The byte order mark has to go first, or the first caption would not compare equal. Three
    // lines are the minimum: the header and two readings.
    QStringList linhas = Texto("t.csv").remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 3);
    QStringList campos;
    for (const QString &t : titulos)
        campos << QLatin1Char('"') + t + QLatin1Char('"');
    EXPECT_EQ(linhas[0], campos.join(QLatin1Char(';')));
    const QStringList primeira = linhas[1].split(QLatin1Char(';'));
    // Stops here on a wrong count because the fields are indexed next. The semicolon separator
    // lets a decimal comma, as in 54,6, stay inside its field.
    ASSERT_EQ(primeira.size(), 5);
    EXPECT_EQ(primeira[2], QStringLiteral("\"%1\"").arg(U(c.data)));
    EXPECT_EQ(primeira[3], QStringLiteral("\"%1\"").arg(U(c.canal1)));
    EXPECT_EQ(primeira[4], QStringLiteral("\"%1\"").arg(U(c.canal2)));

    linhas = Texto("t.txt").remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 3);
    // simplified() reduces each run of padding to one space, so the check does not depend on
    // column widths.
    EXPECT_EQ(linhas[0].simplified(), titulos.join(QLatin1Char(' ')));
    EXPECT_TRUE(linhas[1].contains(U(c.data))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains(U(c.canal1)));
}

TEST_P(ExportInLocale, MarkupFormatsCaptionTheColumnsWithTheirHeaders)
{
    for (const char *nome : {"t.htm", "t.xml"}) {
        const QString texto = Texto(nome);
        // The angle brackets on both sides require an element whose whole content is the caption.
        for (const QString &t : titulos)
            EXPECT_TRUE(texto.contains(QLatin1Char('>') + t + QLatin1Char('<')))
                << nome << " " << t.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral(">0="))) << nome;
        EXPECT_TRUE(texto.contains(U(GetParam().data))) << nome;
    }
}

TEST_P(ExportInLocale, SpreadsheetsHoldTheValuesTheTableShows)
{
    for (const char *nome : {"t.xls", "t.xlsx"}) {
        const QJsonObject livro = LePlanilha(Exporta(nome));
        ASSERT_TRUE(livro.contains("sheets")) << livro.value("error").toString().toStdString();
        const QJsonArray linhas = livro.value("sheets").toArray().at(0).toObject().value("rows").toArray();
        ASSERT_EQ(linhas.size(), 3) << nome;
        for (int col = 0; col < titulos.size(); ++col)
            EXPECT_EQ(linhas.at(0).toArray().at(col).toObject().value("value").toString(), titulos[col])
                << nome;
        for (int k = 0; k < 2; ++k) {
            const QJsonArray linha = linhas.at(k + 1).toArray();
            // The comparison is exact, so a cell holding the unrounded 54.615166 fails: rows 1 and
            // 2 must hold 54.6 and 55.6.
            EXPECT_EQ(linha.at(3).toObject().value("value").toDouble(), 54.6 + k) << nome;
            EXPECT_EQ(linha.at(4).toObject().value("value").toDouble(), -4.26 - k) << nome;
            EXPECT_EQ(linha.at(2).toObject().value("type").toString(), "date") << nome;
        }
    }
}

TEST_P(ExportInLocale, DbfNumbersWithTheChannelsDecimalsAndAPoint)
{
    const std::string dbf = PastaTemporaria::Le(Exporta("t.dbf"));
    // Numeric fields are 20 wide, right-aligned; the date field is yyyymmdd.
    EXPECT_NE(dbf.find(std::string(16, ' ') + "54.6"), std::string::npos);
    // Fifteen spaces and the five characters of -4.26 fill the 20 places, as sixteen and four do
    // for 54.6.
    EXPECT_NE(dbf.find(std::string(15, ' ') + "-4.26"), std::string::npos);
    EXPECT_NE(dbf.find("20261214"), std::string::npos);
    EXPECT_EQ(dbf.find("54.615"), std::string::npos);
}

// pt_BR and de_DE share the decimal comma but differ in the date separator, and en_US puts the
// month first, so number and date settings are told apart.
INSTANTIATE_TEST_SUITE_P(Locales, ExportInLocale,
                         ::testing::Values(CasoLocal{"pt_BR", "14/12/2026", "54,6", "-4,26"},
                                           CasoLocal{"en_US", "12/14/2026", "54.6", "-4.26"},
                                           CasoLocal{"de_DE", "14.12.2026", "54,6", "-4,26"},
                                           CasoLocal{"C", "2026-12-14", "54.6", "-4.26"}),
                         [](const auto &info) { return std::string(info.param.local); });

} // namespace
