// The ten commands as a host sends them, through the pseudo-terminal.
#include "tests/support/SimuladorTeste.h"

using namespace mirelo::sim;
using teste::Bytes;

namespace {

// Starts the simulator, sends it commands as a host would and checks both the answer bytes and the
// simulator's own state. A test builds a Configuracao, starts it with iniciar, sends with comando
// and decodes with palavras or teste::palavra. Answer data starts at byte 5 and 2 bytes follow it,
// so an answer without data has 7 bytes and one with n words has 7 + 2n. Tests that loop over
// cases drop sim at the end of each pass, before the next one starts another.
constexpr uint32_t kInicio = 0x30000000;

struct Commands : teste::ComSimulador {};

// Builds a memory of 4096 positions holding one run that starts at kInicio. With one channel a run
// takes two positions for its time mark and one per acquisition, so 98 acquisitions fill 100
// positions and 598 fill 600.
Cenario cenarioCom(uint32_t aquisicoes, EstadoMemoria estado = EstadoMemoria::Normal, int canais = 1)
{
    Cenario c;
    c.tamanhoMemoria = 4096;
    c.canais = canais;
    c.estado = estado;
    c.corridas = {{kInicio, aquisicoes}};
    c.fimNovos = 100;
    return c;
}

TEST_F(Commands, InternalMemoryWriteReadsBack)
{
    iniciar(teste::configuracaoTeste("escrita"));
    // Words 23..25 (title) written, high byte first.
    const Bytes r = comando('Q', {0, 23, 3, 'A', 'B', 'C', 'D', 0xC0, 0x7D});
    ASSERT_EQ(r.size(), 7u);
    ASSERT_TRUE(teste::verificacaoBoa(r, true));
    EXPECT_EQ(r[4], 'Q');
    const Bytes l = comando('P', {0, 23, 3});
    EXPECT_EQ(palavras(l), (std::vector<uint16_t>{0x4142, 0x4344, 0xC07D}));
    EXPECT_EQ(sim->palavrasConfiguracao()[25], 0xC07D);
    // Only the write is counted; the read before this line leaves the counter alone.
    EXPECT_EQ(sim->contadores().escritas, 1u);
    // A length that does not match the word count is not a command.
    EXPECT_TRUE(comando('Q', {0, 23, 2, 'A', 'B'}, true, 150).empty());
    // A count of 0 is the maximum: sixteen words.
    Bytes dezesseis = {0, 32, 0};
    for (int i = 0; i < 16; ++i)
        dezesseis.insert(dezesseis.end(), {0x12, static_cast<uint8_t>(i)});
    ASSERT_EQ(comando('Q', dezesseis).size(), 7u);
    // The last of the sixteen words lands at 32 + 15 = 47, with high byte 0x12 and low byte 15.
    EXPECT_EQ(sim->palavrasConfiguracao()[47], 0x120F);
}

TEST_F(Commands, WordsSetOverTheDefaultRecordKeepItInLineWithTheMemory)
{
    Configuracao c = teste::configuracaoTeste("palavras", 1);
    c.cenario = cenarioCom(10);
    c.cenario.intervalo = 300;
    // Pairs of word number and value. Words 15 and 13 must take the given values, while the 7 for
    // word 2 must be ignored.
    c.palavrasDefinidas = {{15, 40000}, {13, 0x1400}, {2, 7}};
    iniciar(c);
    const auto w = palavras(comando('P', {0, 0, 16}));
    ASSERT_EQ(w.size(), 16u);
    EXPECT_EQ(w[15], 40000);
    EXPECT_EQ(w[13], 0x1400);
    EXPECT_EQ(w[2], 0x00A1); // the identity is the logger's own
    EXPECT_EQ(w[6], 300);    // the default record still follows the memory
    // The start time is split over two words, the high half in word 4.
    EXPECT_EQ(uint32_t(w[4]) << 16 | w[5], kInicio);
}

TEST_F(Commands, StatusBitsOfWord14ComeFromTheLogger)
{
    Configuracao c = teste::configuracaoTeste("estado");
    c.cenario = cenarioCom(10, EstadoMemoria::Cheia);
    iniciar(c);
    // Writes 0x0510 and reads back 0x0511: bit 0 is set by the logger because its memory is full,
    // whatever the host wrote.
    comando('Q', {0, 14, 1, 0x05, 0x10}); // external signal 5, calibration bit, no status bits
    EXPECT_EQ(palavras(comando('P', {0, 14, 1})), (std::vector<uint16_t>{0x0511}));
}

TEST_F(Commands, StatusCarriesTheFirstWordsByUse)
{
    struct Caso {
        uint32_t aquisicoes;
        EstadoMemoria estado;
        size_t bytes;
        uint16_t estadoBits;
    };
    // The size is 11 + 2 bytes per memory word: 7 bytes around the data, 2 for the status and 2
    // for the position count. So 100 words give 211 and the limit of 250 gives 511. A full or
    // wrapped memory sends 250 words even though the scenario asks for only 10 acquisitions.
    const Caso casos[] = {
        {98, EstadoMemoria::Normal, 211, 0},          // 100 positions: all of them
        {598, EstadoMemoria::Normal, 511, 0},         // 600 positions: the first 250
        {10, EstadoMemoria::Cheia, 511, 1},           // full: the first 250
        {10, EstadoMemoria::CircularCompleta, 511, 2} // wrapped: the first 250
    };
    for (const Caso &k : casos) {
        Configuracao c = teste::configuracaoTeste("status");
        c.cenario = cenarioCom(k.aquisicoes, k.estado);
        iniciar(c);
        const Bytes r = comando('I', {0, 0, 0});
        ASSERT_EQ(r.size(), k.bytes) << k.aquisicoes;
        EXPECT_TRUE(teste::verificacaoBoa(r, true));
        EXPECT_EQ(teste::palavra(r, 5) & 7, k.estadoBits);
        // The count is the real number of written positions, even when fewer words than that are
        // sent.
        EXPECT_EQ(teste::palavra(r, 7), sim->posicoesEscritas());
        const std::vector<uint16_t> memoria = sim->memoriaDados();
        const std::vector<uint16_t> w = palavras(r, 9);
        EXPECT_EQ(w, std::vector<uint16_t>(memoria.begin(), memoria.begin() + w.size()));
        sim.reset();
    }
}

TEST_F(Commands, ExternalMemoryReadInBlocksOf250)
{
    Configuracao c = teste::configuracaoTeste("externa");
    c.cenario = cenarioCom(598);
    iniciar(c);
    const std::vector<uint16_t> memoria = sim->memoriaDados();
    // The first two bytes are the word address, high byte first, and the third is the count: this
    // asks for words 250 to 499.
    const Bytes r = comando('J', {0, 250, 250});
    ASSERT_EQ(r.size(), 7u + 500u);
    EXPECT_EQ(palavras(r), std::vector<uint16_t>(memoria.begin() + 250, memoria.begin() + 500));
    // 0x01F4 is 500, so the 100 words end exactly at the last of the 600 written positions.
    const Bytes r2 = comando('J', {0x01, 0xF4, 100}); // word 500
    EXPECT_EQ(palavras(r2), std::vector<uint16_t>(memoria.begin() + 500, memoria.begin() + 600));
    EXPECT_EQ(comando('J', {0, 0, 0}).size(), 7u + 500u); // 0 is the maximum
}

TEST_F(Commands, ClockInRamReadAndSet)
{
    struct Caso {
        uint8_t modelo;
        uint8_t alto;
        uint8_t baixo;
        uint8_t passo;
    };
    // Each model keeps the clock at its own addresses. On model 6 the halves are two addresses
    // apart, yet one read of two words from the high address returns both.
    for (const Caso &k : {Caso{6, 160, 162, 2}, Caso{16, 5, 6, 1}}) {
        iniciar(teste::configuracaoTeste("relogio", k.modelo));
        const Bytes r = comando('R', {0, k.alto, 2});
        ASSERT_EQ(r.size(), 7u + 4u);
        const uint32_t lido = static_cast<uint32_t>(teste::palavra(r, 5)) << 16 | teste::palavra(r, 7);
        // The clock runs while the test does, so the value is checked against a range of a few
        // seconds rather than for equality.
        EXPECT_GE(lido, 0x1E000000u);
        EXPECT_LE(lido, 0x1E000000u + 5);
        // The clock is set in two writes, high half first; only after the second does it read
        // 0x12345678.
        ASSERT_EQ(comando('S', {0, k.alto, 1, 0x12, 0x34}).size(), 7u);
        ASSERT_EQ(comando('S', {0, k.baixo, 1, 0x56, 0x78}).size(), 7u);
        EXPECT_GE(sim->relogio(), 0x12345678u);
        EXPECT_LE(sim->relogio(), 0x12345678u + 2);
        sim.reset();
    }
}

TEST_F(Commands, SizeAndWrittenPositionsInRam)
{
    struct Caso {
        uint8_t modelo;
        uint8_t tamanho;
        uint8_t escritas;
    };
    // Models 6 and 0 share their addresses; model 16 has its own.
    for (const Caso &k : {Caso{6, 190, 175}, Caso{0, 190, 175}, Caso{16, 1, 3}}) {
        Configuracao c = teste::configuracaoTeste("ram", k.modelo);
        c.cenario = cenarioCom(98);
        iniciar(c);
        // The size word holds the last position, 4096 - 1, whereas the written word is a plain
        // count: 98 acquisitions and the 2 words of the mark.
        EXPECT_EQ(palavras(comando('R', {0, k.tamanho, 1})), (std::vector<uint16_t>{4095}));
        EXPECT_EQ(palavras(comando('R', {0, k.escritas, 1})), (std::vector<uint16_t>{100}));
        sim.reset();
    }
}

TEST_F(Commands, Model16HasAStatusWordInRam)
{
    Configuracao c = teste::configuracaoTeste("estado16", 16);
    c.cenario = cenarioCom(10, EstadoMemoria::CircularCompleta);
    iniciar(c);
    // Reads addresses 3 and 4 together; the first is the written count, so the status is w[1].
    const std::vector<uint16_t> w = palavras(comando('R', {0, 3, 2}));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1] & 0x14, 0x10); // wrapped, not full
}

