// The legacy spreadsheet and the XLSX read back cell by cell by an independent reader.
#include "tests/export/GradesTeste.h"
#include "tests/support/PastaTemporaria.h"

#include <QJsonArray>

#include <filesystem>

#include <gtest/gtest.h>

using namespace teste;

namespace {

// Workbooks are exported, read back through LePlanilha as JSON and compared with the grids they
// came from. The parameterised tests run for both spreadsheet formats and cover cell types, the
// choice of sheets, an empty table and awkward text; the two at the end concern the legacy format
// alone, its bold cells and its row limit. Sheets, rows and columns are counted from 0, with a
// table's captions in row 0, so reading k sits in row k + 1.
struct CasoPlanilha {
    const char *nome;
    const char *arquivo;
};

class Planilha : public ::testing::TestWithParam<CasoPlanilha> {};

QJsonArray Linhas(const QJsonObject &folha)
{
    return folha.value("rows").toArray();
}

// A row or column that does not exist gives an empty object rather than an error, and its fields
// then read as "", 0 or false. Check the row count first where such a value would also pass.
QJsonObject Celula(const QJsonObject &folha, int linha, int coluna)
{
    return Linhas(folha).at(linha).toArray().at(coluna).toObject();
}

TEST_P(Planilha, BothSheetsHoldEveryCellTyped)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / GetParam().arquivo;
    const GradesExportacao grades = GradesDoDocumento(ColetaExemplo());
    const ResultadoExportacao r = Exporta(QString::fromStdString(caminho), grades, {true, true});
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();

    const QJsonObject livro = LePlanilha(caminho);
    // When the reader's output is not a JSON object, LePlanilha puts the raw text under "error",
    // which is shown here as the reason.
    ASSERT_TRUE(livro.contains("sheets")) << livro.value("error").toString().toStdString();
    const QJsonArray folhas = livro.value("sheets").toArray();
    ASSERT_EQ(folhas.size(), 2);

    const QJsonObject info = folhas.at(0).toObject();
    EXPECT_EQ(info.value("name").toString(), QString::fromUtf8("Informações Gerais"));
    ASSERT_EQ(Linhas(info).size(), qsizetype(grades.Informacao.size()));
    for (size_t i = 0; i < grades.Informacao.size(); ++i) {
        EXPECT_EQ(Celula(info, int(i), 0).value("value").toString(), grades.Informacao[i].Rotulo) << i;
        // Heading rows have no value; an absent cell reads as "" too, so both forms match.
        EXPECT_EQ(Celula(info, int(i), 1).value("value").toString(), grades.Informacao[i].Valor) << i;
    }

    const QJsonObject tabela = folhas.at(1).toObject();
    EXPECT_EQ(tabela.value("name").toString(), QString::fromUtf8("Tabela de Aquisições"));
    EXPECT_EQ(tabela.value("frozenRows").toInt(), 1);
    // One caption row and the three readings ColetaExemplo makes by default.
    ASSERT_EQ(Linhas(tabela).size(), 4);
    EXPECT_EQ(Celula(tabela, 0, 0).value("value").toString(), QString::fromUtf8("Nº Aquisição"));
    EXPECT_EQ(Celula(tabela, 0, 3).value("value").toString(), QString::fromUtf8("Temp \"A\"; <1> & 2 [ºC]"));
    // The second channel has an empty tag, so its caption falls back to the channel number,
    // followed by the unit.
    EXPECT_EQ(Celula(tabela, 0, 4).value("value").toString(), QString::fromUtf8("Canal 2 [mA]"));
    for (int r2 = 1; r2 <= 3; ++r2) {
        // Row 2, for example, is reading k = 1: 10:01, 21.5 and -3.25.
        const int k = r2 - 1;
        EXPECT_EQ(Celula(tabela, r2, 0).value("type").toString(), "number");
        EXPECT_EQ(Celula(tabela, r2, 0).value("value").toDouble(), r2);
        EXPECT_EQ(Celula(tabela, r2, 1).value("type").toString(), "date");
        // The tolerance is in days, about 0.09 seconds, far below the minute between readings.
        EXPECT_NEAR(Celula(tabela, r2, 1).value("value").toDouble(), 45352.0 + 10.0 / 24 + k / 1440.0, 1e-6);
        EXPECT_EQ(Celula(tabela, r2, 2).value("type").toString(), "date");
        EXPECT_EQ(Celula(tabela, r2, 3).value("type").toString(), "number");
        // Halves and quarters are exact in binary, so these values must survive the trip
        // unrounded.
        EXPECT_DOUBLE_EQ(Celula(tabela, r2, 3).value("value").toDouble(), 20.5 + k);
        EXPECT_DOUBLE_EQ(Celula(tabela, r2, 4).value("value").toDouble(), -4.25 + k);
    }
}

