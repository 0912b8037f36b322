/*
 * Keeps the formula chosen for the next downloads and decides what a finished download does with
 * formulas. Carrega fills the session from the settings and takes the names from the library's
 * catalogue when it can. EscolheFormulaDescarga only reads the session and returns a plan: a
 * fitted record to apply, a warning, or neither.
 */
#include "app/formula/FormulasPrograma.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "formula/CampoTexto.h"
#include "app/formula/CalculoFormula.h"
#include "app/formula/FormulaIni.h"
#include "app/formula/RegrasFormula.h"

#include <cstring>

bool SessaoFormulas::Carrega()
{
    RegistroFormula &f = formulaColetas_;
    // Cleared first, so a formula from an earlier load does not remain when this one stops early.
    f = RegistroFormula{};
    f.Canal = 1;
    f.Destino = DestinoProximasColetas;
    f.OrigemGrafico = -1;
    const int indice = cfg::LeInteiro(ArquivoIniPrograma(), cfg::FormulaProximas, 0);
    indiceColetas_ = 0;
    // A saved 0 means no formula and counts as success; a negative index or one above the
    // catalogue's last is a failure.
    if (indice <= 0 || indice > FORMULA_ULTIMO_INDICE)
        return indice == 0;
    const ArquivoIni ini = ArquivoIniPrograma();
    if (!LeFormulaIni(indice, f))
        return false;
    f.Destino = DestinoProximasColetas;
    // The section keeps no description; the name is asked at every download, in the
    // interface's language when the catalogue can say it.
    CopiaTexto(f.NomeFormula, ini.LeTexto(SecaoFormula(indice, f), cfg::FormulaNome.chave, ""));
    // The catalogue is optional: without it, or when it is shorter than the index, the name read
    // from the settings stays.
    if (const auto catalogo = CarregaCatalogo(); catalogo && size_t(indice) < catalogo->size()) {
        std::memcpy(f.NomeFormula, (*catalogo)[size_t(indice)].NomeFormula, FORMULA_TAMANHO_TEXTO);
        std::memcpy(f.DescricaoFormula, (*catalogo)[size_t(indice)].DescricaoFormula, FORMULA_TAMANHO_TEXTO);
    }
    // Set last, so every early return leaves the index at 0.
    indiceColetas_ = static_cast<uint8_t>(indice);
    return true;
}

FormulaDescarga EscolheFormulaDescarga(const SessaoFormulas &sessao, uint8_t formulaCanal1,
                                       uint8_t formulaCanal2, uint8_t canaisPresentes, const COLETA &coleta,
                                       const std::function<bool(const RegistroFormula &)> &confirma,
                                       const LeituraSecao &leSecao)
{
    FormulaDescarga d;
    int indice = 0;
    uint8_t destino = 0;
    // A formula in the logger goes first, and then `confirma` is not asked. With both channels
    // set, channel 1's is used.
    if (formulaCanal1 != 0 || formulaCanal2 != 0) {
        indice = formulaCanal1 != 0 ? formulaCanal1 : formulaCanal2;
        destino = DestinoRegistrador;
    } else if (sessao.IndiceColetas() != 0 && confirma && confirma(sessao.FormulaColetas())) {
        indice = sessao.FormulaColetas().IndiceFormula;
        destino = DestinoProximasColetas;
    }
    // No formula chosen, or a logger index above the catalogue's last, ends with neither a
    // document nor a warning.
    if (indice == 0 || indice > FORMULA_ULTIMO_INDICE)
        return d;
    RegistroFormula r = sessao.FormulaNovoGrafico();
    // Set before the reading because it selects the section, and again after it because `leSecao`
    // receives the whole record to change.
    r.Destino = destino;
    if (!leSecao || !leSecao(indice, r)) {
        d.aviso = T14::FormulaSemCoeficientes;
        return d;
    }
    r.Destino = destino;
    // The logger's own word says which channel its formula is on.
    if (destino == DestinoRegistrador)
        r.Canal = formulaCanal1 != 0 ? 1 : 2;
    CopiaTexto(r.TituloGrafico, coleta.Titulo);
    r.QuantidadeLeituras = coleta.Leituras ? static_cast<int32_t>(coleta.Leituras->size()) : 0;
    r.PrimeiraLeitura = 0;
    r.InstanteInicial = coleta.Leituras && !coleta.Leituras->empty() ? coleta.Leituras->front().DataHora : 0;
    r.OrigemGrafico = -1;
    r.CanaisDisponiveis = canaisPresentes;
    d.registro = r;
    // 3 means both channels; otherwise the value must equal the formula's channel number. Channel
    // 1 alone with a formula on channel 2 gives the warning, with the record still filled in.
    if (canaisPresentes == 3 || canaisPresentes == r.Canal)
        d.aplica = true;
    else
        d.aviso = T14::FormulaCanalInexistente;
    return d;
}
