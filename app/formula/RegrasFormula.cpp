/*
 * Translates between a formula record and the texts, flags and settings keys that stand for it,
 * without touching a widget. EstadoJanela builds the view of a record, with CanalEfetivo picking
 * the channel and TextoReal writing the coefficients. On the way back, the typed texts go through
 * VerificaParametros first and then AplicaEntrada, which converts them without checking again. The
 * functions share no state; the decimal separator is passed in so that reading and writing agree
 * on it.
 */
#include "app/formula/RegrasFormula.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/Auxiliares.h"
#include "formula/CampoTexto.h"
#include "formula/NumeroTexto.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

bool EhNumero(const std::string &texto, char separador)
{
    double v;
    return ConverteReal(texto, separador, v);
}

// The outcome of the conversion is not reported, so AplicaEntrada counts on VerificaParametros
// having accepted the same text with the same separator.
double Numero(const std::string &texto, char separador)
{
    double v = 0;
    ConverteReal(texto, separador, v);
    return v;
}

} // namespace

std::string TextoCampo(const char (&campo)[FORMULA_TAMANHO_TEXTO])
{
    // strnlen stops at the field's size, so a text that fills the field to its last byte, with no
    // NUL, is read whole and not beyond it.
    return std::string(campo, strnlen(campo, sizeof campo));
}

EstadoDestinos DestinosPorDestino(uint8_t destino, bool graficoAberto)
{
    EstadoDestinos e;
    switch (destino) {
    case DestinoGraficoAtual:
        e.coletaAtualHabilitado = true;
        e.proximasHabilitado = e.proximasMarcado = true;
        break;
    case DestinoProximasColetas:
        e.coletaAtualHabilitado = graficoAberto;
        e.proximasHabilitado = e.proximasMarcado = true;
        break;
    case DestinoRegistrador:
        e.registradorHabilitado = e.registradorMarcado = true;
        break;
    // An unknown target leaves the three buttons disabled and unchecked.
    default:
        break;
    }
    return e;
}

bool CanalDisponivel(uint8_t canaisDisponiveis, int canal)
{
    return canal == 1 ? canaisDisponiveis == 1 || canaisDisponiveis == 3
                      : canal == 2 && (canaisDisponiveis == 2 || canaisDisponiveis == 3);
}

int CanalEfetivo(const RegistroFormula &registro)
{
    const int proprio = registro.Canal == 2 ? 2 : 1;
    if (CanalDisponivel(registro.CanaisDisponiveis, proprio))
        return proprio;
    // 3 - proprio swaps 1 and 2. A record on channel 2 with CanaisDisponiveis 1 gives outro = 1,
    // which exists, so 1 is returned. When neither exists the own channel comes back, so the
    // result is 1 or 2 in every case.
    const int outro = 3 - proprio;
    return CanalDisponivel(registro.CanaisDisponiveis, outro) ? outro : proprio;
}

std::string TextoReal(double valor, int casas, char separador)
{
    // In fixed notation the largest double has 309 digits before the point. With a sign, the point
    // and at most 30 decimals that makes 341 characters, so the buffer is large enough once casas
    // is clamped.
    char buf[400];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, std::clamp(casas, 0, 30));
    std::string texto = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
    // to_chars writes a point whatever the locale, so the separator can simply be exchanged: 1.5
    // with 2 places and ',' becomes "1,50".
    std::replace(texto.begin(), texto.end(), '.', separador);
    return texto;
}

TextosCoeficientes CoeficientesDoCanal(const RegistroFormula &r, int canal, char separador)
{
    if (canal == 2)
        return {TextoReal(r.ParmA2, r.Decimais2, separador), TextoReal(r.ParmB2, r.Decimais2, separador),
                TextoReal(r.ParmC2, r.Decimais2, separador), TextoReal(r.ParmD2, r.Decimais2, separador)};
    return {TextoReal(r.ParmA1, r.Decimais1, separador), TextoReal(r.ParmB1, r.Decimais1, separador),
            TextoReal(r.ParmC1, r.Decimais1, separador), TextoReal(r.ParmD1, r.Decimais1, separador)};
}