TEST_F(Commands, LiveCountsChangeWithTime)
{
    iniciar(teste::configuracaoTeste("aovivo"));
    const std::vector<uint16_t> antes = palavras(comando('R', {0, 168, 2}));
    // Setting the clock moves the readings on at once, with no waiting. Both words have to change,
    // not just one.
    sim->acertarRelogio(0x1E000000 + 6 * 3600); // a quarter of the daily cycle later
    const std::vector<uint16_t> depois = palavras(comando('R', {0, 168, 2}));
    ASSERT_EQ(antes.size(), 2u);
    ASSERT_EQ(depois.size(), 2u);
    EXPECT_NE(antes[0], depois[0]);
    EXPECT_NE(antes[1], depois[1]);
}

TEST_F(Commands, StopAndActivateThroughRamBits)
{
    struct Caso {
        uint8_t modelo;
        Bytes parar;
        Bytes ativar;
    };
    // The bits differ by model: 6 and 3 activate with the same bytes but stop with different ones,
    // and 16 uses its own for both.
    const Caso casos[] = {
        {6, {100, 2, 1, 0, 1}, {173, 8, 1, 0, 1}},
        {16, {7, 2, 1, 0, 1}, {7, 4, 1, 0, 1}},
        {3, {172, 32, 1, 0, 1}, {173, 8, 1, 0, 1}},
    };
    for (const Caso &k : casos) {
        Configuracao c = teste::configuracaoTeste("bits", k.modelo);
        c.cenario = cenarioCom(98);
        iniciar(c);
        EXPECT_TRUE(sim->registrando());
        ASSERT_EQ(comando('B', k.parar).size(), 7u);
        EXPECT_FALSE(sim->registrando()) << int(k.modelo);
        EXPECT_EQ(sim->posicoesEscritas(), 100); // stopping keeps the data
        // The default record starts at once: the memory is erased and a new run begins now.
        ASSERT_EQ(comando('B', k.ativar).size(), 7u);
        EXPECT_TRUE(sim->registrando()) << int(k.modelo);
        const std::vector<uint16_t> m = sim->memoriaDados();
        // The top two bits of the first word are masked off and the other 30 hold the time. The
        // old run's mark would give 0x30000000, well outside the range below, so passing proves
        // that the mark is new.
        const uint32_t marca = static_cast<uint32_t>(m[0] & 0x3FFF) << 16 | m[1];
        EXPECT_GE(marca, 0x1E000000u);
        EXPECT_LE(marca, 0x1E000000u + 5);
        // Positions 0 and 1 hold the mark and 2 the first acquisition, so 3 must still be erased;
        // the 100 old positions would have left data there.
        EXPECT_EQ(m[3], 0xFFFF);
        EXPECT_EQ(sim->palavraEstado() & 3, 0);
        sim.reset();
    }
}

