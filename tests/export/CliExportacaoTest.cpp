// mirelo-cli export on an acquisition file it has never seen: every format, the choices, the
// DBF/XML message and bad command lines.
#include "ArquivoColeta.h"
#include "ExecutaCli.h"
#include "GradesTeste.h"
#include "PastaTemporaria.h"

#include <gtest/gtest.h>

using namespace teste;

namespace {

class CliExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        COLETA c = ColetaExemplo(5);
        c.MomentoColeta = c.UltimaAquisicao;
        const MarcasCanal m = MarcasPadrao();
        ASSERT_TRUE(GravaArquivoColeta(entrada, c, m, m));
    }
    PastaTemporaria pasta;
    const std::string entrada = pasta / "coleta.mrl";
};

TEST_F(CliExport, EveryFormatIsWrittenAndNamed)
{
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
    Saida s = Executa("export --information --no-table '" + entrada + "' --output '" + csv + "'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const std::string bytes = PastaTemporaria::Le(csv);
    EXPECT_EQ(bytes.rfind("\"Informa\xE7\xF5"
                          "es Gerais\";\"\"\r\n",
                          0),
              0u);
    EXPECT_EQ(bytes.find("0=N"), std::string::npos);

    s = Executa("export '" + entrada + "' --output '" + (pasta / "t.dbf") + "' --information");
    EXPECT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("O formato DBF não permite a exportação das informações gerais da coleta."),
              std::string::npos)
        << s.texto;

    s = Executa("export '" + entrada + "' --output '" + (pasta / "t.xml") + "' --information --no-table");
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_NE(s.texto.find("O formato XML"), std::string::npos) << s.texto;
}

TEST_F(CliExport, BadCommandLinesAndFiles)
{
    EXPECT_EQ(Executa("export '" + entrada + "'").codigo, 2);
    EXPECT_EQ(Executa("export --output x.csv").codigo, 2);
    EXPECT_EQ(Executa("export '" + entrada + "' --output x.csv --no-table").codigo, 2);
    EXPECT_EQ(Executa("export '" + entrada + "' --output x.csv --sideways").codigo, 2);
    const Saida s = Executa("export '" + (pasta / "nada.mrl") + "' --output '" + (pasta / "x.csv") + "'");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_FALSE(std::filesystem::exists(pasta / "x.csv"));
    const Saida t = Executa("export '" + entrada + "' --output '" + (pasta / "nao/x.csv") + "'");
    EXPECT_EQ(t.codigo, 1);
    EXPECT_NE(t.texto.find("Erro na gravação do arquivo"), std::string::npos) << t.texto;
}

} // namespace
