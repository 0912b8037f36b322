// A write that cannot be done is reported and leaves the old file as it was, in every format.
#include "tests/export/GradesTeste.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/UsuarioComum.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

using namespace teste;

namespace {

// Each format is exported onto a target that already holds "antigo", in four situations that must
// fail and one that must succeed. Only the path is handed to the export, so its extension picks
// the format. The target's content then shows whether it was touched, and the number of folder
// entries whether anything was left beside it.
const char *const kArquivos[] = {"f.txt", "f.csv", "f.xls", "f.xlsx", "f.pdf",
                                 "f.rtf", "f.htm", "f.dbf", "f.xml"};

class FalhaExportacao : public ::testing::TestWithParam<const char *> {
protected:
    static void SetUpTestSuite()
    {
        // Static because QGuiApplication keeps references to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char nome[] = "export_failure_test";
        static char *argv[] = {nome, nullptr};
        // Qt allows one application object per process, so an existing one is kept.
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
    void SetUp() override
    {
        RegionalFixo();
        caminho = pasta / GetParam();
        PastaTemporaria::Grava(caminho, "antigo");
    }
    ResultadoExportacao Exporta(const std::string &destino) const
    {
        // The leading :: is needed: a plain Exporta would find this one-argument member first. The
        // 200 readings must make every format outgrow the 1000-byte limit set below.
        return ::Exporta(QString::fromStdString(destino), GradesDoDocumento(ColetaExemplo(200)),
                         {true, true});
    }
    int ArquivosNaPasta() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(pasta.Caminho()))
            ++n;
        return n;
    }
    static void EsperaFalhaClara(const ResultadoExportacao &r)
    {
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Mensagem.startsWith(QString::fromUtf8("Erro na gravação do arquivo\n")))
            << r.Mensagem.toStdString();
        // The fixed first line is 28 characters with its line break, so a longer message carries a
        // reason.
        EXPECT_GT(r.Mensagem.size(), 28); // with the reason
    }

    PastaTemporaria pasta;
    std::string caminho;
};

TEST_P(FalhaExportacao, ADiskThatFillsUpKeepsTheOldFile)
{
    struct rlimit antes {};
    ::getrlimit(RLIMIT_FSIZE, &antes);
    // Passing the size limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // fails with an error instead.
    auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit pequeno = antes;
    // Only the soft limit drops, so it can be raised again without privileges.
    pequeno.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &pequeno);
    const ResultadoExportacao r = Exporta(caminho);
    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
    EsperaFalhaClara(r);
    EXPECT_EQ(PastaTemporaria::Le(caminho), "antigo");
    EXPECT_EQ(ArquivosNaPasta(), 1); // no temporary left beside it
}

TEST_P(FalhaExportacao, AReadOnlyFolderKeepsTheOldFile)
{
    // As an ordinary user: permissions do not stop the superuser.
    ASSERT_TRUE(teste::EntregaAoUsuarioComum(pasta.Caminho()));
    ::chmod(pasta.Caminho().c_str(), 0555);
    const teste::ResultadoUsuarioComum r = teste::ComoUsuarioComum([&] {
        const ResultadoExportacao e = Exporta(caminho);
        // The verdict comes first, so the check below can demand it at position 0.
        return std::string(e.Ok ? "written\n" : "refused\n") + e.Mensagem.toStdString();
    });
    ::chmod(pasta.Caminho().c_str(), 0755);
    ASSERT_TRUE(r.executou) << r.texto;
    EXPECT_EQ(r.texto.rfind("refused\n", 0), 0u) << r.texto;
    EXPECT_NE(r.texto.find("Erro na grava"), std::string::npos) << r.texto;
    EXPECT_EQ(PastaTemporaria::Le(caminho), "antigo");
}

TEST_P(FalhaExportacao, AReadOnlyTargetIsNotReplaced)
{
    ::chmod(caminho.c_str(), 0444);
    const ResultadoExportacao r = Exporta(caminho);
    EsperaFalhaClara(r);
    // The folder stays writable, so the system would allow a rename over the target; the refusal
    // has to come from the export.
    EXPECT_TRUE(r.Mensagem.endsWith(QString::fromUtf8("Erro: arquivo somente de leitura.")))
        << r.Mensagem.toStdString();
    EXPECT_EQ(PastaTemporaria::Le(caminho), "antigo");
}

TEST_P(FalhaExportacao, AFolderInTheWayOrAMissingFolderIsReported)
{
    const std::string pastaNoCaminho = pasta / (std::string("d_") + GetParam());
    std::filesystem::create_directory(pastaNoCaminho);
    EsperaFalhaClara(Exporta(pastaNoCaminho));
    EXPECT_TRUE(std::filesystem::is_directory(pastaNoCaminho));
    EsperaFalhaClara(Exporta(pasta / (std::string("nao/") + GetParam())));
    // The old file and the d_ folder: "nao" must not have been created.
    EXPECT_EQ(ArquivosNaPasta(), 2);
}

TEST_P(FalhaExportacao, ASuccessfulExportReplacesTheOldFile)
{
    const ResultadoExportacao r = Exporta(caminho);
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    EXPECT_TRUE(r.Mensagem.isEmpty());
    EXPECT_NE(PastaTemporaria::Le(caminho), "antigo");
    EXPECT_EQ(ArquivosNaPasta(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, FalhaExportacao, ::testing::ValuesIn(kArquivos), [](const auto &info) {
    // Test names take no dots, so "f.xlsx" becomes "xlsx".
    std::string nome = info.param;
    return nome.substr(nome.find('.') + 1);
});

} // namespace
