// The family profiles answer what each model's tables say.
#include "app/logger/perfis/Perfil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace {

// Holds the model profiles to expected values written out by hand. Two tables drive the first
// tests: kModelos gives memory, intervals, start modes and firmware thresholds, and kCalibracao
// gives calibration words. Each row goes from a model code through PerfilDoModelo to its profile,
// then to the model's entry, a firmware's features or a calibration pair. The last two tests walk
// Perfis() instead, checking that the profiles agree with themselves and that kModelos has as many
// rows as there are models, so a new model needs a row here as well.
struct CasoModelo {
    uint8_t modelo;
    Familia familia;
    uint32_t memoria;
    int capacidadePorCanal; // every channel on
    int minimo, minimoMedia;
    std::vector<int> inicios; // start modes offered
    uint16_t versaoBotao;     // the start button from this firmware
    uint16_t versaoRepeticao; // daily repetition from this firmware (0xFFFF never)
};

const CasoModelo kModelos[] = {
    {ModeloTeskoT, Familia::Tesko, 8192, 8189, 1, 10, {0, 1, 2, 4, 8}, 103, 103},
    {ModeloDorvane, Familia::Pulso, 16384, 16381, 0, 0, {1, 8}, 0, 0xFFFF},
    {ModeloZaror, Familia::Pulso, 16384, 16381, 0, 0, {1, 8}, 0, 0xFFFF},
    {ModeloTeskoRHT, Familia::TeskoRH, 16384, 8190, 5, 50, {0, 1, 2, 4, 8}, 0, 0},
    {ModeloMarloDA, Familia::Pulso2Canais, 65536, 32766, 1, 10, {0, 1, 2, 8}, 0, 0},
    {ModeloMarloAA, Familia::MarloAA, 65536, 32766, 1, 10, {0, 1, 2, 8, 18}, 0, 0},
    {ModeloMarloRHT, Familia::MarloRHT, 32768, 16382, 1, 10, {0, 1, 2, 4, 8}, 0, 0},
    {ModeloBrisel, Familia::Brisel, 8192, 8189, 1, 10, {0, 1, 2, 4, 8}, 103, 103},
    {ModeloMarloRHTLCD, Familia::MarloRHT_LCD, 65536, 32766, 1, 10, {0, 1, 2, 4, 8}, 0, 0},
};

TEST(Perfis, EachModelHasItsFamilyCapacityIntervalsAndStartModes)
{
    for (const CasoModelo &k : kModelos) {
        SCOPED_TRACE(int(k.modelo));
        const Perfil *p = PerfilDoModelo(k.modelo);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->familia, k.familia);
        const ModeloPerfil *m = p->Modelo(k.modelo);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->memoriaNominal, k.memoria);
        // The division truncates: with two channels 16384 gives 16381 / 2 = 8190, while with one
        // channel 8192 gives 8189.
        EXPECT_EQ(int(m->memoriaNominal - 3) / p->canais, k.capacidadePorCanal);
        EXPECT_EQ(p->intervaloMinimo, k.minimo);
        EXPECT_EQ(p->intervaloMinimoMedia, k.minimoMedia);
        // These are all the modes found in the kModelos lists, so a mode offered by mistake fails
        // just as a missing one does.
        for (int modo : {0, 1, 2, 4, 8, 18}) {
            const bool oferecido = std::find(k.inicios.begin(), k.inicios.end(), modo) != k.inicios.end();
            EXPECT_EQ(p->OfereceInicio(modo), oferecido) << modo;
        }
        // The button threshold counts only where mode 2 is offered; the two Pulso rows hold a 0
        // there that is not checked.
        if (p->OfereceInicio(2)) {
            EXPECT_TRUE(p->Firmware(k.versaoBotao).botaoInicio);
            // Both sides of the threshold are checked: with 103, firmware 103 has the button and
            // 102 does not. A threshold of 0 has no earlier version to ask about.
            if (k.versaoBotao > 0)
                EXPECT_FALSE(p->Firmware(k.versaoBotao - 1).botaoInicio);
        }
        if (k.versaoRepeticao == 0xFFFF) {
            EXPECT_FALSE(p->RepeticaoDiaria());
        } else {
            EXPECT_TRUE(p->Firmware(k.versaoRepeticao).repeticaoDiaria);
            if (k.versaoRepeticao > 0)
                EXPECT_FALSE(p->Firmware(k.versaoRepeticao - 1).repeticaoDiaria);
        }
    }
}

TEST(Perfis, UnknownCodesHaveNoProfileAndModel16sRamFormGoesOn)
{
    for (uint8_t codigo : {8, 9, 15, 17, 40})
        EXPECT_EQ(PerfilDoModelo(codigo), nullptr) << int(codigo);
    // A RAM form is answered even for codes without a profile: 9 is not read by word, while 40 is,
    // like ModeloMarloRHTLCD.
    EXPECT_FALSE(FormaRamDoModelo(9).porPalavra);
    EXPECT_TRUE(FormaRamDoModelo(ModeloMarloRHTLCD).porPalavra);
    EXPECT_TRUE(FormaRamDoModelo(40).porPalavra);
    EXPECT_EQ(FormaRamDoModelo(ModeloMarloRHTLCD).leituras, 0);
    EXPECT_EQ(FormaRamDoModelo(ModeloMarloRHT).leituras, 168);
}

// Calibration words: the offset word of the pair of an input on a channel, and whether a
// gain word follows; 0 for no pair.
struct CasoCalibracao {
    uint8_t modelo;
    int canal, entrada;
    int palavra;
    bool ganho, juntaFria;
};

