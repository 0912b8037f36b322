/*
 * Reads one formula's section of the settings file into a record. The section name depends on the
 * record's Destino, so that field must be set before loading. The index and channel are checked
 * before the record is touched; then defaults are written, texts are copied, and the coefficients
 * are read for the formulas that use them, their decimal places giving the channel's decimals.
 */
#include "app/formula/FormulaIni.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "formula/CampoTexto.h"
#include "formula/NumeroTexto.h"
#include "app/data/Regional.h"
#include "app/formula/RegrasFormula.h"

#include <algorithm>

namespace {

// One PARM key: its value (the default when absent or not a number) and its decimal places
// (counted on the text even when it does not convert; an absent key has none).
struct Coeficiente {
    double valor;
    int casas;
};

Coeficiente LeCoeficiente(const ArquivoIni &arquivo, const std::string &secao, const char *chave,
                          double padrao, char separador)
{
    Coeficiente c{padrao, 0};
    // An absent key leaves at once with the default and 0 places, so a default never adds decimals
    // to the result.
    if (!arquivo.ExisteChave(secao, chave))
        return c;
    const std::string texto = arquivo.LeTexto(secao, chave, "");
    ConverteReal(texto, separador, c.valor);
    // With a comma as separator, "2,75" gives the value 2.75 and 2 places.
    c.casas = CasasDecimaisDoTexto(texto, separador);
    return c;
}

// The setting names of one channel's coefficients. They are filled by position, so the order A, B,
// C, D matters.
struct Canal {
    const char *a, *b, *c, *d;
};

// Reads one channel's four coefficients and returns the largest count of decimals.
int LeCanal(const ArquivoIni &arquivo, const std::string &secao, const Canal &chaves, bool potencia,
            char separador, double &a, double &b, double &c, double &d)
{
    // B and C start at 1 for the power formula and at 0 for the others; A and D start at 1 in both
    // cases.
    const double padraoBC = potencia ? 1 : 0;
    const Coeficiente ka = LeCoeficiente(arquivo, secao, chaves.a, 1, separador);
    const Coeficiente kb = LeCoeficiente(arquivo, secao, chaves.b, padraoBC, separador);
    const Coeficiente kc = LeCoeficiente(arquivo, secao, chaves.c, padraoBC, separador);
    const Coeficiente kd = LeCoeficiente(arquivo, secao, chaves.d, 1, separador);
    a = ka.valor, b = kb.valor, c = kc.valor, d = kd.valor;
    // Coefficients typed as "1,5", "0,25", "0" and "1" give 2, the places of the most precise one.
    return std::max({ka.casas, kb.casas, kc.casas, kd.casas});
}

} // namespace

std::string SecaoFormula(int n, const RegistroFormula &registro)
{
    return cfg::SecaoDaFormula(n, registro.Destino == 3);
}

char SeparadorDecimalSistema()
{
    const char16_t separador = Regional().separadorDecimal.unicode();
    // Only visible ASCII fits the one-byte separator used here. A space, a control character or
    // one such as U+066B falls back to a point.
    return separador > ' ' && separador < 0x7F ? static_cast<char>(separador) : '.';
}

bool LeFormulaIni(const ArquivoIni &arquivo, int n, RegistroFormula &registro, char separadorDecimal)
{
    const std::string secao = SecaoFormula(n, registro);
    if (!arquivo.ExisteSecao(secao))
        return false;

    // A hand-edited section with an index or channel outside the catalogue would apply the
    // wrong computation or read a channel that is not there: treat it as unusable.
    const int indice = arquivo.LeInteiro(secao, cfg::FormulaIndice.chave, 0);
    const int canal = arquivo.LeInteiro(secao, cfg::FormulaCanal.chave, 1);
    // Tested as int, before the narrowing to uint8_t below, where an index of 257 would pass as 1.
    if (indice < 0 || indice > FORMULA_ULTIMO_INDICE || (canal != 1 && canal != 2))
        return false;

    // Nothing from here on returns false, which is how a refused section leaves the record
    // unchanged. Fields not assigned below, Destino and NomeFormula among them, keep the caller's
    // values.
    registro.QuantidadeLeituras = 0;
    registro.PrimeiraLeitura = 0;
    registro.InstanteInicial = 0;
    registro.IntervaloSegundos = 0;
    registro.Decimais1 = registro.Decimais2 = 0;
    // These values remain for the formulas up to UltimaFormulaSemCoeficientes, which skip the
    // block below; their decimals remain 0 as well.
    registro.ParmA1 = registro.ParmA2 = 1;
    registro.ParmB1 = registro.ParmB2 = 0;
    registro.ParmC1 = registro.ParmC2 = 0;
    registro.ParmD1 = registro.ParmD2 = 1;

    CopiaTexto(registro.TituloGrafico, arquivo.LeTexto(secao, cfg::FormulaTitulo.chave, ""));
    registro.Canal = static_cast<uint8_t>(canal);
    CopiaTexto(registro.Tag1, arquivo.LeTexto(secao, cfg::FormulaTag1.chave, ""));
    CopiaTexto(registro.Tag2, arquivo.LeTexto(secao, cfg::FormulaTag2.chave, ""));
    CopiaTexto(registro.Unidade1, arquivo.LeTexto(secao, cfg::FormulaUnidade1.chave, ""));
    CopiaTexto(registro.Unidade2, arquivo.LeTexto(secao, cfg::FormulaUnidade2.chave, ""));
    registro.IndiceFormula = static_cast<uint8_t>(indice);

    if (indice > UltimaFormulaSemCoeficientes) {
        const bool potencia = indice == FormulaPotencia;
        // LeCanal fills the four parameters through its reference arguments and returns the
        // decimals.
        registro.Decimais1 = LeCanal(arquivo, secao,
                                     {cfg::FormulaParmA1.chave, cfg::FormulaParmB1.chave,
                                      cfg::FormulaParmC1.chave, cfg::FormulaParmD1.chave},
                                     potencia, separadorDecimal, registro.ParmA1, registro.ParmB1,
                                     registro.ParmC1, registro.ParmD1);
        // Channel 2 is read even when the formula is on channel 1, so both sets of parameters
        // always come from the section.
        registro.Decimais2 = LeCanal(arquivo, secao,
                                     {cfg::FormulaParmA2.chave, cfg::FormulaParmB2.chave,
                                      cfg::FormulaParmC2.chave, cfg::FormulaParmD2.chave},
                                     potencia, separadorDecimal, registro.ParmA2, registro.ParmB2,
                                     registro.ParmC2, registro.ParmD2);
    }
    return true;
}

bool LeFormulaIni(int n, RegistroFormula &registro, char separadorDecimal)
{
    // The settings file is obtained again at each call.
    return LeFormulaIni(ArquivoIniPrograma(), n, registro, separadorDecimal);
}

bool LeFormulaIni(int n, RegistroFormula &registro)
{
    return LeFormulaIni(n, registro, SeparadorDecimalSistema());
}
