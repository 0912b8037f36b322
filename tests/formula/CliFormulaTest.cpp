// mirelo-cli formula: the catalogue, and a formula applied to an acquisition file it has never
// seen, against the values the formula's definition gives.
#include "app/data/ArquivoColeta.h"
#include "app/data/base/ArquivoIni.h"
#include "tests/support/ExecutaCli.h"
#include "tests/support/PastaTemporaria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace teste;

namespace {

// Runs the formula command through Executa and checks its exit code, its printed text and the
// acquisition file it writes. Each test has its own temporary folder and settings file, passed to
// the command through an environment variable. Arquivo writes the source acquisition and Le reads
// the result back, so expected values have also been through the file format and its decimals.
constexpr double Dia0 = 45352.5;

class CliFormula : public testing::Test {
protected:
    void SetUp() override
    {
        // Its own settings file: no saved formula section of another test leaks in.
        ini_ = pasta_ / "MIRELO_II.INI";
        PastaTemporaria::Grava(ini_, "[GERAL]\r\nIDIOMA=0\r\n");
        // The last argument makes setenv replace the value left by the previous test, whose
        // temporary folder is a different one.
        setenv("MIRELO_II_INI", ini_.c_str(), 1);
    }

    // Flow of 10 m³/h every hour on channel 1, 20..23 on channel 2.
    std::string Arquivo(uint8_t canais = 3)
    {
        COLETA c;
        c.Modelo = 4;
        c.SensorCanal1 = 1;
        c.SensorCanal2 = canais == 3 ? 1 : 0;
        c.NumeroCanais = canais == 3 ? 2 : 1;
        c.CanaisAtivos = canais;
        c.Intervalo = 3600;
        c.DecimaisCanal1 = 1;
        c.DecimaisCanal2 = 1;
        c.Titulo = "Vazao";
        c.Leituras = std::make_shared<ListaLeituras>();
        for (int k = 0; k < 4; ++k) {
            Nodo_leitura n;
            n.DataHora = Dia0 + k / 24.0;
            n.ValorCanal1 = 10;
            n.ValorCanal2 = canais == 3 ? 20 + k : 0;
            c.Leituras->push_back(n);
        }
        // The counts and the first and last instants are stored apart from the list, so they must
        // be changed together with the loop above.
        c.NumeroLeituras = c.TotalAquisicoes = 4;
        c.PrimeiraAquisicao = Dia0;
        c.UltimaAquisicao = Dia0 + 3 / 24.0;
        const std::string caminho = pasta_ / "vazao.mrl";
        const MarcasCanal m = MarcasPadrao();
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one.
        EXPECT_TRUE(GravaArquivoColeta(caminho, c, m, m));
        return caminho;
    }

    COLETA Le(const std::string &caminho)
    {
        COLETA c;
        EXPECT_EQ(AbreArquivoColeta(caminho, c), ArquivoLido);
        return c;
    }

