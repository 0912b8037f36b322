// The simulator program's command line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/simulator/Opcoes.h"
#include "tools/simulator/Registrador.h"

using namespace mirelo::sim;

namespace {

// Puts the program name in front, since option parsing expects it at index 0 as in main. The
// vector is taken by value, so the caller's list stays as it was; the cast just fits the char **
// of main.
bool ler(std::vector<const char *> argumentos, OpcoesPrograma &o, std::string &erro)
{
    argumentos.insert(argumentos.begin(), "mirelo-simulador");
    return lerOpcoes(static_cast<int>(argumentos.size()), const_cast<char **>(argumentos.data()), o, erro);
}

// Instants are seconds since 2000-01-01T00:00, and a plain decimal or hexadecimal number is taken
// as such a count. 2024-02-29 is day 8825, and 8825 * 86400 + 1 = 762480001. A date before 2000 is
// refused, as the unsigned count cannot express it.
TEST(Options, Instants)
{
    struct Caso {
        const char *texto;
        bool ok;
        uint32_t segundos;
    };
    for (const Caso &c :
         {Caso{"2000-01-01T00:00", true, 0}, Caso{"2000-01-01 12:00:00", true, 43200},
          Caso{"2026-12-14T12:00:00", true, 850564800}, Caso{"2024-02-29T00:00:01", true, 762480001},
          Caso{"12345", true, 12345}, Caso{"0x10", true, 16}, Caso{"2026-13-01T00:00", false, 0},
          Caso{"ontem", false, 0}, Caso{"1999-12-31T23:59", false, 0}}) {
        uint32_t s = 0;
        EXPECT_EQ(lerInstante(c.texto, s), c.ok) << c.texto;
        // The value is compared just for accepted texts; a refused one makes no promise about s.
        if (c.ok) {
            EXPECT_EQ(s, c.segundos) << c.texto;
        }
    }
}

TEST(Options, DemoKeepsItsStateInTheUserDataFolder)
{
    // Fixes the data folder, so the expected path does not depend on who runs the test. The final
    // 1 replaces a value already set.
    setenv("XDG_DATA_HOME", "/tmp/dados-teste", 1);
    OpcoesPrograma o;
    std::string erro;
    ASSERT_TRUE(ler({"--demo"}, o, erro)) << erro;
    const Configuracao &c = o.configuracao;
    EXPECT_EQ(c.arquivoEstado, "/tmp/dados-teste/mirelo-ii/simulador.state");
    EXPECT_EQ(c.modelo, 6);
    EXPECT_EQ(c.nome, "simulador");
    EXPECT_EQ(c.cenario.canais, 2);
    EXPECT_TRUE(c.aquisicaoAoVivo);
    ASSERT_FALSE(c.cenario.corridas.empty());
    // A week of readings ending about now.
    const Corrida &ultima = c.cenario.corridas.back();
    // The end is one interval after the last acquisition. First and last run are used, so the week
    // may be split into several runs.
    const uint32_t fim = ultima.inicio + ultima.aquisicoes * c.cenario.intervalo;
    EXPECT_EQ(fim - c.cenario.corridas.front().inicio, 7u * 86400);
    // The clock is read after parsing, so time passing meanwhile cannot make this fail.
    EXPECT_LE(fim, segundosLocaisAgora());
}

// One command line sets many options at once, which also shows that they do not disturb one
// another. --start and --acquisitions make the first run and --run adds another. A fault takes
// either message numbers, as in --drop-at, or a probability, as in --corrupt.
TEST(Options, MemoryAndFaults)
{
    OpcoesPrograma o;
    std::string erro;
    ASSERT_TRUE(ler({"--model",        "16",
                     "--scenario",     "wrapped",
                     "--memory-size",  "2000",
                     "--newest-end",   "40",
                     "--start",        "2026-01-01T00:00",
                     "--acquisitions", "10",
                     "--run",          "2026-01-02T00:00,5",
                     "--wave1",        "ramp:100:50:10",
                     "--drop-at",      "2,5",
                     "--corrupt",      "0.25",
                     "--silent-after", "9",
                     "--framing",      "plain",
                     "--slot",         "3",
                     "--word",         "15=40000",
                     "--word",         "0x0D=0x1400",
                     "--pace"},
                    o, erro))
        << erro;
    const Configuracao &c = o.configuracao;
    EXPECT_EQ(c.modelo, 16);
    EXPECT_EQ(c.cenario.estado, EstadoMemoria::CircularCompleta);
    EXPECT_EQ(c.cenario.tamanhoMemoria, 2000u);
    EXPECT_EQ(c.cenario.fimNovos, 40u);
    ASSERT_EQ(c.cenario.corridas.size(), 2u);
    EXPECT_EQ(c.cenario.corridas[1].aquisicoes, 5u);
    EXPECT_EQ(c.cenario.corridas[1].inicio - c.cenario.corridas[0].inicio, 86400u);
    EXPECT_EQ(c.cenario.onda[0].forma, Forma::Rampa);
    EXPECT_EQ(c.cenario.onda[0].periodo, 10);
    EXPECT_EQ(c.falhas.descartar.mensagens, (std::vector<uint32_t>{2, 5}));
    EXPECT_EQ(c.falhas.corromper.probabilidade, 0.25);
    EXPECT_EQ(c.falhas.silenciarApos, 9);
    EXPECT_EQ(c.enquadramento, Enquadramento::Simples);
    EXPECT_EQ(c.slot, 3);
    // Positions and values may be decimal or hexadecimal, so 0x0D is word 13, and the pairs keep
    // the order in which they were given.
    EXPECT_EQ(c.palavrasDefinidas, (std::vector<std::pair<uint8_t, uint16_t>>{{15, 40000}, {13, 0x1400}}));
    EXPECT_TRUE(c.ritmar);
}

// Several rows sit just past a limit: slots end at 5, configuration words at 63 and a word's value
// at 65535. The texts are searched for within the message, so a row may give just its beginning.
TEST(Options, ErrorsGiveAClearMessage)
{
    struct Caso {
        std::vector<const char *> args;
        const char *trecho;
    };
    const Caso casos[] = {{{"--bogus"}, "unknown option --bogus"},
                          {{"--model"}, "--model needs a value"},
                          {{"--slot", "6"}, "invalid value for --slot: 6"},
                          {{"--memory-size", "70000"}, "invalid value for --memory-size"},
                          {{"--wave2", "square"}, "invalid value for --wave2"},
                          {{"--name", "a/b"}, "invalid value for --name"},
                          {{"--word", "15"}, "invalid value for --word: 15"},
                          {{"--word", "2=7"}, "invalid value for --word"}, // the identity stays
                          {{"--word", "64=1"}, "invalid value for --word"},
                          {{"--word", "15=65536"}, "invalid value for --word"}};
    for (const Caso &c : casos) {
        OpcoesPrograma o;
        std::string erro;
        EXPECT_FALSE(ler(c.args, o, erro)) << c.trecho;
        EXPECT_NE(erro.find(c.trecho), std::string::npos) << erro;
    }
}

} // namespace