TEST_P(Planilha, OnlyTheChosenSheetIsWritten)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / GetParam().arquivo;
    const GradesExportacao grades = GradesDoDocumento(ColetaExemplo());
    ASSERT_TRUE(Exporta(QString::fromStdString(caminho), grades, {true, false}).Ok);
    QJsonArray folhas = LePlanilha(caminho).value("sheets").toArray();
    ASSERT_EQ(folhas.size(), 1);
    EXPECT_EQ(folhas.at(0).toObject().value("name").toString(), QString::fromUtf8("Informações Gerais"));

    // Same path as before: the second export must replace the first workbook, or the information
    // sheet would still be found.
    ASSERT_TRUE(Exporta(QString::fromStdString(caminho), grades, {false, true}).Ok);
    folhas = LePlanilha(caminho).value("sheets").toArray();
    ASSERT_EQ(folhas.size(), 1);
    EXPECT_EQ(folhas.at(0).toObject().value("name").toString(), QString::fromUtf8("Tabela de Aquisições"));
}

TEST_P(Planilha, AnEmptyAcquisitionGivesTheCaptionsAlone)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / GetParam().arquivo;
    ASSERT_TRUE(
        Exporta(QString::fromStdString(caminho), GradesDoDocumento(ColetaExemplo(0)), {false, true}).Ok);
    const QJsonArray folhas = LePlanilha(caminho).value("sheets").toArray();
    ASSERT_EQ(folhas.size(), 1);
    const QJsonArray linhas = folhas.at(0).toObject().value("rows").toArray();
    ASSERT_EQ(linhas.size(), 1);
    // Number, time, date and the two channels keep their captions without any reading.
    EXPECT_EQ(linhas.at(0).toArray().size(), 5);
}

// Quotes, semicolons, markup, line breaks, control characters and characters outside
// Windows-1252 come back as text on one line, without the control characters.
TEST_P(Planilha, AwkwardTextsComeBackAsTheyWere)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / GetParam().arquivo;
    // The emoji takes two UTF-16 units, and \x01 ends at the "!" because that is not a hex digit.
    const QString nota = QString::fromUtf8("\"q\"; <a> & Ω 😀\nfim\x01!");
    ASSERT_TRUE(
        Exporta(QString::fromStdString(caminho), GradesPequenas(QStringLiteral("t\r\nu"), nota), {true, true})
            .Ok);
    const QJsonArray folhas = LePlanilha(caminho).value("sheets").toArray();
    ASSERT_EQ(folhas.size(), 2);
    // The pair \r\n turns into one space, not two.
    EXPECT_EQ(Celula(folhas.at(0).toObject(), 2, 1).value("value").toString(), QStringLiteral("t u"));
    // Row 2 is the second reading and column 3 its note. The line break becomes a space, while the
    // control character vanishes without leaving one.
    EXPECT_EQ(Celula(folhas.at(1).toObject(), 2, 3).value("value").toString(),
              QString::fromUtf8("\"q\"; <a> & Ω 😀 fim!"));
    EXPECT_EQ(Celula(folhas.at(1).toObject(), 2, 3).value("type").toString(), "text");
}

