// The folder a file dialog opens in: the document's own, else the last one used (kept in the
// settings file whatever its name's script), else the user's documents folder.
#include "app/data/base/ArquivoIni.h"
#include "app/data/PastaArquivos.h"

#include "tests/support/PastaTemporaria.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class DialogFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *nome : {"MIRELO_II_INI", "HOME", "XDG_CONFIG_HOME"})
            if (const char *v = std::getenv(nome))
                antigos_.emplace_back(nome, v);
        setenv("MIRELO_II_INI", (pasta / "MIRELO_II.INI").c_str(), 1);
        setenv("HOME", (pasta / "casa").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (pasta / "casa/.config").c_str(), 1);
        std::filesystem::create_directories(pasta / "casa/Documents");
    }
    void TearDown() override
    {
        for (const auto &[nome, valor] : antigos_)
            setenv(nome.c_str(), valor.c_str(), 1);
    }
    QString Q(const std::string &caminho) const { return QString::fromStdString(caminho); }

    PastaTemporaria pasta;
    std::vector<std::pair<std::string, std::string>> antigos_;
};

TEST_F(DialogFolder, DocumentsFolderThenTheLastOneUsedThenTheDocumentsOwn)
{
    EXPECT_EQ(PastaInicialDialogo(), Q(pasta / "casa/Documents"));

    // A folder whose name Windows-1252 cannot hold, kept in the settings file as ASCII.
    const std::string medicoes = pasta / "Mérések ő ű";
    std::filesystem::create_directories(medicoes);
    RegistraPastaUsada(Q(medicoes + "/camara.csv"));
    EXPECT_EQ(UltimaPastaUsada(), Q(medicoes));
    EXPECT_EQ(PastaInicialDialogo(), Q(medicoes));
    for (unsigned char c : PastaTemporaria::Le(pasta / "MIRELO_II.INI"))
        EXPECT_LT(c, 0x80);

    const std::string propria = pasta / "estufa";
    std::filesystem::create_directories(propria);
    EXPECT_EQ(PastaInicialDialogo(Q(propria + "/estufa.mrl")), Q(propria));

    // A folder that has gone since is passed over.
    std::filesystem::remove_all(propria);
    EXPECT_EQ(PastaInicialDialogo(Q(propria + "/estufa.mrl")), Q(medicoes));
    std::filesystem::remove_all(medicoes);
    EXPECT_EQ(PastaInicialDialogo(Q(propria + "/estufa.mrl")), Q(pasta / "casa/Documents"));
}

TEST_F(DialogFolder, APathTypedIntoTheSettingsFileByHandIsTaken)
{
    ArquivoIni ini(pasta / "MIRELO_II.INI");
    ASSERT_TRUE(ini.EscreveTexto("GERAL", "PASTA_ARQUIVOS", pasta / "casa"));
    EXPECT_EQ(UltimaPastaUsada(), Q(pasta / "casa"));
    EXPECT_EQ(PastaInicialDialogo(), Q(pasta / "casa"));
    RegistraPastaUsada(QString());
    EXPECT_EQ(UltimaPastaUsada(), Q(pasta / "casa"));
}

} // namespace
