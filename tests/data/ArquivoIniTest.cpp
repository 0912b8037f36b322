/*
 * Runs ArquivoIni against real files in a temporary folder and checks both what it reads back and
 * the exact bytes a write leaves behind. SettingsFile gives each test a fresh folder and an
 * ArquivoIni on a path where nothing exists yet; a test that needs a starting file puts it there
 * itself, then reads and writes through the same object. Malformed contents run as a table, each
 * read before and after an unrelated write. The last test is about choosing the path, and works on
 * environment variables of the whole process.
 */
#include "app/data/base/ArquivoIni.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/UsuarioComum.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

// Text with embedded NUL bytes.
template <size_t N>
std::string Bytes(const char (&s)[N])
{
    // The array size counts the closing NUL, hence N - 1. Passing the length keeps the NULs
    // inside; built from the pointer alone, the BinaryJunk text would end at its first byte and be
    // empty.
    return std::string(s, N - 1);
}

class SettingsFile : public ::testing::Test {
protected:
    // The order of the members matters: caminho is built from pasta and ini from caminho, and the
    // folder is destroyed last.
    PastaTemporaria pasta;
    std::string caminho = pasta / "MIRELO_II.INI";
    ArquivoIni ini{caminho};
};

TEST_F(SettingsFile, MissingFileGivesDefaultsAndWritingCreatesIt)
{
    // Reading must not need the file: a missing one behaves like an empty one and gives the
    // caller's default.
    EXPECT_EQ(ini.LeTexto("GERAL", "IDIOMA", "0"), "0");
    EXPECT_EQ(ini.LeInteiro("COMUNICACAO", "PORTA", 2), 2);
    EXPECT_FALSE(ini.ExisteSecao("GERAL"));

    ASSERT_TRUE(ini.EscreveTexto("GERAL", "VERSAO", "2.27"));
    ASSERT_TRUE(ini.EscreveInteiro("GERAL", "MES", 11));
    // A new file gets CRLF line ends and keeps the keys in the order they were written. The second
    // write must add to the section the first one made.
    EXPECT_EQ(PastaTemporaria::Le(caminho), "[GERAL]\r\nVERSAO=2.27\r\nMES=11\r\n");
    EXPECT_EQ(ini.LeTexto("GERAL", "VERSAO", ""), "2.27");
    EXPECT_EQ(ini.LeInteiro("GERAL", "MES", 0), 11);
}

TEST_F(SettingsFile, CreatesMissingFolders)
{
    // Neither a nor a/b exists, so the write has to create more than one level.
    ArquivoIni fundo(pasta / "a/b/MIRELO_II.INI");
    ASSERT_TRUE(fundo.EscreveTexto("GERAL", "IDIOMA", "1"));
    EXPECT_EQ(fundo.LeTexto("GERAL", "IDIOMA", "0"), "1");
}