// The ModeloMarloAA rows sit on the edges of its input ranges: on channel 1, inputs 0 and 7 share
// word 17 with juntaFria, 8 moves to 56, 9 and 10 share 52, 11 returns to 17 without juntaFria,
// and 13 has no pair.
const CasoCalibracao kCalibracao[] = {
    {ModeloTeskoT, 1, 0, 17, false, false},   {ModeloTeskoT, 2, 0, 0, false, false},
    {ModeloBrisel, 1, 0, 17, false, false},   {ModeloTeskoRHT, 2, 0, 37, false, false},
    {ModeloMarloRHT, 1, 0, 17, false, false}, {ModeloMarloRHTLCD, 2, 0, 37, false, false},
    {ModeloMarloDA, 1, 0, 0, false, false},   {ModeloMarloDA, 2, 0, 37, true, false},
    {ModeloMarloDA, 2, 1, 52, true, false},   {ModeloMarloDA, 2, 2, 54, true, false},
    {ModeloMarloDA, 2, 3, 56, true, false},   {ModeloMarloDA, 2, 4, 0, false, false},
    {ModeloMarloAA, 1, 0, 17, true, true},    {ModeloMarloAA, 1, 7, 17, true, true},
    {ModeloMarloAA, 1, 8, 56, true, false},   {ModeloMarloAA, 1, 9, 52, true, false},
    {ModeloMarloAA, 1, 10, 52, true, false},  {ModeloMarloAA, 1, 11, 17, true, false},
    {ModeloMarloAA, 1, 12, 54, true, false},  {ModeloMarloAA, 1, 13, 0, false, false},
    {ModeloMarloAA, 2, 3, 37, true, true},    {ModeloMarloAA, 2, 8, 62, true, false},
    {ModeloMarloAA, 2, 9, 58, true, false},   {ModeloMarloAA, 2, 11, 37, true, false},
    {ModeloMarloAA, 2, 12, 60, true, false},  {ModeloDorvane, 1, 0, 0, false, false},
};

TEST(Perfis, CalibrationPairsSitInTheirWords)
{
    for (const CasoCalibracao &k : kCalibracao) {
        SCOPED_TRACE(testing::Message() << int(k.modelo) << " canal " << k.canal << " entrada " << k.entrada);
        const ParPerfil *par = PerfilDoModelo(k.modelo)->Par(k.canal, k.entrada);
        // A row with word 0 expects no pair at all, so its two flags are not looked at.
        if (k.palavra == 0) {
            EXPECT_EQ(par, nullptr);
            continue;
        }
        ASSERT_NE(par, nullptr);
        EXPECT_EQ(par->palavra, k.palavra);
        EXPECT_EQ(par->ganho != nullptr, k.ganho);
        EXPECT_EQ(par->juntaFria, k.juntaFria);
    }
}

// The calibration dialog lists, per channel, items of the model's input names (index =
// input code): each item it lists must have its pair, with gain words exactly when the
// dialog edits gains, and a channel it leaves out must have none.
TEST(Perfis, CalibrationListsMatchThePairs)
{
    for (const Perfil *p : Perfis()) {
        if (p->calibracao.empty())
            continue;
        // The highest input code over all the profile's channels, which stands for the end of an
        // open list below.
        int ultimoCodigo = 0;
        for (const CanalPerfil &c : p->canal)
            for (const EntradaPerfil &e : c.entradas)
                ultimoCodigo = std::max<int>(ultimoCodigo, e.codigo);
        for (int canal = 1; canal <= 2; ++canal) {
            SCOPED_TRACE(testing::Message() << p->nome << " canal " << canal);
            const ListaCalibracao &lista = p->listaCalibracao[canal - 1];
            if (lista.de == 0) {
                EXPECT_EQ(p->Par(canal, 0), nullptr);
                continue;
            }
            // A negative end means the list runs to the last input code.
            const int ate = lista.ate < 0 ? ultimoCodigo : lista.ate;
            ASSERT_LE(ate, ultimoCodigo);
            // Both ends are included, and pairs are then asked for by position from 0, not by
            // input code: a list from 1 to 4 has 4 items, asked for as 0 to 3.
            const int itens = ate - lista.de + 1;
            ASSERT_GT(itens, 0);
            for (int i = 0; i < itens; ++i) {
                const ParPerfil *par = p->Par(canal, i);
                ASSERT_NE(par, nullptr) << i;
                EXPECT_EQ(par->ganho != nullptr, p->calibracaoGanho) << i;
            }
            // One position past the list may have no pair or fall back to the very pair of item 0,
            // compared by address. Any other pair would be one the dialog never shows.
            const ParPerfil *alem = p->Par(canal, itens);
            EXPECT_TRUE(alem == nullptr || alem == p->Par(canal, 0)) << "a pair past the list";
        }
    }
}

TEST(Perfis, EveryModelCodeBelongsToOneFamily)
{
    int modelos = 0;
    for (const Perfil *p : Perfis())
        for (const ModeloPerfil &m : p->modelos) {
            ++modelos;
            // Compared by address: if two profiles listed the same code, the lookup could return
            // only one of them and the other would fail here.
            EXPECT_EQ(PerfilDoModelo(m.codigo), p) << int(m.codigo);
            EXPECT_EQ(&PerfilDaFamilia(p->familia), p);
        }
    EXPECT_EQ(modelos, int(std::size(kModelos)));
}

} // namespace