EstadoJanelaFormula EstadoJanela(const RegistroFormula &r, char separador)
{
    EstadoJanelaFormula e;
    const int indice = r.IndiceFormula;
    // Entry 0, no formula, and indices past the last one give the empty state: nothing enabled and
    // no channel marked.
    if (indice < 1 || indice > FORMULA_ULTIMO_INDICE)
        return e;
    e.titulo = true;
    e.canal1 = CanalDisponivel(r.CanaisDisponiveis, 1);
    e.canal2 = CanalDisponivel(r.CanaisDisponiveis, 2);
    if (e.canal1)
        e.tag1 = TextoCampo(r.Tag1), e.unidade1 = TextoCampo(r.Unidade1);
    if (e.canal2)
        e.tag2 = TextoCampo(r.Tag2), e.unidade2 = TextoCampo(r.Unidade2);
    // PrimeiraLeitura counts from 0 and the window from 1: a first reading of 10 with 5 readings
    // shows 11 to 15.
    e.inicio = std::to_string(static_cast<long long>(r.PrimeiraLeitura) + 1);
    e.fim = std::to_string(static_cast<long long>(r.PrimeiraLeitura) + r.QuantidadeLeituras);
    // A saved channel that the target lacks is shown on the channel it has, so the formula
    // never reads a channel that holds no readings.
    e.canalMarcado = e.canal1 || e.canal2 ? CanalEfetivo(r) : 0;
    if (indice > UltimaFormulaSemCoeficientes) {
        e.textoTitulo = TextoCampo(r.TituloGrafico);
        e.a = e.b = true;
        const TextosCoeficientes k = CoeficientesDoCanal(r, e.canalMarcado == 2 ? 2 : 1, separador);
        e.coeficientes.a = k.a;
        e.coeficientes.b = k.b;
        if (indice == FormulaPotencia) {
            e.c = e.d = true;
            e.coeficientes.c = k.c;
            e.coeficientes.d = k.d;
        }
    }
    e.descricao = TextoCampo(r.DescricaoFormula);
    return e;
}

void AjustaParametros(std::vector<RegistroFormula> &lista, const RegistroFormula &contexto,
                      const std::function<bool(int, RegistroFormula &)> &leIni)
{
    for (size_t i = 0; i < lista.size(); ++i) {
        RegistroFormula &r = lista[i];
        r.Canal = contexto.Canal;
        r.CanaisDisponiveis = contexto.CanaisDisponiveis;
        r.Decimais1 = std::max(r.Decimais1, contexto.Decimais1);
        r.Decimais2 = std::max(r.Decimais2, contexto.Decimais2);
        r.QuantidadeLeituras = contexto.QuantidadeLeituras;
        r.PrimeiraLeitura = contexto.PrimeiraLeitura;
        r.InstanteInicial = contexto.InstanteInicial;
        r.IntervaloSegundos = contexto.IntervaloSegundos;
        r.Destino = contexto.Destino;
        // Runs last, so what leIni reads for the record stands over the context values just
        // copied. The position in the list is the formula number passed on.
        if (contexto.Destino == DestinoRegistrador && leIni)
            leIni(static_cast<int>(i), r);
    }
}

ErroFormula VerificaParametros(int indice, const TextosCoeficientes &t, char separador)
{
    // Index 0 passes as a valid choice of no formula; -1, nothing selected, does not.
    if (indice < 0 || indice > FORMULA_ULTIMO_INDICE)
        return ErroFormula::SemFormula;
    if (indice <= UltimaFormulaSemCoeficientes)
        return ErroFormula::Nenhum;
    if (!EhNumero(t.a, separador))
        return ErroFormula::ParmA;
    if (!EhNumero(t.b, separador))
        return ErroFormula::ParmB;
    // c and d are typed only for the power law, and reach the computation as typed.
    if (indice == FormulaPotencia) {
        if (!EhNumero(t.c, separador))
            return ErroFormula::ParmC;
        if (!EhNumero(t.d, separador))
            return ErroFormula::ParmD;
    }
    return ErroFormula::Nenhum;
}

