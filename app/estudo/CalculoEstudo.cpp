/*
 * Compares several loggers over one common time span and gives verdicts on range, spread and
 * recovery. CarregaColetas reads the files into a vector parallel to Estudo::Aquisicoes, and
 * CalculaEstudo needs both in that same order. It settles units first, then the common period,
 * then the time axis, and only then statistics, events and verdicts, since each stage rests on the
 * one before. A logger dropped on the way stays in its slot with Incluido false, so indices keep
 * matching. Reference loggers help to set the period and the axis but are left out of spots,
 * spread and verdicts.
 */
#include "app/estudo/CalculoEstudo.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/CanalColeta.h"
#include "app/data/LacunaLeituras.h"
#include "app/data/Cp1252Qt.h"
#include "app/output/relatorio/GraficoRelatorio.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/output/relatorio/PaginasRelatorio.h"
#include "app/textos/Textos.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stands for an instant without a reading. Comparisons with it are false, so it has to be caught
// with isnan before a minimum or maximum is taken.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFolga = 1e-9; // day counts compared with a little room for rounding

QString NomeArquivo(const AquisicaoEstudo &a)
{
    return QFileInfo(a.Caminho).fileName();
}

// CanaisAtivos works as two bits: 1 is the first channel, 2 the second and 3 both.
bool TemCanal(const COLETA &c, int canal)
{
    return canal == 1 ? (c.CanaisAtivos == 1 || c.CanaisAtivos == 3)
                      : (c.CanaisAtivos == 2 || c.CanaisAtivos == 3);
}

QString UnidadeDe(const COLETA &c, int canal)
{
    return CampoRelatorio(canal == 1 ? c.UnidadeCanal1 : c.UnidadeCanal2);
}

// Two units are one when they are the same text, or the same temperature scale ("ºC", "°C").
bool MesmaUnidade(const COLETA &a, const COLETA &b, int canal)
{
    const std::string &ua = canal == 1 ? a.UnidadeCanal1 : a.UnidadeCanal2;
    const std::string &ub = canal == 1 ? b.UnidadeCanal1 : b.UnidadeCanal2;
    // A scale on either side decides alone: two different scales, or a scale against a plain unit,
    // never match. The texts are compared only when neither unit is a temperature.
    const EscalaTemperatura ea = EscalaDaUnidade(ua), eb = EscalaDaUnidade(ub);
    if (ea != EscalaTemperatura::Nenhuma || eb != EscalaTemperatura::Nenhuma)
        return ea == eb;
    return UnidadeDe(a, canal) == UnidadeDe(b, canal);
}

// Gives seconds, always above zero, because CalculaEstudo divides by this step. Without a recorded
// interval the first step is rounded to whole seconds, at least one: 59.7 s becomes 60. With fewer
// than two readings it falls back to 60 s.
double IntervaloDe(const COLETA &c)
{
    if (c.Intervalo > 0.5)
        return c.Intervalo;
    // An undefined interval: the step between the first two readings.
    if (c.Leituras && c.Leituras->size() > 1)
        return std::max(1.0, std::round(((*c.Leituras)[1].DataHora - (*c.Leituras)[0].DataHora) * 86400.0));
    return 60.0;
}

// Instants of the first and last readings inside the range; false when none is.
bool ExtremosNaFaixa(const COLETA &c, const FaixaEstatistica &f, double &inicio, double &fim)
{
    if (!c.Leituras)
        return false;
    const ListaLeituras &l = *c.Leituras;
    // Both ends of the range are included: readings at 1, 2, 3 and 4 with the range 2 to 3 put `a`
    // on 2 and `b` on 4, one past the last reading wanted. The searches need the readings in time
    // order.
    auto a = std::lower_bound(l.begin(), l.end(), f.Inicio,
                              [](const Nodo_leitura &n, double t) { return n.DataHora < t; });
    auto b = std::upper_bound(l.begin(), l.end(), f.Fim,
                              [](double t, const Nodo_leitura &n) { return t < n.DataHora; });
    if (a >= b)
        return false;
    inicio = a->DataHora;
    fim = (b - 1)->DataHora;
    return true;
}