TEST_F(SettingsFile, SectionNamesWithBlanksAndCaseInsensitiveNames)
{
    // Three section names that are easily confused: one is the start of another up to the blank,
    // and 5 and 10 share the lookup of "FORMULA 1" below as a possible prefix match.
    ASSERT_TRUE(ini.EscreveTexto("FORMULA 5", "PARM_A1", "2,50"));
    ASSERT_TRUE(ini.EscreveTexto("FORMULA_MR 5", "PARM_A1", "3,75"));
    ASSERT_TRUE(ini.EscreveTexto("FORMULA 10", "PARM_A1", "9"));
    const std::string bytes = PastaTemporaria::Le(caminho);
    EXPECT_NE(bytes.find("[FORMULA 5]\r\nPARM_A1=2,50\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("[FORMULA_MR 5]\r\n"), std::string::npos);

    EXPECT_EQ(ini.LeTexto("formula 5", "parm_a1", ""), "2,50"); // comma kept, never a list
    EXPECT_EQ(ini.LeTexto("Formula_MR 5", "Parm_A1", ""), "3,75");
    EXPECT_EQ(ini.LeTexto("FORMULA 1", "PARM_A1", "x"), "x"); // no prefix matching

    // Writing under another spelling updates the same key, keeping the file's spelling.
    ASSERT_TRUE(ini.EscreveTexto("formula 5", "parm_a1", "7"));
    // The new value sits under the upper-case names, so the write found the existing key instead
    // of adding a second one in lower case.
    EXPECT_NE(PastaTemporaria::Le(caminho).find("[FORMULA 5]\r\nPARM_A1=7\r\n"), std::string::npos);
}

TEST_F(SettingsFile, WritingKeepsEverythingElse)
{
    // Holds what a rewrite could easily lose: a comment, blanks around an equals sign, a line that
    // is no key, an empty line and a second section.
    const std::string original = "; written by hand\r\n"
                                 "[GERAL]\r\n"
                                 "IDIOMA = 3\r\n"
                                 "garbage line without equals\r\n"
                                 "VERSAO=1.00\r\n"
                                 "\r\n"
                                 "[COMUNICACAO]\r\n"
                                 "PORTA=/dev/ttyUSB0\r\n"
                                 "DEBUG=FALSE\r\n";
    PastaTemporaria::Grava(caminho, original);

    ASSERT_TRUE(ini.EscreveTexto("GERAL", "VERSAO", "2.27"));
    ASSERT_TRUE(ini.EscreveTexto("GERAL", "MES", "11"));
    ASSERT_TRUE(ini.EscreveTexto("FORMULA", "INDICE", "5"));
    // A changed value stays on its line. A new key goes after the last key of its section, before
    // the empty line that parts it from the next one, and a new section goes to the end with an
    // empty line ahead of it.
    EXPECT_EQ(PastaTemporaria::Le(caminho), "; written by hand\r\n"
                                            "[GERAL]\r\n"
                                            "IDIOMA = 3\r\n"
                                            "garbage line without equals\r\n"
                                            "VERSAO=2.27\r\n"
                                            "MES=11\r\n"
                                            "\r\n"
                                            "[COMUNICACAO]\r\n"
                                            "PORTA=/dev/ttyUSB0\r\n"
                                            "DEBUG=FALSE\r\n"
                                            "\r\n"
                                            "[FORMULA]\r\n"
                                            "INDICE=5\r\n");
    EXPECT_EQ(ini.LeInteiro("GERAL", "IDIOMA", 0), 3);
}

TEST_F(SettingsFile, WindowsBytesKeptAsTheyAre)
{
    // The literal is split after \xBA because a hex escape takes in every hex digit that follows,
    // and the C would become part of it. These bytes are not valid UTF-8, so any conversion on the
    // way would alter them.
    const std::string titulo = "Temperatura \xBA"
                               "C \x80 \xE7\xE3o"; // º € ção in Windows-1252
    ASSERT_TRUE(ini.EscreveTexto("FORMULA 5", "TITULO", titulo));
    EXPECT_EQ(ini.LeTexto("FORMULA 5", "TITULO", ""), titulo);
    // A line break inside a value would break the file: it stays on one line.
    ASSERT_TRUE(ini.EscreveTexto("FORMULA 5", "TAG1", "a\r\nb"));
    // CR and LF each turn into one blank, which is why two stand between a and b.
    EXPECT_EQ(ini.LeTexto("FORMULA 5", "TAG1", ""), "a  b");
}

// One broken file and the single key looked up in it. nome also becomes the test's name, so it may
// hold only letters, digits and underscores and must be unique.
struct CasoMalformado {
    const char *nome;
    std::string conteudo;
    const char *secao;
    const char *chave;
    std::string esperado;
};

// GoogleTest finds this overload by the type's namespace and prints the name instead of the
// struct's raw bytes.
void PrintTo(const CasoMalformado &c, std::ostream *os)
{
    *os << c.nome;
}

class MalformedSettingsFile : public ::testing::TestWithParam<CasoMalformado> {};

TEST_P(MalformedSettingsFile, ReadsWhatIsReadableAndDefaultsTheRest)
{
    PastaTemporaria pasta;
    const std::string caminho = pasta / "x.ini";
    PastaTemporaria::Grava(caminho, GetParam().conteudo);
    ArquivoIni ini(caminho);
    // The default "padrao" appears in none of the files, so it tells a key that was not found from
    // one with an empty value, as in EmptyValue.
    EXPECT_EQ(ini.LeTexto(GetParam().secao, GetParam().chave, "padrao"), GetParam().esperado);

    // Writing one key keeps every byte of the rest readable as before.
    ASSERT_TRUE(ini.EscreveTexto("NOVA", "K", "v"));
    EXPECT_EQ(ini.LeTexto(GetParam().secao, GetParam().chave, "padrao"), GetParam().esperado);
    EXPECT_EQ(ini.LeTexto("NOVA", "K", ""), "v");
}

// Expecting "padrao" means the key must count as missing. In DuplicateSectionFirstWins only the
// first [GERAL] is searched, and it holds just A. In Garbage the unclosed "[GERAL" opens no
// section, so the 9 below it is passed over and the 2 is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSettingsFile,
    ::testing::Values(
        CasoMalformado{"Garbage", "%%%\r\n[GERAL\r\nIDIOMA=9\r\n]]\r\n[GERAL]\r\n=x\r\nlixo\r\nIDIOMA=2\r\n",
                       "GERAL", "IDIOMA", "2"},
        CasoMalformado{"KeyBeforeAnySection", "IDIOMA=4\r\n[GERAL]\r\n", "GERAL", "IDIOMA", "padrao"},
        CasoMalformado{"DuplicateKeyFirstWins", "[GERAL]\r\nIDIOMA=1\r\nIDIOMA=2\r\n", "GERAL", "IDIOMA",
                       "1"},
        CasoMalformado{"DuplicateSectionFirstWins", "[GERAL]\r\nA=1\r\n[GERAL]\r\nIDIOMA=2\r\n", "GERAL",
                       "IDIOMA", "padrao"},
        CasoMalformado{"BinaryJunk",
                       Bytes("\x00\xff\xfe[GERAL]\x00\r\n\x01\x02=\x03\r\n[GERAL]\r\nIDIOMA=3\r\n\xff\xff"),
                       "GERAL", "IDIOMA", "3"},
        CasoMalformado{"NoTrailingNewline", "[GERAL]\nIDIOMA=4", "GERAL", "IDIOMA", "4"},
        CasoMalformado{"LoneCrLineEnds", "[A]\rX=1\r[GERAL]\rIDIOMA=2\r", "GERAL", "IDIOMA", "2"},
        CasoMalformado{"LfLineEnds", "[GERAL]\nIDIOMA=2\n", "GERAL", "IDIOMA", "2"},
        CasoMalformado{"Utf8Bom", "\xEF\xBB\xBF[GERAL]\r\nIDIOMA=1\r\n", "GERAL", "IDIOMA", "1"},
        CasoMalformado{"BlanksAroundNames", "  [ GERAL ]  \r\n\t IDIOMA \t=\t 3 \r\n", "GERAL", "IDIOMA",
                       "3"},
        CasoMalformado{"CommentedKey", "[GERAL]\r\n;IDIOMA=3\r\n", "GERAL", "IDIOMA", "padrao"},
        CasoMalformado{"EmptyValue", "[GERAL]\r\nIDIOMA=\r\n", "GERAL", "IDIOMA", ""},
        CasoMalformado{"EmptyFile", "", "GERAL", "IDIOMA", "padrao"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(SettingsFile, IntegersAcceptOnlyWholeNumbers)
{
    // Blanks around the number and a single sign are allowed. Trailing letters, a decimal comma,
    // two signs, an empty value and a number too large for an int all give the default.
    PastaTemporaria::Grava(
        caminho,
        "[N]\r\nA= 12 \r\nB=-3\r\nC=+7\r\nD=abc\r\nE=12abc\r\nF=99999999999\r\nG=\r\nH=1,5\r\nI=+-3\r\n");
    struct {
        const char *chave;
        int esperado;
        bool valido;
    } casos[] = {
        {"A", 12, true},  {"B", -3, true},  {"C", 7, true},   {"D", 42, false}, {"E", 42, false},
        {"F", 42, false}, {"G", 42, false}, {"H", 42, false}, {"I", 42, false}, {"AUSENTE", 42, false},
    };
    for (const auto &c : casos) {
        // Starts as the opposite of what is expected, so a call that never sets the flag fails the
        // check.
        bool valido = !c.valido;
        EXPECT_EQ(ini.LeInteiro("N", c.chave, 42, &valido), c.esperado) << c.chave;
        EXPECT_EQ(valido, c.valido) << c.chave;
    }
}

TEST_F(SettingsFile, ReadOnlyFileIsNeverTouched)
{
    const std::string original = "[GERAL]\r\nIDIOMA=1\r\n";
    PastaTemporaria::Grava(caminho, original);
    // The folder stays writable, so putting a new file in place of the old one would still work.
    // The refusal has to come from the file's own mode.
    chmod(caminho.c_str(), 0444);
    EXPECT_FALSE(ini.EscreveTexto("GERAL", "VERSAO", "2.27"));
    EXPECT_EQ(PastaTemporaria::Le(caminho), original);
    EXPECT_EQ(ini.LeTexto("GERAL", "IDIOMA", "0"), "1");
    struct stat st {};
    ASSERT_EQ(stat(caminho.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(SettingsFile, UnwritableFolderFailsWithoutDamage)
{
    const std::string original = "[GERAL]\r\nIDIOMA=1\r\n";
    PastaTemporaria::Grava(caminho, original);
    // As an ordinary user: root writes into any folder.
    ASSERT_TRUE(teste::EntregaAoUsuarioComum(pasta.Caminho()));
    // Without write permission on the folder no file can be created or renamed in it, so a writer
    // that goes through a temporary file must fail before it touches the original.
    chmod(pasta.Caminho().c_str(), 0555);
    const teste::ResultadoUsuarioComum r = teste::ComoUsuarioComum(
        [&] { return ini.EscreveTexto("GERAL", "VERSAO", "2.27") ? "written" : "refused"; });
    // Permission comes back before the first ASSERT, which would leave the test at once and keep a
    // folder that cannot be emptied.
    chmod(pasta.Caminho().c_str(), 0755);
    // Tells a helper that could not run at all from a write that ran and was refused.
    ASSERT_TRUE(r.executou) << r.texto;
    EXPECT_EQ(r.texto, "refused");
    EXPECT_EQ(PastaTemporaria::Le(caminho), original);
}

TEST_F(SettingsFile, FileModeKeptAndNoTemporaryLeftBehind)
{
    PastaTemporaria::Grava(caminho, "[GERAL]\r\n");
    // Narrower than the mode new files usually get, so a replacement that does not carry the old
    // mode over shows up.
    chmod(caminho.c_str(), 0600);
    ASSERT_TRUE(ini.EscreveTexto("GERAL", "A", "1"));
    struct stat st {};
    ASSERT_EQ(stat(caminho.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int arquivos = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(pasta.Caminho()))
        ++arquivos;
    EXPECT_EQ(arquivos, 1);
}

TEST_F(SettingsFile, LinkedSettingsFileIsWrittenThrough)
{
    const std::string real = pasta / "real.ini";
    PastaTemporaria::Grava(real, "[GERAL]\r\nIDIOMA=2\r\n");
    // Renaming a new file over the path would replace the link itself and leave real.ini with its
    // old contents; the two checks after the write cover both halves.
    symlink(real.c_str(), caminho.c_str());
    ASSERT_TRUE(ini.EscreveTexto("GERAL", "VERSAO", "2.27"));
    EXPECT_TRUE(std::filesystem::is_symlink(caminho));
    EXPECT_EQ(PastaTemporaria::Le(real), "[GERAL]\r\nIDIOMA=2\r\nVERSAO=2.27\r\n");
}

TEST_F(SettingsFile, DirectoryInPlaceOfTheFile)
{
    // The path exists but cannot be read as a file: reading falls back to the default and writing
    // reports failure.
    std::filesystem::create_directory(caminho);
    EXPECT_EQ(ini.LeTexto("GERAL", "IDIOMA", "0"), "0");
    EXPECT_FALSE(ini.EscreveTexto("GERAL", "IDIOMA", "1"));
}

TEST(CaminhoArquivoIni, EnvironmentThenCommandLineThenXdg)
{
    // Copied into strings right away, because the pointers from getenv may no longer hold once the
    // variables are changed.
    const char *salvo = getenv("MIRELO_II_INI");
    const std::string salvoEnv = salvo ? salvo : "";
    const char *xdg = getenv("XDG_CONFIG_HOME");
    const std::string salvoXdg = xdg ? xdg : "";

    // Both sources are set at once, so the answer shows that the environment wins; each later step
    // removes the current winner to uncover the next.
    setenv("MIRELO_II_INI", "/tmp/env.ini", 1);
    DefineCaminhoIniLinhaComando("/tmp/linha.ini");
    EXPECT_EQ(CaminhoArquivoIni(), "/tmp/env.ini");
    unsetenv("MIRELO_II_INI");
    EXPECT_EQ(CaminhoArquivoIni(), "/tmp/linha.ini");
    // A relative path is resolved against the current folder, so the result is absolute.
    DefineCaminhoIniLinhaComando("relativo.ini");
    EXPECT_EQ(CaminhoArquivoIni(), (std::filesystem::current_path() / "relativo.ini").string());
    // An empty path counts as none given and lets the XDG folder take over. Without that variable
    // the path falls back to .config under HOME.
    DefineCaminhoIniLinhaComando("");
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(CaminhoArquivoIni(), "/tmp/xdg/mirelo-ii/MIRELO_II.INI");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/tmp/casa", 1);
    EXPECT_EQ(CaminhoArquivoIni(), "/tmp/casa/.config/mirelo-ii/MIRELO_II.INI");

    // Both variables are unset by now, so only a value saved at the start needs putting back.
    if (!salvoEnv.empty())
        setenv("MIRELO_II_INI", salvoEnv.c_str(), 1);
    if (!salvoXdg.empty())
        setenv("XDG_CONFIG_HOME", salvoXdg.c_str(), 1);
}

} // namespace