// The capital extension also checks that the format is recognised whatever the case of its
// letters.
INSTANTIATE_TEST_SUITE_P(Formats, Planilha,
                         ::testing::Values(CasoPlanilha{"Xls", "saida.xls"},
                                           CasoPlanilha{"Xlsx", "saida.XLSX"}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(Xls, CaptionsAndInformationHeadersAreBold)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / "negrito.xls";
    ASSERT_TRUE(
        Exporta(QString::fromStdString(caminho), GradesDoDocumento(ColetaExemplo()), {true, true}).Ok);
    const QJsonArray folhas = LePlanilha(caminho).value("sheets").toArray();
    ASSERT_EQ(folhas.size(), 2);
    const QJsonObject info = folhas.at(0).toObject(), tabela = folhas.at(1).toObject();
    // Rows of the section headings in the information grid. They are fixed positions, so adding or
    // removing an information row moves them and this list must follow.
    for (int linha : {0, 5, 11, 17})
        EXPECT_TRUE(Celula(info, linha, 0).value("bold").toBool()) << linha;
    // An ordinary row must stay plain, otherwise a workbook bold throughout would pass.
    EXPECT_FALSE(Celula(info, 1, 0).value("bold").toBool());
    for (int coluna = 0; coluna < 5; ++coluna) {
        EXPECT_TRUE(Celula(tabela, 0, coluna).value("bold").toBool()) << coluna;
        EXPECT_FALSE(Celula(tabela, 1, coluna).value("bold").toBool()) << coluna;
    }
}

// 65,536 readings with two formula columns need 65,537 rows with the captions: the rest goes
// on in a second sheet instead of being cut, and the container needs more FAT sectors than
// its header can list (DIFAT sectors).
TEST(Xls, ATableLongerThanASheetGoesOnInTheNext)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / "longa.xls";
    // With the captions, 65,546 readings overrun the 65,536 rows a legacy sheet can hold.
    COLETA c = ColetaExemplo(65536 + 10);
    c.NumeroCanaisFormula = 2;
    c.TagFormula1 = "Vol";
    c.UnidadeFormula1 = "m3";
    c.DecimaisFormula1 = 3;
    c.TagFormula2 = "UP";
    // An eighth per reading makes the value in column 6 tell which reading a row holds.
    for (size_t k = 0; k < c.Leituras->size(); ++k)
        (*c.Leituras)[k].ValorFormula2 = double(k) / 8;
    ASSERT_TRUE(Exporta(QString::fromStdString(caminho), GradesDoDocumento(c), {false, true}).Ok);
    // The header lists 109 FAT sectors, each with 128 entries for sectors of 512 bytes, so it
    // covers 7,143,424 bytes; a larger file needs DIFAT sectors.
    EXPECT_GT(std::filesystem::file_size(caminho), 109u * 128 * 512);
    const QJsonArray folhas = LePlanilha(caminho).value("sheets").toArray();
    ASSERT_EQ(folhas.size(), 2);
    const QJsonObject primeira = folhas.at(0).toObject(), segunda = folhas.at(1).toObject();
    EXPECT_EQ(Linhas(primeira).size(), 65536);
    // The first sheet takes its captions and 65,535 readings; the 11 left over follow a repeated
    // caption row.
    EXPECT_EQ(Linhas(segunda).size(), 12);
    EXPECT_EQ(segunda.value("name").toString(), QString::fromUtf8("Tabela de Aquisições 2"));
    // UP was given no unit, which leaves the brackets empty.
    EXPECT_EQ(Celula(segunda, 0, 6).value("value").toString(), QStringLiteral("UP []"));
    // Numbering runs on across sheets instead of starting again at 1.
    EXPECT_EQ(Celula(segunda, 1, 0).value("value").toDouble(), 65536);
    EXPECT_EQ(Celula(segunda, 11, 0).value("value").toDouble(), 65546);
    // UP has no decimal places: the table shows 8193 and 8192 (65545 / 8 and 65534 / 8).
    EXPECT_EQ(Celula(segunda, 11, 6).value("value").toDouble(), 8193);
    // The last row of the first sheet is k = 65534, whose 8191.75 rounds up; the last reading's
    // 8193.125 rounds down.
    EXPECT_EQ(Celula(primeira, 65535, 6).value("value").toDouble(), 8192);
}

} // namespace
