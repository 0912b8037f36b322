/*
 * Feeds missing, shortened and damaged acquisition files to the current and the older reader and
 * checks the code that comes back. Text is passed straight to the LeTexto functions, so damage can
 * be made in memory; just the missing-file test goes through paths. Where damage may still leave
 * readable text, either result code is accepted.
 */
#include "tests/support/ArquivosTeste.h"
#include "app/data/ArquivoColeta.h"

#include <gtest/gtest.h>

#include <random>

using namespace teste;

// Every damaged input ends in a result code: never a crash, a hang or a huge allocation.

TEST(UnreadableFile, MissingFileAndFolderAre25)
{
    COLETA c;
    EXPECT_EQ(LeArquivoColeta("/nao/existe.mrl", c), ArquivoInexistente);
    EXPECT_EQ(LeArquivoColetaAntigo("/nao/existe.mrl", c), ArquivoInexistente);
    const PastaTemporaria pasta;
    // A folder exists and on some systems can even be opened as a stream, yet it must be reported
    // like a missing file.
    EXPECT_EQ(LeArquivoColeta(pasta.Caminho(), c), ArquivoInexistente);
    EXPECT_EQ(LeArquivoColetaAntigo(pasta.Caminho(), c), ArquivoInexistente);
}

TEST(UnreadableFile, CutAtEveryLineIsInvalid)
{
    for (const char *nome : {"exemplo.mrl", "completo.mrl", "versao220.mrl", "versao204.mrl"}) {
        const std::string bytes = LeBytes(Fixture(nome));
        // Each cut keeps whole lines, newline included. The condition leaves out the newline that
        // is the last byte, which would give the full file, and it is also what ends the loop, so
        // a fixture must end in a newline.
        for (size_t p = bytes.find('\n'); p + 1 < bytes.size(); p = bytes.find('\n', p + 1)) {
            COLETA c;
            // A marker to show that a reader which fails halfway has not stored its partial
            // results in the caller's record.
            c.Titulo = "intacto";
            EXPECT_EQ(LeTextoColeta(bytes.substr(0, p + 1), c), ArquivoFormatoInvalido)
                << nome << " cut at " << p;
            EXPECT_EQ(LeTextoColetaAntigo(bytes.substr(0, p + 1), c), ArquivoFormatoInvalido)
                << nome << " cut at " << p;
            EXPECT_EQ(c.Titulo, "intacto"); // a failed read leaves the record alone
        }
        // Cut inside a line: a code, whatever it is.
        for (size_t p = 0; p < bytes.size(); p += 7) {
            COLETA c;
            const int codigo = LeTextoColeta(bytes.substr(0, p), c);
            // A cut inside a line can shorten a number or text to another valid one, so success
            // isn't ruled out.
            EXPECT_TRUE(codigo == ArquivoLido || codigo == ArquivoFormatoInvalido);
        }
    }
    const std::string antigo = LeBytes(Fixture("antigo.mrl"));
    for (size_t p = antigo.find('\n'); p + 1 < antigo.size(); p = antigo.find('\n', p + 1)) {
        COLETA c;
        EXPECT_EQ(LeTextoColetaAntigo(antigo.substr(0, p + 1), c), ArquivoFormatoInvalido) << p;
    }
}

TEST(UnreadableFile, DamagedContentIs24)
{
    const std::string exemplo = LeBytes(Fixture("exemplo.mrl"));
    // Replaces the first match in a fresh copy of the fixture. If the fixture changes and the text
    // is no longer found, replace throws, so a case can't silently run on undamaged input.
    auto troca = [&](const std::string &de, const std::string &para) {
        std::string s = exemplo;
        s.replace(s.find(de), de.size(), para);
        return s;
    };
    // Each entry breaks one rule: counts that disagree with the readings present, numbers that
    // don't parse or overflow a double, as 1e999, a day that doesn't exist, or values outside
    // their range.
    const std::string casos[] = {
        "",
        "\r\n",
        std::string(1 << 20, '7'),                          // one overlong line
        troca("\r\n2\r\n18,5 ", "\r\n2000000000\r\n18,5 "), // claims far more readings than it has
        troca("\r\n2\r\n18,5 ", "\r\n-2\r\n18,5 "),
        troca("\r\n2\r\n18,5 ", "\r\n3\r\n18,5 "), // one reading short
        troca("\r\n2\r\n18,5 ", "\r\n1\r\n18,5 "), // one reading too many
        troca("24,1\r\n0\r\n05", "abc\r\n0\r\n05"),
        troca("24,1\r\n0\r\n05", "1e999\r\n0\r\n05"),
        troca("05/03/2007 13:01:00", "31/02/2007 13:01:00"),
        troca("\r\n60\r\n", "\r\nsessenta\r\n"),
        troca("\r\n1\r\n60\r\n", "\r\n31\r\n60\r\n"),    // three formula channels
        troca("\r\n112\r\n1\r\n", "\r\n112\r\n300\r\n"), // decimals beyond a byte
        troca("Arial,1,10,255,16777215", "Arial;1"),     // font part without its numbers
        troca("\r\n1\r\n0\r\n1\r\n0\r\n", "\r\n999\r\n0\r\n1\r\n0\r\n"),
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        COLETA c;
        EXPECT_EQ(LeTextoColeta(casos[i], c), ArquivoFormatoInvalido) << "case " << i;
        EXPECT_EQ(LeTextoColetaAntigo(casos[i], c), ArquivoFormatoInvalido) << "case " << i;
    }
}

TEST(UnreadableFile, BinaryGarbageNeverCrashes)
{
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    std::mt19937 gerador(5);
    const std::string exemplo = LeBytes(Fixture("exemplo.mrl"));
    for (int i = 0; i < 300; ++i) {
        std::string s = exemplo;
        // Overwrites 1 to 8 bytes, depending on the round; the same position may be hit twice.
        for (int k = 0; k < 1 + i % 8; ++k)
            s[gerador() % s.size()] = static_cast<char>(gerador());
        COLETA c;
        const int codigo = LeTextoColeta(s, c);
        EXPECT_TRUE(codigo == ArquivoLido || codigo == ArquivoFormatoInvalido);
        // The older reader just has to return here; its code isn't checked.
        LeTextoColetaAntigo(s, c);
    }
    // Random bytes from start to end, with no fixture beneath them, must be refused by both
    // readers.
    std::string lixo(4096, '\0');
    for (char &ch : lixo)
        ch = static_cast<char>(gerador());
    COLETA c;
    EXPECT_EQ(LeTextoColeta(lixo, c), ArquivoFormatoInvalido);
    EXPECT_EQ(LeTextoColetaAntigo(lixo, c), ArquivoFormatoInvalido);
}