TEST_F(Commands, PlainModeExchangesMessagesWithoutMarkers)
{
    Configuracao c = teste::configuracaoTeste("simples");
    c.enquadramento = Enquadramento::Simples;
    iniciar(c);
    // The false asks for an exchange without markers; the answer keeps the same length and the
    // same data offsets.
    const Bytes r = comando('P', {0, 0, 2}, false);
    ASSERT_EQ(r.size(), 7u + 4u);
    EXPECT_TRUE(teste::verificacaoBoa(r, false));
    // Byte 7 starts the second word read, word 1, whose top six bits hold the model number.
    EXPECT_EQ(teste::palavra(r, 7) >> 10, 6);
    EXPECT_EQ(sim->quadrosRecebidos().back().enquadrado, false);
}

TEST_F(Commands, ProbeAndUnknownCommand)
{
    iniciar(teste::configuracaoTeste("sondagem"));
    EXPECT_EQ(comando('E', {0, 0, 0}).size(), 7u);
    // An unknown letter is met with silence, not with an error answer.
    EXPECT_TRUE(comando('Z', {0, 0, 0}, true, 150).empty());
}

TEST_F(Commands, PacingAtLineSpeedDeliversTheWholeAnswer)
{
    Configuracao c = teste::configuracaoTeste("ritmo");
    c.cenario = cenarioCom(598);
    c.ritmar = true;
    iniciar(c);
    // The longer wait leaves room for pacing: at 9600 baud and ten bits a byte, 507 bytes take
    // about half a second.
    const Bytes r = comando('J', {0, 0, 250}, true, 2000);
    ASSERT_EQ(r.size(), 7u + 500u);
    EXPECT_TRUE(teste::verificacaoBoa(r, true));
}

} // namespace