QString IsoCurto(double dias)
{
    return PaginasRelatorio::Instante(dias);
}

// The mark events: every reading in the period whose mark holds the word.
void EventosDasMarcas(const Estudo &e, const std::vector<ColetaEstudo> &coletas, ResultadoEstudo &r,
                      std::vector<EventoEstudo> &eventos)
{
    if (e.PalavraMarcas.trimmed().isEmpty())
        return;
    // Half the study's interval, in days: at 60 s, marks up to 30 s apart can be the same event.
    const double meio = r.IntervaloSegundos / 2 / 86400.0;
    for (const ResultadoLogger &lg : r.Loggers) {
        if (!lg.Incluido)
            continue;
        const COLETA &c = coletas[size_t(lg.Indice)].Coleta;
        for (const Nodo_leitura &n : *c.Leituras) {
            if (n.DataHora < r.Inicio - kFolga || n.DataHora > r.Fim + kFolga)
                continue;
            for (int canal : {1, 2}) {
                const std::string &bytes = n.TextoMarca(canal);
                if (bytes.empty())
                    continue;
                const QString texto = Cp1252ParaQString(QByteArray::fromStdString(bytes)).trimmed();
                if (!texto.contains(e.PalavraMarcas.trimmed(), Qt::CaseInsensitive))
                    continue;
                // The same mark on several loggers at once is one event.
                const bool repetido =
                    std::any_of(eventos.begin(), eventos.end(), [&](const EventoEstudo &ev) {
                        // The stored description has the logger's name after the mark, so only its
                        // beginning is compared: "Door (A)" begins with the "Door" read from
                        // logger B. The user's events are already in the list and absorb matching
                        // marks too.
                        return std::fabs(ev.Instante - n.DataHora) <= meio && ev.Descricao.startsWith(texto);
                    });
                if (!repetido)
                    eventos.push_back(
                        {n.DataHora, 0, texto + QStringLiteral(" (") + lg.Nome + QLatin1Char(')')});
            }
        }
    }
}

} // namespace

QString NomeAquisicao(const AquisicaoEstudo &a)
{
    const QString nome = a.Posicao.Nome.trimmed();
    return nome.isEmpty() ? QFileInfo(a.Caminho).completeBaseName() : nome;
}

// These words are stored in study files and NivelDaPalavra compares against them; changing one
// makes existing files fail on their level line.
QString PalavraNivel(NivelPosicao nivel)
{
    switch (nivel) {
    case NivelPosicao::Baixo:
        return QStringLiteral("low");
    case NivelPosicao::Medio:
        return QStringLiteral("middle");
    case NivelPosicao::Alto:
        return QStringLiteral("high");
    default:
        return {};
    }
}

// An empty word is a valid answer, no level; nullopt is kept for a word that matches none, which
// LeArquivoEstudo reports as an invalid line.
std::optional<NivelPosicao> NivelDaPalavra(const QString &palavra)
{
    const QString p = palavra.trimmed().toLower();
    if (p.isEmpty())
        return NivelPosicao::Nenhum;
    for (NivelPosicao n : {NivelPosicao::Baixo, NivelPosicao::Medio, NivelPosicao::Alto})
        if (p == PalavraNivel(n))
            return n;
    return std::nullopt;
}

// Searches by channel number, since the position in Canais need not follow it. Null when the
// logger or this channel was dropped, or has no figures. `canal` must be 1 or 2, as it indexes
// Canal directly.
const EstatisticaCanal *ResultadoLogger::FigurasCanal(int canal) const
{
    if (!Incluido || !Canal[canal - 1])
        return nullptr;
    for (int k = 0; k < Estatistica.NumeroCanais; ++k)
        if (Estatistica.Canais[k].Canal == canal)
            return &Estatistica.Canais[k];
    return nullptr;
}