    PastaTemporaria pasta_;
    std::string ini_;
};

TEST_F(CliFormula, ListsTheTwelveFormulasOfTheCatalogue)
{
    const Saida s = Executa("formula list --json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const QJsonArray lista = QJsonDocument::fromJson(QByteArray::fromStdString(s.texto)).array();
    ASSERT_EQ(lista.size(), 12);
    // The position in the list is the formula's number, the same one that --formula takes.
    EXPECT_EQ(lista[5].toObject().value("name").toString(), "y = ax + b");
    EXPECT_EQ(lista[0].toObject().value("name").toString(), QString::fromUtf8("Nenhuma"));
    EXPECT_DOUBLE_EQ(lista[10].toObject().value("b").toDouble(), 60);
    const Saida texto = Executa("formula list");
    EXPECT_NE(texto.texto.find("11  y = a b (x/d)^c"), std::string::npos) << texto.texto;
}

TEST_F(CliFormula, VolumeOfAFlowIsItsRunningTotal)
{
    const std::string saida = pasta_ / "volume.mrl";
    // The single quotes keep a path that contains spaces as one argument.
    const Saida s = Executa("formula apply '" + Arquivo() + "' --formula 1 --output '" + saida + "'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // Four hourly readings of 10 give 30, not 40, because the first one has no interval before it
    // and counts 0.
    EXPECT_NE(s.texto.find("result: 30"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("Vol: 30.00 m"), std::string::npos) << s.texto;
    const COLETA c = Le(saida);
    ASSERT_EQ(c.Leituras->size(), 4u);
    const double esperado[] = {0, 10, 20, 30};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ((*c.Leituras)[i].ValorCanal1, esperado[i]);
    EXPECT_EQ(c.DecimaisCanal1, 2); // the channel's decimal plus one
    EXPECT_EQ(c.TagCanal1, "Vol");
    EXPECT_DOUBLE_EQ((*c.Leituras)[3].ValorCanal2, 23); // the other channel as it was
}

TEST_F(CliFormula, LinearOnChannel2OverARangeWithTypedCoefficients)
{
    const std::string saida = pasta_ / "linear.mrl";
    // --from and --to count readings from 1 and include both ends, so 2 to 3 means indices 1 and
    // 2, whose channel 2 values are 21 and 22. The results are 1.25 * 21 - 0.5 = 25.75 and 27. One
    // coefficient is typed with a comma and the other with a point, and both must be read.
    const Saida s = Executa("formula apply '" + Arquivo()
                            + "' --formula 5 --channel 2 --a 1,25 --b -0.5 --from 2 "
                              "--to 3 --output '"
                            + saida + "'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const COLETA c = Le(saida);
    ASSERT_EQ(c.Leituras->size(), 2u);
    EXPECT_DOUBLE_EQ((*c.Leituras)[0].ValorCanal2, 1.25 * 21 - 0.5);
    EXPECT_DOUBLE_EQ((*c.Leituras)[1].ValorCanal2, 1.25 * 22 - 0.5);
    EXPECT_DOUBLE_EQ((*c.Leituras)[0].DataHora, Dia0 + 1 / 24.0);
    EXPECT_EQ(c.DecimaisCanal2, 2);
}

TEST_F(CliFormula, ASavedSectionReplacesTheCatalogueValues)
{
    // The section must be written before the command starts. This object is still alive while the
    // command runs, so the test relies on each write reaching the file without waiting for its
    // destruction.
    ArquivoIni ini(ini_);
    ini.EscreveTexto("FORMULA 6", "INDICE", "6");
    ini.EscreveTexto("FORMULA 6", "CANAL", "1");
    ini.EscreveTexto("FORMULA 6", "TITULO", "Quadrado");
    ini.EscreveTexto("FORMULA 6", "TAG1", "Q");
    ini.EscreveTexto("FORMULA 6", "PARM_A1", "2");
    ini.EscreveTexto("FORMULA 6", "PARM_B1", "1");
    const std::string saida = pasta_ / "quadrado.mrl";
    const Saida s = Executa("formula apply '" + Arquivo(1) + "' --formula 6 --output '" + saida + "'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const COLETA c = Le(saida);
    // No coefficients are typed, so a = 2 and b = 1 can only come from the saved section: 2 * 10²
    // + 1 = 201.
    EXPECT_DOUBLE_EQ((*c.Leituras)[0].ValorCanal1, 2 * 100 + 1);
    EXPECT_EQ(c.Titulo, "Vazao - Quadrado"); // a new acquisition: its source's title and the formula's
    EXPECT_EQ(c.TagCanal1, "Q");
}

TEST_F(CliFormula, RefusalsWithAClearMessage)
{
    const std::string um = Arquivo(1);
    const std::string saida = " --output '" + (pasta_ / "x.mrl") + "'";
    // The exit code separates two kinds of refusal: 2 for arguments that are wrong in themselves
    // or outside the readings, 1 when the file cannot be read or lacks the channel.
    struct Caso {
        std::string argumentos;
        int codigo;
        const char *trecho;
    };
    // Formula numbers 0 and 12 lie just outside the accepted 1 to 11. Reading 9 is past the four
    // in the file, and a range that runs backwards, 3 to 2, is reported under --from too.
    for (const Caso &c :
         {Caso{"formula", 2, "usage"}, Caso{"formula apply '" + um + "' --formula 5", 2, "--output"},
          Caso{"formula apply '" + um + "' --formula 12" + saida, 2, "--formula"},
          Caso{"formula apply '" + um + "' --formula 0" + saida, 2, "--formula"},
          Caso{"formula apply '" + um + "' --formula 5 --channel 2" + saida, 1, "no channel 2"},
          Caso{"formula apply '" + um + "' --formula 5 --a x1" + saida, 2, "Valor inv"},
          Caso{"formula apply '" + um + "' --formula 5 --from 3 --to 2" + saida, 2, "--from"},
          Caso{"formula apply '" + um + "' --formula 5 --to 9" + saida, 2, "--from"},
          Caso{"formula apply '" + (pasta_ / "nada.mrl") + "' --formula 5" + saida, 1, ""}}) {
        const Saida s = Executa(c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo) << c.argumentos << "\n" << s.texto;
        EXPECT_NE(s.texto.find(c.trecho), std::string::npos) << s.texto;
    }
    // Every case that names an output uses this same path, so one check at the end shows that no
    // refusal left a file behind.
    EXPECT_FALSE(std::filesystem::exists(pasta_ / "x.mrl"));
}

} // namespace
