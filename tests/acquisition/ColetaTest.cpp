/*
 * Checks how the in-memory acquisition record behaves when it is put in order and copied. Swapping
 * reversed extremes depends on the channel mask and leaves a flag behind. Copies of a record point
 * to one shared list of readings, whereas a copied reading owns its mark texts.
 */
#include "app/data/Coleta.h"

#include <gtest/gtest.h>

// Bit 1 of the mask stands for channel 1 and bit 2 for channel 2, so masks 0 and 4 must swap
// nothing. Equal extremes, as 2 and 2 in the fourth case, don't count as reversed.
TEST(OrdenaMinMax, ExchangesOnlyPresentChannelsThatAreReversed)
{
    struct Caso {
        uint8_t canais;
        double min1, max1, min2, max2;
        uint8_t trocados1, trocados2;
    } casos[] = {
        {1, 5, 1, 5, 1, 1, 0}, {2, 5, 1, 5, 1, 0, 1}, {3, 5, 1, 5, 1, 1, 1},
        {3, 2, 2, 1, 3, 0, 0}, {0, 5, 1, 5, 1, 0, 0}, {4, 5, 1, 5, 1, 0, 0},
    };
    for (const auto &k : casos) {
        COLETA c;
        c.CanaisAtivos = k.canais;
        c.MinimoCanal1 = k.min1, c.MaximoCanal1 = k.max1, c.MinimoCanal2 = k.min2, c.MaximoCanal2 = k.max2;
        OrdenaMinMax(c);
        EXPECT_EQ(c.MinMaxTrocados1, k.trocados1) << int(k.canais);
        EXPECT_EQ(c.MinMaxTrocados2, k.trocados2) << int(k.canais);
        if (c.MinMaxTrocados1) {
            EXPECT_LT(c.MinimoCanal1, c.MaximoCanal1);
        }
        if (c.MinMaxTrocados2) {
            EXPECT_LT(c.MinimoCanal2, c.MaximoCanal2);
        }
    }
}

TEST(Coleta, CopiesShareTheReadingsWhichLiveUntilTheLastHolder)
{
    // A weak pointer watches the list without keeping it alive.
    std::weak_ptr<ListaLeituras> observador;
    {
        COLETA grafico;
        grafico.Leituras = std::make_shared<ListaLeituras>(3);
        observador = grafico.Leituras;
        COLETA juncao = grafico;
        (*juncao.Leituras)[1].ValorCanal1 = 7;
        EXPECT_EQ((*grafico.Leituras)[1].ValorCanal1, 7);
        grafico = COLETA{}; // the chart closes first
        ASSERT_FALSE(observador.expired());
        EXPECT_EQ((*juncao.Leituras)[1].ValorCanal1, 7);
    }
    EXPECT_TRUE(observador.expired());
}

TEST(Nodo_leitura, MarksAreOutOfLineAndCopiedDeep)
{
    Nodo_leitura a;
    EXPECT_TRUE(a.TextoMarca1().empty());
    a.DefineTextoMarca2("porta");
    Nodo_leitura b = a;
    b.DefineTextoMarca2("");
    EXPECT_EQ(a.TextoMarca2(), "porta");
    EXPECT_TRUE(b.TextoMarca2().empty());
    // A full memory of readings stays within a few megabytes.
    EXPECT_LE(sizeof(Nodo_leitura) * 65536, 4u << 20);
}
