/*
 * Checks the byte-level rules of the line against fixed values: check value, stuffing, speed mask
 * and preamble. The digits also go through the test client's own CRC, so that simulator and client
 * are held to the same numbers.
 */
#include <gtest/gtest.h>

#include "tests/support/ClienteLinha.h"
#include "tools/simulator/Protocolo.h"

using namespace mirelo::sim;

namespace {

const Bytes kDigitos{'1', '2', '3', '4', '5', '6', '7', '8', '9'};

// The two modes give complementary values: 0x906E XOR 0xFFFF = 0x6F91.
TEST(Check, ReferenceValuesOfTheDigits)
{
    EXPECT_EQ(crcMensagem(kDigitos.data(), kDigitos.size(), true), 0x906E);
    EXPECT_EQ(crcMensagem(kDigitos.data(), kDigitos.size(), false), 0x6F91);
    EXPECT_EQ(teste::crcReferencia(kDigitos, true), 0x906E);
    EXPECT_EQ(teste::crcReferencia(kDigitos, false), 0x6F91);
}

TEST(Check, DiscoveryInBothModes)
{
    Bytes d{0xFF, 0xFF, 0xFF, 0xFF, 'D', 0, 0, 0};
    Bytes enq = d, simples = d;
    anexarVerificacao(enq, true);
    anexarVerificacao(simples, false);
    EXPECT_EQ(enq, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0, 0, 0, 0xD4, 0x93}));
    EXPECT_EQ(simples, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0, 0, 0, 0x2B, 0x6C}));
    EXPECT_TRUE(verificacaoCorreta(enq, true));
    EXPECT_FALSE(verificacaoCorreta(enq, false));
    EXPECT_EQ(imagemLinha(enq, true, 0),
              (Bytes{0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0x44, 0, 0, 0, 0xD4, 0x93, 0xC1}));
    // A preamble of 4 is asked for, yet a plain message goes out unchanged.
    EXPECT_EQ(imagemLinha(simples, false, 4), simples);
}

TEST(Stuffing, EachReservedByteBecomesAPair)
{
    const Bytes m{0x01, 0xC0, 0xC1, 0x7D, 0x02};
    const Bytes cheio{0x01, 0x7D, 0xE0, 0x7D, 0xE1, 0x7D, 0x5D, 0x02};
    EXPECT_EQ(encher(m), cheio);
    EXPECT_EQ(desencher(cheio), m);
    EXPECT_EQ(desencher(Bytes{0x7D, 0xE0}), Bytes{0xC0});
    EXPECT_EQ(desencher(Bytes{0x7D, 0x5D}), Bytes{0x7D});
}

// The highest bit decides: 0x0A has 9600 and 38400 and gives 38400. Bits 0 and 6 stand for no
// speed, so 0x41 gives 0. The preamble starts at 38400.
TEST(Speed, HighestBitOfTheMaskAndPreamble)
{
    struct Caso {
        uint8_t mascara;
        uint32_t baud;
        int preambulo;
    };
    for (const Caso &c : {Caso{0x02, 9600, 0}, Caso{0x0A, 38400, 4}, Caso{0x3E, 115200, 4},
                          Caso{0x04, 19200, 0}, Caso{0x12, 57600, 4}, Caso{0x00, 0, 0}, Caso{0x41, 0, 0}}) {
        EXPECT_EQ(baudDaMascara(c.mascara), c.baud) << int(c.mascara);
        EXPECT_EQ(tamanhoPreambulo(c.baud), c.preambulo) << int(c.mascara);
    }
}

} // namespace