// A file that cannot be read keeps its slot with Lida false, so positions still match the study's
// list. A changed hash only sets a flag and adds a warning, and the readings are used all the
// same; an empty stored hash is not compared.
std::vector<ColetaEstudo> CarregaColetas(const Estudo &estudo, QStringList &avisos)
{
    std::vector<ColetaEstudo> coletas(estudo.Aquisicoes.size());
    for (size_t i = 0; i < coletas.size(); ++i) {
        const AquisicaoEstudo &a = estudo.Aquisicoes[i];
        ColetaEstudo &c = coletas[i];
        const int codigo = AbreArquivoColeta(a.Caminho.toStdString(), c.Coleta);
        if (codigo != ArquivoLido) {
            avisos << Texto(T34::ArquivoNaoLidoDeixadoFora).arg(a.Caminho, MensagemArquivo(codigo));
            continue;
        }
        c.Lida = true;
        c.Sha256 = Sha256Arquivo(a.Caminho);
        if (!a.Sha256.isEmpty() && c.Sha256.compare(a.Sha256, Qt::CaseInsensitive) != 0) {
            c.Alterada = true;
            avisos << Texto(T34::BytesArquivoMudaramDesde).arg(a.Caminho, a.Sha256, c.Sha256);
        }
    }
    return coletas;
}

// One failure decides. Otherwise one pass is enough and parts not evaluated do not count:
// NaoAvaliado with Aprovado gives Aprovado. An empty list gives NaoAvaliado.
Veredito CombinaVereditos(std::initializer_list<Veredito> partes)
{
    Veredito r = Veredito::NaoAvaliado;
    for (Veredito v : partes) {
        if (v == Veredito::Reprovado)
            return Veredito::Reprovado;
        if (v == Veredito::Aprovado)
            r = Veredito::Aprovado;
    }
    return r;
}

// Gives, for each instant of the axis, the index of its nearest reading or −1. `passoDias` must be
// above zero. With a 60 s step, a reading at 130 s has position 2.17 and goes to instant 2; one up
// to half a step before `inicio` still goes to instant 0.
std::vector<int> CasaLeituras(const ListaLeituras &leituras, double inicio, double passoDias, int instantes)
{
    std::vector<int> casa(size_t(std::max(0, instantes)), -1);
    std::vector<double> distancia(casa.size(), 0);
    for (size_t i = 0; i < leituras.size(); ++i) {
        const double posicao = (leituras[i].DataHora - inicio) / passoDias;
        // [k − ½, k + ½): the reading exactly halfway goes to the later instant.
        const double k = std::floor(posicao + 0.5 + 1e-9);
        if (k < 0 || k >= double(casa.size()))
            continue;
        const size_t j = size_t(k);
        const double d = std::fabs(posicao - k);
        // Several readings may fall to one instant: the nearest is kept, and on a tie the earlier
        // in the list.
        if (casa[j] < 0 || d < distancia[j]) {
            casa[j] = int(i);
            distancia[j] = d;
        }
    }
    return casa;
}