void AplicaEntrada(RegistroFormula &r, const EntradaFormula &entrada, const int decimaisChamador[2],
                   char separador)
{
    CopiaTexto(r.TituloGrafico, TrimDelphi(entrada.titulo));
    const int canal = entrada.canal == 2 ? 2 : 1;
    r.Canal = static_cast<uint8_t>(canal);
    const auto casas = [separador](const std::string &t) { return CasasDecimaisDoTexto(t, separador); };
    int decimais;
    if (r.IndiceFormula <= UltimaFormulaSemCoeficientes) {
        // Without coefficients there is no typed text to count places in; the result gets one more
        // than the caller's channel, so 2 becomes 3.
        decimais = decimaisChamador[canal - 1] + 1;
    } else {
        const TextosCoeficientes &k = entrada.coeficientes;
        // References to the chosen channel's fields; the other channel's coefficients stay as they
        // were.
        double &a = canal == 1 ? r.ParmA1 : r.ParmA2;
        double &b = canal == 1 ? r.ParmB1 : r.ParmB2;
        a = Numero(k.a, separador);
        b = Numero(k.b, separador);
        // The result takes the most places found among the typed coefficients. With 3 in a and 1
        // in b it is 3, and CoeficientesDoCanal then writes both with 3, losing no digit of a.
        decimais = std::max(casas(k.a), casas(k.b));
        if (r.IndiceFormula == FormulaPotencia) {
            (canal == 1 ? r.ParmC1 : r.ParmC2) = Numero(k.c, separador);
            (canal == 1 ? r.ParmD1 : r.ParmD2) = Numero(k.d, separador);
            decimais = std::max({decimais, casas(k.c), casas(k.d)});
        }
    }
    if (canal == 1) {
        CopiaTexto(r.Tag1, TrimDelphi(entrada.tag));
        CopiaTexto(r.Unidade1, TrimDelphi(entrada.unidade));
        r.Decimais1 = decimais;
    } else {
        CopiaTexto(r.Tag2, TrimDelphi(entrada.tag));
        CopiaTexto(r.Unidade2, TrimDelphi(entrada.unidade));
        r.Decimais2 = decimais;
    }
}

bool AtualizaSeccaoArquivo(ArquivoIni &arquivo, const std::string &secao, const RegistroFormula &r,
                           char separador)
{
    bool ok = arquivo.EscreveTexto(secao, cfg::FormulaTitulo.chave, TextoCampo(r.TituloGrafico));
    // The write stands on the left of && so that it runs even after an earlier one failed: the
    // remaining keys are still attempted and ok stays false.
    ok = arquivo.EscreveTexto(secao, cfg::FormulaNome.chave, TextoCampo(r.NomeFormula)) && ok;
    ok = arquivo.EscreveInteiro(secao, cfg::FormulaIndice.chave, r.IndiceFormula) && ok;
    ok = arquivo.EscreveInteiro(secao, cfg::FormulaCanal.chave, r.Canal) && ok;
    ok = arquivo.EscreveTexto(secao, cfg::FormulaTag1.chave, TextoCampo(r.Tag1)) && ok;
    ok = arquivo.EscreveTexto(secao, cfg::FormulaUnidade1.chave, TextoCampo(r.Unidade1)) && ok;
    ok = arquivo.EscreveTexto(secao, cfg::FormulaTag2.chave, TextoCampo(r.Tag2)) && ok;
    ok = arquivo.EscreveTexto(secao, cfg::FormulaUnidade2.chave, TextoCampo(r.Unidade2)) && ok;
    const bool comCoeficientes = r.IndiceFormula > UltimaFormulaSemCoeficientes;
    struct Chave {
        const char *nome;
        double valor;
        int casas;
    };
    const Chave chaves[] = {
        {cfg::FormulaParmA1.chave, r.ParmA1, r.Decimais1}, {cfg::FormulaParmB1.chave, r.ParmB1, r.Decimais1},
        {cfg::FormulaParmC1.chave, r.ParmC1, r.Decimais1}, {cfg::FormulaParmD1.chave, r.ParmD1, r.Decimais1},
        {cfg::FormulaParmA2.chave, r.ParmA2, r.Decimais2}, {cfg::FormulaParmB2.chave, r.ParmB2, r.Decimais2},
        {cfg::FormulaParmC2.chave, r.ParmC2, r.Decimais2}, {cfg::FormulaParmD2.chave, r.ParmD2, r.Decimais2}};
    // For entries without coefficients the eight keys are written as empty texts, not skipped.
    for (const Chave &c : chaves)
        ok =
            arquivo.EscreveTexto(secao, c.nome, comCoeficientes ? TextoReal(c.valor, c.casas, separador) : "")
            && ok;
    return ok;
}
