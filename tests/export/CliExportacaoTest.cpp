// mirelo-cli export on an acquisition file it has never seen: every format, the choices, the
// DBF/XML message and bad command lines.
#include "app/data/ArquivoColeta.h"
#include "tests/support/ExecutaCli.h"
#include "tests/export/GradesTeste.h"
#include "tests/support/PastaTemporaria.h"

#include <gtest/gtest.h>

using namespace teste;

namespace {

// Runs the command-line export on a freshly saved recording and checks the exit code, the printed
// message and the bytes written. SetUp saves a five-reading recording into the temporary folder
// before a test body runs, and the tests pass that path, quoted, to Executa. The codes checked are
// 0 for a finished export, 1 when reading, writing or the format fails, and 2 when the command
// line itself is refused.
class CliExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        COLETA c = ColetaExemplo(5);
        c.MomentoColeta = c.UltimaAquisicao;
        const MarcasCanal m = MarcasPadrao();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a recording
        // that was not saved.
        ASSERT_TRUE(GravaArquivoColeta(entrada, c, m, m));
    }
    // Must stay declared before entrada, whose initializer uses it: members are initialized in
    // declaration order.
    PastaTemporaria pasta;
    const std::string entrada = pasta / "coleta.mrl";
};

TEST_F(CliExport, EveryFormatIsWrittenAndNamed)
{
    // The printed name is not simply the extension: o.htm must be reported as HTML.
    const struct {
        const char *arquivo, *formato;
    } casos[] = {{"o.txt", "TXT"}, {"o.CSV", "CSV"},  {"o.xls", "XLS"}, {"o.xlsx", "XLSX"}, {"o.pdf", "PDF"},
                 {"o.rtf", "RTF"}, {"o.htm", "HTML"}, {"o.dbf", "DBF"}, {"o.xml", "XML"}};
    for (const auto &c : casos) {
        const std::string saida = pasta / c.arquivo;
        const Saida s = Executa("export '" + entrada + "' --output '" + saida + "'");
        EXPECT_EQ(s.codigo, 0) << c.arquivo << ": " << s.texto;
        EXPECT_NE(s.texto.find(std::string("5 readings exported as ") + c.formato), std::string::npos)
            << s.texto;
        EXPECT_GT(PastaTemporaria::Le(saida).size(), 100u) << c.arquivo;
    }
}

TEST_F(CliExport, InformationAloneAndTheDbfMessage)
{
    const std::string csv = pasta / "i.csv";
    // Options stand before the input file here and after it below, so both positions have to be
    // accepted.
    Saida s = Executa("export --information --no-table '" + entrada + "' --output '" + csv + "'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const std::string bytes = PastaTemporaria::Le(csv);
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF\"Informações Gerais\";\"\"\r\n", 0), 0u);
    EXPECT_EQ(bytes.find("Nº Aquisição"), std::string::npos);

    // The table can still be written, so the message is only a warning and the code stays 0.
    s = Executa("export '" + entrada + "' --output '" + (pasta / "t.dbf") + "' --information");
    EXPECT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("O formato DBF não permite a exportação das informações gerais da coleta."),
              std::string::npos)
        << s.texto;

    // With the table also left out, XML has nothing to carry and the same kind of message becomes
    // a failure.
    s = Executa("export '" + entrada + "' --output '" + (pasta / "t.xml") + "' --information --no-table");
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_NE(s.texto.find("O formato XML"), std::string::npos) << s.texto;
}

// A script on an English-language system: the table's captions, dates and decimals.
TEST_F(CliExport, CsvUnderAnEnglishLocaleIsTheTableAsShown)
{
    const std::string csv = pasta / "A.csv";
    // LC_ALL is cleared because it would take precedence over LANG.
    const Saida s = Executa("export '" + entrada + "' --output '" + csv + "'", "LC_ALL= LANG=en_US.UTF-8");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const std::string bytes = PastaTemporaria::Le(csv);
    ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
    std::vector<std::string> linhas;
    // Starts at 3 to skip the byte-order mark; fim + 2 steps over CR LF. Text after the last CR LF
    // is not collected.
    for (size_t i = 3, fim; (fim = bytes.find("\r\n", i)) != std::string::npos; i = fim + 2)
        linhas.push_back(bytes.substr(i, fim - i));
    ASSERT_GE(linhas.size(), 3u);
    // The file keeps channel 2 of ColetaExemplo (its model's analog input); reading 1 is
    // 1 March 2024 10:00 and -4.25 with two places.
    EXPECT_EQ(linhas[0], "\"Nº Aquisição\";\"Horário\";\"Data\";\"Canal 2 [mA]\"");
    EXPECT_EQ(linhas[1], "\"00001\";\"10:00:00 AM\";\"3/1/2024\";\"-4.25\"");
}

TEST_F(CliExport, BadCommandLinesAndFiles)
{
    // Refused in turn: no output, no input, nothing left to export, an unknown option.
    EXPECT_EQ(Executa("export '" + entrada + "'").codigo, 2);
    EXPECT_EQ(Executa("export --output x.csv").codigo, 2);
    EXPECT_EQ(Executa("export '" + entrada + "' --output x.csv --no-table").codigo, 2);
    EXPECT_EQ(Executa("export '" + entrada + "' --output x.csv --sideways").codigo, 2);
    const Saida s = Executa("export '" + (pasta / "nada.mrl") + "' --output '" + (pasta / "x.csv") + "'");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_FALSE(std::filesystem::exists(pasta / "x.csv"));
    // The folder nao was not created, so the output cannot be opened.
    const Saida t = Executa("export '" + entrada + "' --output '" + (pasta / "nao/x.csv") + "'");
    EXPECT_EQ(t.codigo, 1);
    EXPECT_NE(t.texto.find("Erro na gravação do arquivo"), std::string::npos) << t.texto;
}

} // namespace