// Ok is set only at the very end; the two early returns carry their reason in Avisos instead. The
// collections are read and never changed: a logger's channels and alarms are adjusted on a copy.
ResultadoEstudo CalculaEstudo(const Estudo &estudo, const std::vector<ColetaEstudo> &coletas,
                              double energiaAtivacaoKJ)
{
    ResultadoEstudo r;
    r.EnergiaAtivacaoKJ = energiaAtivacaoKJ;
    const int n = int(estudo.Aquisicoes.size());
    if (n < MinimoAquisicoesEstudo || n > MaximoAquisicoesEstudo || coletas.size() != size_t(n)) {
        r.Avisos << Texto(T34::EstudoReuneAquisicoesEste)
                        .arg(MinimoAquisicoesEstudo)
                        .arg(MaximoAquisicoesEstudo)
                        .arg(n);
        return r;
    }
    // Sized once and not resized later, because `padrao`, `faixas` and `medidores` hold pointers
    // into this vector.
    r.Loggers.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        ResultadoLogger &lg = r.Loggers[size_t(i)];
        lg.Indice = i;
        lg.Nome = NomeAquisicao(estudo.Aquisicoes[size_t(i)]);
        lg.Referencia = estudo.Aquisicoes[size_t(i)].Referencia;
        const ColetaEstudo &c = coletas[size_t(i)];
        // Gives each included logger a non-empty reading list; the code below dereferences
        // Leituras on that promise.
        lg.Incluido = c.Lida && c.Coleta.Leituras && !c.Coleta.Leituras->empty();
        for (int canal : {1, 2})
            lg.Canal[canal - 1] = lg.Incluido && TemCanal(c.Coleta, canal);
        if (c.Lida && !lg.Incluido)
            r.Avisos
                << Texto(T34::NenhumaLeituraPeriodoDeixada).arg(NomeArquivo(estudo.Aquisicoes[size_t(i)]));
    }
    auto coleta = [&](const ResultadoLogger &lg) -> const COLETA & {
        return coletas[size_t(lg.Indice)].Coleta;
    };
    auto arquivo = [&](const ResultadoLogger &lg) {
        return NomeArquivo(estudo.Aquisicoes[size_t(lg.Indice)]);
    };

    // One unit per channel: the first logger's (a measuring one before a reference).
    for (int canal : {1, 2}) {
        // Two passes, measuring loggers and then references, so a reference sets the unit only
        // when no measuring logger has the channel.
        const ResultadoLogger *padrao = nullptr;
        for (bool referencia : {false, true})
            for (const ResultadoLogger &lg : r.Loggers)
                if (!padrao && lg.Canal[canal - 1] && lg.Referencia == referencia)
                    padrao = &lg;
        if (!padrao)
            continue;
        ResultadoCanal &rc = r.Canais[canal - 1];
        rc.Presente = true;
        const COLETA &cp = coleta(*padrao);
        rc.Unidade = UnidadeDe(cp, canal);
        rc.NomeCanal = CampoRelatorio(canal == 1 ? cp.TagCanal1 : cp.TagCanal2);
        if (rc.NomeCanal.isEmpty())
            rc.NomeCanal = Texto(canal == 1 ? T3::Canal1 : T3::Canal2);
        rc.Decimais = canal == 1 ? cp.DecimaisCanal1 : cp.DecimaisCanal2;
        rc.Temperatura =
            EscalaDaUnidade(canal == 1 ? cp.UnidadeCanal1 : cp.UnidadeCanal2) != EscalaTemperatura::Nenhuma;
        for (ResultadoLogger &lg : r.Loggers)
            if (lg.Canal[canal - 1] && !MesmaUnidade(coleta(lg), cp, canal)) {
                // A logger with another unit loses just this channel, as its values cannot be
                // compared; it leaves the study only when no channel remains.
                lg.Canal[canal - 1] = false;
                r.Avisos << Texto(T34::CanalEstaEstudoCanal)
                                .arg(arquivo(lg))
                                .arg(canal)
                                .arg(UnidadeDe(coleta(lg), canal), rc.Unidade);
                if (!lg.Canal[0] && !lg.Canal[1])
                    lg.Incluido = false;
            }
    }

    // The readings inside the study's period, then the common period: the loggers that overlap
    // at the instant most of them cover, and the span they all cover.
    struct Faixa {
        ResultadoLogger *lg;
        double inicio, fim;
    };
    std::vector<Faixa> faixas;
    for (ResultadoLogger &lg : r.Loggers) {
        if (!lg.Incluido)
            continue;
        double a = 0, b = 0;
        if (!ExtremosNaFaixa(coleta(lg), estudo.Periodo, a, b)) {
            lg.Incluido = false;
            r.Avisos << Texto(T34::NenhumaLeituraPeriodoDeixada).arg(arquivo(lg));
            continue;
        }
        faixas.push_back({&lg, a, b});
    }
    // The number of overlapping loggers can rise only where one starts, so trying each start finds
    // the best instant. With A at 0–10, B at 5–15 and C at 12–20, the starts are covered by 1, 2
    // and 2 loggers. The strict `>` keeps the first best, 5, so A and B stay with the period 5–10
    // and C is dropped.
    double melhorInstante = 0;
    int melhor = 0;
    for (const Faixa &f : faixas) {
        int cobre = 0;
        for (const Faixa &g : faixas)
            cobre += g.inicio <= f.inicio + kFolga && g.fim >= f.inicio - kFolga;
        if (cobre > melhor)
            melhor = cobre, melhorInstante = f.inicio;
    }
    // Begins wide open and narrows to the latest start and the earliest end of the loggers kept.
    r.Inicio = -1e300, r.Fim = 1e300;
    for (const Faixa &f : faixas) {
        if (f.inicio > melhorInstante + kFolga || f.fim < melhorInstante - kFolga) {
            f.lg->Incluido = false;
            r.Avisos << Texto(T34::SemPeriodoComumOutras).arg(arquivo(*f.lg));
            continue;
        }
        r.Inicio = std::max(r.Inicio, f.inicio);
        r.Fim = std::min(r.Fim, f.fim);
    }
    int medindo = 0;
    for (const ResultadoLogger &lg : r.Loggers)
        medindo += lg.Incluido && !lg.Referencia;
    // References do not count towards the two loggers a comparison needs. The warning goes first,
    // as the main reason, and tells too few loggers from loggers that never overlap. The period is
    // reset so that the ±1e300 bounds do not leave the function.
    if (medindo < 2) {
        r.Avisos.prepend(melhor >= 2 || faixas.size() < 2 ? Texto(T34::RestamMenosDuasAquisicoes)
                                                          : Texto(T34::AquisicoesNaoTemPeriodo));
        r.Inicio = r.Fim = 0;
        return r;
    }
    // The longest interval sets the axis, so that a slower logger is not left with empty instants
    // between its regular readings.
    for (const ResultadoLogger &lg : r.Loggers)
        if (lg.Incluido)
            r.IntervaloSegundos = std::max(r.IntervaloSegundos, IntervaloDe(coleta(lg)));
    const double passo = r.IntervaloSegundos / 86400.0;
    // Both ends count: 600 s at 60 s gives 10 steps and 11 instants. The 1e-6 keeps a quotient of
    // 9.9999999 from being cut to 9.
    r.Instantes = int(std::floor((r.Fim - r.Inicio) / passo + 1e-6)) + 1;

    // Each logger: its statistics over the period with the acceptance range as its alarms.
    const FaixaEstatistica periodo{r.Inicio - kFolga, r.Fim + kFolga};
    for (int canal : {1, 2})
        r.Valores[canal - 1].assign(size_t(n), {});
    for (ResultadoLogger &lg : r.Loggers) {
        if (!lg.Incluido)
            continue;
        COLETA c = coleta(lg); // the readings are shared, not copied
        c.CanaisAtivos = uint8_t((lg.Canal[0] ? 1 : 0) | (lg.Canal[1] ? 2 : 0));
        for (int canal : {1, 2}) {
            const auto &faixa = estudo.Faixa[canal - 1];
            auto campos = CanalColeta(c, canal);
            // The study's range takes the place of the alarms set in the file. Without a range
            // both are switched off, so the file's own alarms do not count as the study's limits.
            campos.AlarmeInferior = campos.AlarmeSuperior = faixa ? 1 : 0;
            if (faixa) {
                campos.ValorAlarmeInferior = faixa->Inferior;
                campos.ValorAlarmeSuperior = faixa->Superior;
            }
        }
        lg.Estatistica = CalculaEstatistica(c, periodo, energiaAtivacaoKJ);
        lg.Excursoes = ListaExcursoes(c, periodo);
        for (int k = 0; k < lg.Estatistica.NumeroCanais; ++k) {
            const EstatisticaCanal &ec = lg.Estatistica.Canais[k];
            for (const auto &a : {ec.AcimaAlarme, ec.AbaixoAlarme})
                if (a) {
                    lg.SegundosForaFaixa[ec.Canal - 1] += a->Segundos;
                    lg.ExcursoesFaixa[ec.Canal - 1] += a->Excursoes;
                }
        }
        // Gaps: more than twice the logger's interval between two readings, as the chart breaks.
        const ListaLeituras &l = *c.Leituras;
        // Restarted for each logger and moved only by readings in the period, so a gap across the
        // period's edge is not counted.
        const Nodo_leitura *anterior = nullptr;
        for (const Nodo_leitura &nd : l) {
            if (nd.DataHora < periodo.Inicio || nd.DataHora > periodo.Fim)
                continue;
            if (anterior && HaLacuna(anterior->DataHora, nd.DataHora, c.Intervalo)) {
                lg.Lacunas.push_back({anterior->DataHora, nd.DataHora});
                // One interval is the normal distance, so it is taken off: readings 600 s apart at
                // 60 s leave 540 s missing. The result is rounded to milliseconds because day
                // fractions are not exact.
                lg.SegundosLacunas +=
                    std::round(((nd.DataHora - anterior->DataHora) * 86400.0 - c.Intervalo) * 1000) / 1000;
            }
            anterior = &nd;
        }
        // The readings on the study's axis.
        const std::vector<int> casa = CasaLeituras(l, r.Inicio, passo, r.Instantes);
        for (int canal : {1, 2}) {
            if (!lg.Canal[canal - 1])
                continue;
            std::vector<double> &v = r.Valores[canal - 1][size_t(lg.Indice)];
            // Instants without a matching reading keep NaN, which the spread skips and the
            // recovery takes as not back.
            v.assign(size_t(r.Instantes), kNaN);
            for (size_t i = 0; i < casa.size(); ++i)
                if (casa[i] >= 0)
                    v[i] = ValorDoCanal(l[size_t(casa[i])], canal);
        }
    }

    // Spots, spread and the verdicts of each channel, over the measuring loggers only.
    for (int canal : {1, 2}) {
        ResultadoCanal &rc = r.Canais[canal - 1];
        if (!rc.Presente)
            continue;
        // Each logger listed here has a filled row in r.Valores, because FigurasCanal answers only
        // for an included logger with this channel.
        std::vector<const ResultadoLogger *> medidores;
        for (size_t i = 0; i < r.Loggers.size(); ++i) {
            const ResultadoLogger &lg = r.Loggers[i];
            const EstatisticaCanal *ec = lg.FigurasCanal(canal);
            if (lg.Referencia || !ec || ec->Leituras == 0)
                continue;
            medidores.push_back(&lg);
            const int k = int(i);
            // A negative Logger means no point yet; the strict comparison keeps the first logger
            // on a tie.
            auto troca = [&](PontoExtremo &p, double valor, double instante, bool maior) {
                if (p.Logger < 0 || (maior ? valor > p.Valor : valor < p.Valor))
                    p = {k, valor, instante};
            };
            troca(rc.Quente, ec->Maximo, ec->InstanteMaximo, true);
            troca(rc.Frio, ec->Minimo, ec->InstanteMinimo, false);
            troca(rc.QuenteMedia, ec->Media, 0, true);
            troca(rc.FrioMedia, ec->Media, 0, false);
        }
        rc.Dispersao.assign(size_t(r.Instantes), kNaN);
        for (int i = 0; i < r.Instantes; ++i) {
            double lo = 0, hi = 0;
            int quantos = 0;
            for (const ResultadoLogger *lg : medidores) {
                const double v = r.Valores[canal - 1][size_t(lg->Indice)][size_t(i)];
                if (std::isnan(v))
                    continue;
                lo = quantos ? std::min(lo, v) : v;
                hi = quantos ? std::max(hi, v) : v;
                ++quantos;
            }
            // One value alone has no spread, so the instant stays NaN. Readings of 2, 3.5 and 5
            // give 5 − 2 = 3.
            if (quantos < 2)
                continue;
            rc.Dispersao[size_t(i)] = hi - lo;
            if (!rc.TemDispersao || hi - lo > rc.DispersaoMaxima) {
                rc.DispersaoMaxima = hi - lo;
                rc.InstanteDispersaoMaxima = r.InstanteDoEixo(i);
                rc.TemDispersao = true;
            }
        }
        if (estudo.Faixa[canal - 1] && !medidores.empty()) {
            rc.VereditoFaixa = Veredito::Aprovado;
            for (const ResultadoLogger *lg : medidores)
                if (lg->SegundosForaFaixa[canal - 1] > 0)
                    rc.VereditoFaixa = Veredito::Reprovado;
        }
        // The small margin keeps rounding from failing a spread equal to its limit: 1.1 − 1.0 is
        // 0.10000000000000009 in doubles, yet passes a limit of 0.1.
        if (estudo.DispersaoMaxima[canal - 1] && rc.TemDispersao)
            rc.VereditoDispersao = rc.DispersaoMaxima > *estudo.DispersaoMaxima[canal - 1] + 1e-9
                                       ? Veredito::Reprovado
                                       : Veredito::Aprovado;
    }

    // Events: the user's and the marks', each inside the period.
    std::vector<EventoEstudo> eventos;
    for (const EventoEstudo &ev : estudo.Eventos) {
        if (ev.Instante < r.Inicio - kFolga || ev.Instante > r.Fim + kFolga) {
            r.Avisos << Texto(T34::EventoEstaForaPeriodo)
                            .arg(IsoCurto(ev.Instante),
                                 ev.Descricao.isEmpty() ? QStringLiteral("—") : ev.Descricao);
            continue;
        }
        eventos.push_back(ev);
    }
    EventosDasMarcas(estudo, coletas, r, eventos);
    // Stable, so at the same instant the user's events stay before those taken from marks.
    std::stable_sort(eventos.begin(), eventos.end(),
                     [](const EventoEstudo &a, const EventoEstudo &b) { return a.Instante < b.Instante; });
    for (const EventoEstudo &ev : eventos) {
        RecuperacaoEvento rec{ev, false, 0, false};
        const double fimEvento = ev.Instante + ev.DuracaoSegundos / 86400.0;
        rec.Avaliada = (estudo.Faixa[0] && r.Canais[0].Presente) || (estudo.Faixa[1] && r.Canais[1].Presente);
        if (rec.Avaliada) {
            // The first instant at or after the event's end: with a 60 s step and an end 150 s
            // after the start, 2.5 rounds up to 3. The 1e-6 keeps an end that lies on an instant
            // from moving to the next.
            int i = std::max(0, int(std::ceil((fimEvento - r.Inicio) / passo - 1e-6)));
            for (; i < r.Instantes; ++i) {
                // Back when every measuring logger has a reading within range on every channel
                // with a range; a logger without a reading at that instant is not yet back.
                bool dentro = true;
                for (const ResultadoLogger &lg : r.Loggers) {
                    if (!lg.Incluido || lg.Referencia)
                        continue;
                    for (int canal : {1, 2}) {
                        const auto &faixa = estudo.Faixa[canal - 1];
                        if (!faixa || !lg.Canal[canal - 1])
                            continue;
                        const double v = r.Valores[canal - 1][size_t(lg.Indice)][size_t(i)];
                        dentro = dentro && !std::isnan(v) && v >= faixa->Inferior && v <= faixa->Superior;
                    }
                }
                if (dentro)
                    break;
            }
            // The first instant back is enough; later departures are not looked at. When none is
            // found, as when the event ends after the last instant, Recuperou stays false and the
            // verdict below fails.
            if (i < r.Instantes) {
                rec.Recuperou = true;
                // Counted from the event's end: back at 300 s after an end at 150 s is 150 s.
                // Rounding to milliseconds lets a recovery meet a limit it equals.
                rec.Segundos =
                    std::max(0.0, std::round((r.InstanteDoEixo(i) - fimEvento) * 86400.0 * 1000) / 1000);
            }
        }
        r.Recuperacoes.push_back(rec);
    }
    for (const RecuperacaoEvento &rec : r.Recuperacoes) {
        if (!rec.Avaliada)
            continue;
        const bool falhou =
            !rec.Recuperou || (estudo.RecuperacaoMaxima && rec.Segundos > *estudo.RecuperacaoMaxima);
        // Combining with the verdict so far keeps an earlier failure, where plainly assigning
        // Aprovado would let a later event cover it.
        r.VereditoRecuperacao =
            falhou ? Veredito::Reprovado : CombinaVereditos({r.VereditoRecuperacao, Veredito::Aprovado});
    }
    r.VereditoFaixa = CombinaVereditos({r.Canais[0].VereditoFaixa, r.Canais[1].VereditoFaixa});
    r.VereditoDispersao = CombinaVereditos({r.Canais[0].VereditoDispersao, r.Canais[1].VereditoDispersao});
    r.VereditoGeral = CombinaVereditos({r.VereditoFaixa, r.VereditoDispersao, r.VereditoRecuperacao});
    r.Ok = true;
    return r;
}
