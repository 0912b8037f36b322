/*
 * Carries a logger configuration from its record to an editable state and back. LeEdicao fills the
 * state, the Seleciona, Clica and Define functions change its modes together with the masks of
 * modes still allowed, and Habilitacao combines those masks with the family's profile and firmware
 * rules. ValidaTudo refuses a bad state and may correct fields in it, and AplicaEdicao writes the
 * state over a base record. Validate before applying, because validation also sets the end date
 * that daily repetition stores. The current time comes in as an argument, so one operation works
 * with a single instant.
 */
#include "app/config/EdicaoConfiguracao.h"

#include "app/data/Auxiliares.h"
#include "app/logger/CamposNomeados.h"
#include "app/config/CanaisConfiguracao.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/Regional.h"
#include "app/textos/Textos.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

// --- Families ----------------------------------------------------------------------------

std::optional<Familia> FamiliaDoModelo(uint8_t modelo)
{
    // A model without a profile belongs to no family, and the caller gets an empty result.
    if (const Perfil *p = PerfilDoModelo(modelo))
        return p->familia;
    return std::nullopt;
}

const char *NomeClasseDialogo(Familia f)
{
    return PerfilDaFamilia(f).classeDialogo;
}

bool MembroSetpoint(Familia f)
{
    return PerfilDaFamilia(f).setpoint;
}

bool MembroDoisCanais(Familia f)
{
    return PerfilDaFamilia(f).TemCanal2();
}

bool ParaComEncerramento(Familia f)
{
    return PerfilDaFamilia(f).paraComEncerramento;
}

namespace {

// Depends on e.versao as well as the profile, so the edit's identity fields must be filled before
// this is called.
const RegraFirmware &FirmwareDe(const EdicaoConfiguracao &e)
{
    return PerfilDe(e).Firmware(e.versao);
}

// The double remainder makes the division round down for negative instants too: -1 belongs to the
// day that starts at -SegundosPorDia, not at 0.
int64_t MeiaNoite(int64_t instante)
{
    return instante - ((instante % SegundosPorDia) + SegundosPorDia) % SegundosPorDia;
}

int HoraDoDia(int64_t instante)
{
    return int(instante - MeiaNoite(instante));
}

int64_t InstanteRegistrador(uint32_t segundos)
{
    return OrigemRegistrador + segundos;
}

// Clamps instead of wrapping: an instant before OrigemRegistrador becomes 0, and one beyond 32
// bits becomes UINT32_MAX.
uint32_t SegundosRegistrador(int64_t instante)
{
    const int64_t s = instante - OrigemRegistrador;
    return s < 0 ? 0 : s > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(s);
}

QString Indefinido()
{
    return Texto(T9::Indefinido);
}

} // namespace

// --- Capacity, interval, estimate --------------------------------------------------------

int CanaisHabilitados(const EdicaoConfiguracao &e)
{
    const Perfil &p = PerfilDe(e);
    if (!p.TemCanal2())
        return 1;
    // Adds two truth values, so the result can be 0 when both channels are off; capacity is then
    // undefined. A channel that cannot be switched off counts whatever its sensor.
    return (!p.canal[0].desligavel || e.canal[0].sensor != 0) + (e.canal[1].sensor != 0);
}

// Three positions are set aside and the rest is shared out, rounding down: 1003 positions with 2
// per acquisition and 2 channels give 1000 / 2 / 2 = 250.
std::optional<int64_t> CapacidadePorCanal(uint32_t tamanhoMemoria, uint8_t posicoesPorAquisicao, int canais)
{
    if (canais <= 0 || posicoesPorAquisicao == 0)
        return std::nullopt;
    // The subtraction below is unsigned and would wrap to a huge capacity for sizes under 3.
    if (tamanhoMemoria < 3)
        return 0;
    return int64_t(tamanhoMemoria - 3) / posicoesPorAquisicao / canais;
}

std::optional<int64_t> CapacidadePorCanal(const EdicaoConfiguracao &e)
{
    return CapacidadePorCanal(e.tamanhoMemoria, e.posicoesPorAquisicao, CanaisHabilitados(e));
}

QString TextoCapacidade(const EdicaoConfiguracao &e)
{
    // Tested before the capacity, so a memory this small shows zero even when no channel is
    // enabled.
    if (e.tamanhoMemoria < 4)
        return QStringLiteral("0 ") + Texto(T3::Aquisicoes);
    const auto c = CapacidadePorCanal(e);
    if (!c)
        return Indefinido();
    return QString::number(*c) + QLatin1Char(' ') + Texto(T3::Aquisicoes);
}

// One averaging channel is enough to select the averaging minimum; the profile decides for each
// channel what counts as averaging.
int IntervaloMinimo(const EdicaoConfiguracao &e)
{
    const Perfil &p = PerfilDe(e);
    bool mediando = false;
    for (int k = 0; k < p.canais; ++k) {
        const EdicaoCanal &c = e.canal[k];
        const bool ligado = !p.canal[k].desligavel || c.sensor != 0;
        switch (p.canal[k].media) {
        case MediaIntervalo::Nao:
            break;
        case MediaIntervalo::Ligado:
            mediando = mediando || (ligado && c.modo != 0);
            break;
        // Unlike the case above, the mode counts here even while the channel's sensor is 0.
        case MediaIntervalo::Sempre:
            mediando = mediando || c.modo != 0;
            break;
        // A negative mode falls back on the one read from the record. The two cases above treat a
        // negative mode as averaging, since it is not zero.
        case MediaIntervalo::LigadoOuLido:
            mediando = mediando || (c.modo < 0 ? e.modoAquisicaoLido[k] != 0 : c.modo != 0);
            break;
        }
    }
    return mediando ? p.intervaloMinimoMedia : p.intervaloMinimo;
}

namespace {

QString FormataDuracao(int64_t dias, int64_t segundos)
{
    if (dias > std::numeric_limits<int32_t>::max() || segundos > std::numeric_limits<int32_t>::max())
        return Indefinido();
    // Hours are not reduced to 24, so whole days must already be split off. 3661 seconds print as
    // 01:01:01.
    const QString hms = QString::asprintf("%.02lld:%.02lld:%.02lld", (long long)(segundos / 3600),
                                          (long long)(segundos / 60 % 60), (long long)(segundos % 60));
    if (dias <= 0)
        return hms;
    return QString::number(dias) + Texto(T3::DiaS) + QStringLiteral(", ") + hms;
}

} // namespace

// Most branches leave a length in `total` for the range check at the end; daily repetition formats
// its own result because its days are counted in acquisition windows.
QString sCalculaTempoEstimado(const EdicaoConfiguracao &e)
{
    const auto intervalo = SegundosIntervalo(e.intervalo);
    if (!intervalo)
        return Indefinido();
    const int64_t I = *intervalo;
    const int n = CanaisHabilitados(e);
    const int64_t M = e.tamanhoMemoria;
    // The moment a setpoint is reached cannot be known, so no stop mode gives an estimate.
    if (MembroSetpoint(e.familia) && e.modoInicio == InicioSetpoint)
        return Indefinido();

    int64_t total = 0;
    switch (e.modoFim) {
    case FimMemoriaCheia:
        // Leaves `total` at 0, so the estimate is a zero duration, not the undefined text.
        if (M < 4)
            break;
        if (n <= 0 || e.posicoesPorAquisicao == 0)
            return Indefinido();
        if (e.repeticaoDiaria && PerfilDe(e).RepeticaoDiaria()) {
            if (I == 0)
                return Indefinido();
            const int64_t S = (M - 1) / e.posicoesPorAquisicao;
            const int64_t ini = e.horarioInicialDiario, fim = e.horarioFinalDiario;
            // A window that does not end later than it starts runs past midnight: 22:00 to 02:00
            // is 7200 + (86400 - 79200) = 14400 seconds. Equal times mean a whole day.
            const int64_t janela = ini < fim ? fim - ini : fim + (SegundosPorDia - ini);
            // Acquisitions stored per day: both ends of the window count, hence the + 1, for each
            // channel, plus 2 more. One hour at 60 seconds on two channels takes 61 * 2 + 2 = 124.
            const int64_t P = Arredonda((double(janela) / double(I) + 1) * n + 2);
            if (P <= 0)
                return Indefinido();
            // What is left after the full days. With S = 1000 and P = 124 that is 8 days and R =
            // 8, so (8 - 2) / 2 = 3 more intervals, 180 seconds. A remainder under 3 holds no
            // reading beyond the 2 extra.
            const int64_t R = S % P;
            return FormataDuracao(S / P, R < 3 ? 0 : ((R - 2) / n) * I);
        }
        // Dereferencing is allowed because the checks above have ruled out zero channels and zero
        // positions.
        total = *CapacidadePorCanal(e) * I;
        break;
    case FimMemoriaCircular:
        return Indefinido();
    case FimNrAquisicoes: {
        bool ok = false;
        const qlonglong N = e.nrAquisicoes.trimmed().toLongLong(&ok);
        if (!ok)
            return Indefinido();
        total = N * I;
        break;
    }
    case FimData: {
        const int64_t fim = e.dataFinal + e.horarioFinal;
        const int64_t inicio = e.dataInicial + e.horarioInicial;
        switch (e.modoInicio) {
        case InicioImediato:
            // Counts from the moment the immediate start was selected, the same base that
            // validation uses.
            total = fim - e.momentoImediato;
            break;
        case InicioData:
            total = fim - inicio;
            break;
        case InicioRemoto:
            return Indefinido();
        default:
            if (MembroSetpoint(e.familia))
                return Indefinido();
            total = 0; // an event start: the length is unknown, shown as zero
            break;
        }
        break;
    }
    default:
        break;
    }
    // Catches an end before its start and a negative acquisition count, as well as lengths that do
    // not fit a signed 32-bit number.
    if (total < 0 || total >= (int64_t(1) << 31))
        return Indefinido();
    return FormataDuracao(total / SegundosPorDia, total % SegundosPorDia);
}

// --- Start and stop modes ----------------------------------------------------------------

bool OfereceInicio(Familia f, int modo)
{
    return PerfilDaFamilia(f).OfereceInicio(modo);
}

HabilitacaoModos Habilitacao(const EdicaoConfiguracao &e)
{
    // Start bits are 1 immediate, 2 remote or button, 4 date, 8 setpoint and 16 digital input.
    // Stop bits are 1 memory full, 2 circular, 4 acquisition count and 8 date. A mask of 3 on the
    // stop side therefore leaves the two memory modes.
    const uint8_t mi = e.mascaraInicio, mf = e.mascaraFim;
    const Perfil &p = PerfilDe(e);
    const RegraFirmware &fw = FirmwareDe(e);
    HabilitacaoModos h{};
    h.imediato = (mi & 1) != 0;
    h.remoto = (mi & 2) != 0 && p.OfereceInicio(InicioRemoto);
    h.botao = (mi & 2) != 0 && p.OfereceInicio(InicioBotao) && fw.botaoInicio;
    h.data = (mi & 4) != 0 && fw.datas;
    h.dataCampo = h.data && e.modoInicio == InicioData;
    // Closed under daily repetition, where AplicaEdicao takes the start time from the daily window
    // instead.
    h.horario = h.dataCampo && !e.repeticaoDiaria && fw.horarios;
    h.setpoint = (mi & 8) != 0 && p.OfereceInicio(InicioSetpoint);
    h.digital = (mi & 16) != 0 && p.OfereceInicio(InicioEntradaDigital);
    h.memoriaCheia = (mf & 1) != 0;
    h.memoriaCircular = (mf & 2) != 0;
    h.nrAquisicoes = (mf & 4) != 0;
    h.nrCampo = h.nrAquisicoes && e.modoFim == FimNrAquisicoes;
    h.dataFinal = (mf & 8) != 0 && fw.datas;
    h.dataFinalCampo = h.dataFinal && e.modoFim == FimData;
    h.horarioFinal = h.dataFinalCampo && fw.horarios;
    h.repeticaoDiaria = fw.repeticaoDiaria;
    h.modoAquisicao1 = fw.modoAquisicao1;
    return h;
}

// Applies the mode even if it is already selected and resets the fields tied to it. Code that
// loads stored values must therefore write them after this call.
void SelecionaInicio(EdicaoConfiguracao &e, int modo, int64_t agora)
{
    e.modoInicio = modo;
    e.mascaraInicio = 255;
    switch (modo) {
    case InicioImediato:
        e.mascaraFim = 255;
        e.momentoImediato = agora;
        break;
    case InicioData:
        e.mascaraFim = 255;
        // Today at midnight is only a starting point: validation refuses it once that instant has
        // passed, so a later start has to be chosen.
        e.dataInicial = MeiaNoite(agora);
        e.horarioInicial = 0;
        break;
    case InicioBotao:
    case InicioSetpoint:
    case InicioEntradaDigital:
        // These starts allow the two memory stops alone, so another stop mode is replaced by
        // memory full, while circular is kept.
        e.mascaraFim = 3;
        e.modoFim = e.modoFim == FimMemoriaCircular ? FimMemoriaCircular : FimMemoriaCheia;
        break;
    default:
        e.mascaraFim = 255;
        break;
    }
}

void SelecionaFim(EdicaoConfiguracao &e, int modo, const CamposConfiguracao *lido)
{
    e.modoFim = modo;
    switch (modo) {
    case FimMemoriaCheia:
    case FimMemoriaCircular: {
        // The narrow mask follows from the start mode and from repetition, so both must be set
        // before this function runs.
        const bool evento = e.modoInicio == InicioBotao || e.modoInicio == InicioSetpoint
                            || e.modoInicio == InicioEntradaDigital;
        e.mascaraFim = evento || e.repeticaoDiaria ? 3 : 255;
        break;
    }
    case FimNrAquisicoes:
        e.mascaraFim = 255;
        // FimAquisicoes holds a count or an instant depending on ModoFim, so it is read as a count
        // only when the record itself stops by count.
        if (lido && lido->ModoFim == FimNrAquisicoes)
            e.nrAquisicoes = QString::number(lido->FimAquisicoes);
        break;
    case FimData:
        e.mascaraFim = 255;
        break;
    default:
        break;
    }
}

void DefineRepeticaoDiaria(EdicaoConfiguracao &e, bool ligada, int64_t agora)
{
    // Set before the handlers below because SelecionaFim reads it.
    e.repeticaoDiaria = ligada;
    e.horarioInicialDiario = e.horarioFinalDiario = HoraDoDia(agora);
    if (ligada) {
        SelecionaInicio(e, InicioData, agora);
        // Must follow SelecionaInicio, which opens every start; repetition allows the date start
        // alone.
        e.mascaraInicio = 4;
        SelecionaFim(e, e.modoFim == FimMemoriaCircular ? FimMemoriaCircular : FimMemoriaCheia);
        e.mascaraFim = 3;
    } else {
        e.mascaraInicio = 255;
        e.mascaraFim = 255;
    }
}

bool ClicaInicio(EdicaoConfiguracao &e, int modo, int64_t agora)
{
    // Clicking the current mode again changes nothing, which keeps a date and time already
    // entered. The return value tells whether the state changed.
    if (e.modoInicio == modo)
        return false;
    SelecionaInicio(e, modo, agora);
    return true;
}

bool ClicaFim(EdicaoConfiguracao &e, int modo, const CamposConfiguracao *lido, int64_t agora)
{
    if (e.modoFim == modo)
        return false;
    SelecionaFim(e, modo, lido);
    // The end date is reset here and not in SelecionaFim, which LeEdicao also uses.
    if (modo == FimData) {
        e.dataFinal = MeiaNoite(agora);
        e.horarioFinal = 0;
    }
    return true;
}

// --- Record <-> edit ---------------------------------------------------------------------

EdicaoConfiguracao LeEdicao(Familia f, const CamposConfiguracao &cfg, uint32_t tamanhoMemoria,
                            uint8_t posicoesPorAquisicao, int64_t agora)
{
    EdicaoConfiguracao e;
    // Family, model and version come first because the channel reading and the firmware rules
    // below may look them up through the edit.
    e.familia = f;
    e.modelo = cfg.Modelo;
    e.versao = cfg.VersaoFirmware;
    e.tamanhoMemoria = tamanhoMemoria;
    e.posicoesPorAquisicao = posicoesPorAquisicao;
    e.modoAquisicaoLido[0] = cfg.ModoAquisicaoCanal1;
    e.modoAquisicaoLido[1] = cfg.ModoAquisicaoCanal2;
    e.titulo = TextoRegistrador(cfg.Titulo);
    e.dataInicial = e.dataFinal = MeiaNoite(agora);
    e.momentoImediato = agora;

    e.intervalo = TextoIntervalo(cfg.Intervalo);
    LeCanais(e, cfg);

    const bool repeticao = cfg.RepeticaoDiaria && FirmwareDe(e).repeticaoDiaria;
    // Sets both daily times to the current time of day, so the stored ones are written afterwards.
    DefineRepeticaoDiaria(e, repeticao, agora);
    if (repeticao) {
        e.horarioInicialDiario = HoraDoDia(InstanteRegistrador(cfg.InicioAquisicoes));
        e.horarioFinalDiario = HoraDoDia(InstanteRegistrador(cfg.FimAquisicoes));
    }

    // A start mode that the family does not offer falls back to an immediate start.
    if (OfereceInicio(f, cfg.ModoInicio)) {
        SelecionaInicio(e, cfg.ModoInicio, agora);
        if (cfg.ModoInicio == InicioData) {
            // Written after SelecionaInicio, which has just reset the date to today and the time
            // to midnight.
            const int64_t inicio = InstanteRegistrador(cfg.InicioAquisicoes);
            e.dataInicial = MeiaNoite(inicio);
            e.horarioInicial = HoraDoDia(inicio);
        }
    } else {
        SelecionaInicio(e, InicioImediato, agora);
    }

    switch (cfg.ModoFim) {
    case FimMemoriaCheia:
    case FimMemoriaCircular:
    case FimNrAquisicoes:
        SelecionaFim(e, cfg.ModoFim, &cfg);
        break;
    case FimData: {
        SelecionaFim(e, FimData, &cfg);
        const int64_t fim = InstanteRegistrador(cfg.FimAquisicoes);
        e.dataFinal = MeiaNoite(fim);
        e.horarioFinal = HoraDoDia(fim);
        break;
    }
    default:
        // Families with setpoint keep a stop mode of 0 as read; other unknown values become memory
        // full.
        if (cfg.ModoFim == 0 && (MembroSetpoint(f)))
            e.modoFim = 0;
        else
            SelecionaFim(e, FimMemoriaCheia, &cfg);
        break;
    }
    // The mode handlers above open every mode again; daily repetition allows only these.
    if (e.repeticaoDiaria) {
        e.mascaraInicio = 4;
        e.mascaraFim = 3;
    }
    return e;
}

CamposConfiguracao AplicaEdicao(const EdicaoConfiguracao &e, const CamposConfiguracao &base, int64_t agora)
{
    // Starting from the base record preserves the fields that the edit does not cover.
    CamposConfiguracao r = base;
    r.Titulo = TextoRegistro(e.titulo, 16);
    AplicaCanais(e, r);
    // An interval text that cannot be read leaves the base record's interval in place.
    r.Intervalo = uint16_t(SegundosIntervalo(e.intervalo).value_or(r.Intervalo));
    r.RepeticaoDiaria = e.repeticaoDiaria && PerfilDe(e).RepeticaoDiaria();
    r.ModoInicio = uint8_t(e.modoInicio);
    // Only the immediate and date starts write InicioAquisicoes; the other modes keep the base
    // value.
    if (e.modoInicio == InicioImediato)
        r.InicioAquisicoes = SegundosRegistrador(agora);
    else if (e.modoInicio == InicioData)
        r.InicioAquisicoes = SegundosRegistrador(
            e.dataInicial + (r.RepeticaoDiaria ? e.horarioInicialDiario : e.horarioInicial));
    r.ModoFim = uint8_t(e.modoFim);
    // FimAquisicoes changes meaning with the mode. Under daily repetition it carries the end of
    // the daily window on dataFinal, of which LeEdicao reads back just the time of day; without
    // repetition the memory modes leave it untouched.
    if ((e.modoFim == FimMemoriaCheia || e.modoFim == FimMemoriaCircular) && r.RepeticaoDiaria)
        r.FimAquisicoes = SegundosRegistrador(e.dataFinal + e.horarioFinalDiario);
    else if (e.modoFim == FimNrAquisicoes)
        r.FimAquisicoes = e.nrAquisicoes.trimmed().toUInt();
    else if (e.modoFim == FimData)
        r.FimAquisicoes = SegundosRegistrador(e.dataFinal + e.horarioFinal);
    if (PerfilDe(e).TemSinalExterno())
        r.SinalExterno = uint8_t(e.sinalExterno);
    return r;
}

// --- Validation --------------------------------------------------------------------------

namespace {

FalhaValidacao Falha(T14::Nome mensagem, const char *campo, Pagina pagina = Pagina::Aquisicoes)
{
    return {Texto(mensagem), QString::fromLatin1(campo), pagina};
}

// Stops at the first failure. Some checks also put an acceptable value into `e` while still
// refusing, so the user sees the change before trying again.
std::optional<FalhaValidacao> ValidaComuns(EdicaoConfiguracao &e, int64_t agora)
{
    switch (VerificaIntervalo(e.intervalo)) {
    case ResultadoIntervalo::IntervaloZero:
        return Falha(T14::IntervaloTempoInvalido, "medIntervalo");
    case ResultadoIntervalo::HorarioInvalido:
        return Falha(T14::HorarioInvalido, "medIntervalo");
    case ResultadoIntervalo::Valido:
        break;
    }
    const int64_t I = SegundosIntervalo(e.intervalo).value_or(0);
    const int minimo = IntervaloMinimo(e);
    if (I < minimo) {
        e.intervalo = TextoIntervalo(minimo);
        return Falha(T14::ValorIntervaloAquisicaoInferior, "medIntervalo");
    }
    // The ceiling of 64800 seconds also fits the 16-bit interval that AplicaEdicao writes.
    if (I > 18 * 3600) {
        e.intervalo = TextoIntervalo(18 * 3600);
        return Falha(T14::IntervaloTempoInvalido, "medIntervalo");
    }
    if (PerfilDe(e).TemSinalExterno()) {
        const int s = e.sinalExterno;
        const bool mediaCanal2 = e.canal[1].sensor != 0 && e.canal[1].modo != 0;
        // With averaging on channel 2 the interval must cover ten times the signal time. An
        // interval of 30 with a signal time of 5 fails, since 30 < 50, and the signal time becomes
        // 3.
        if (mediaCanal2 ? I < 10 * s : I < s) {
            e.sinalExterno = int(mediaCanal2 ? I / 10 : I);
            return Falha(T14::IntervaloTempoInvalido, "cbbSinalExterno");
        }
    }
    const int64_t hoje = MeiaNoite(agora);
    if (e.repeticaoDiaria) {
        const int f = e.horarioInicialDiario, g = e.horarioFinalDiario;
        // An end time before the start time is accepted as a window across midnight, so the end
        // falls on the next day.
        if (g < f) {
            e.dataFinal = e.dataInicial + SegundosPorDia;
        } else {
            e.dataFinal = e.dataInicial;
            // A window within one day must hold at least one interval, which also refuses equal
            // times.
            if (g - f < I)
                return Falha(T14::DiferencaEntreHorariosInicial, "dtpHorarioInicialDiario");
        }
        if (agora > e.dataInicial + f)
            return Falha(T14::InicioPosteriorAtual, "dtpDataInicial");
    }
    // Compares whole days; a start earlier today passes here and is caught by the comparison with
    // the exact time further down.
    if (e.modoInicio == InicioData && hoje > e.dataInicial)
        return Falha(T14::DataInicioOuFinal, "dtpDataInicial");
    if (MembroSetpoint(e.familia) && e.modoInicio == InicioSetpoint && !e.canal[0].inferior
        && !e.canal[0].superior)
        return Falha(T14::MenosLimiaresSetpointDeve, "ckbLimiarInferior1", Pagina::Canais);
    const auto capacidade = CapacidadePorCanal(e);
    if (e.modoFim == FimNrAquisicoes) {
        bool ok = false;
        const qlonglong N = e.nrAquisicoes.trimmed().toLongLong(&ok);
        if (!ok)
            return Falha(T14::NumeroAquisicoesInvalido, "medNrAquisicoes");
        // An undefined capacity, such as with no channel enabled, is refused like one that is too
        // small.
        if (N < 1 || !capacidade || N > *capacidade)
            return Falha(T14::NumeroAquisicoesExcedeCapacidade, "medNrAquisicoes");
    }
    const int64_t inicio = e.dataInicial + e.horarioInicial;
    const int64_t fim = e.dataFinal + e.horarioFinal;
    if (e.modoFim == FimData && !e.repeticaoDiaria && hoje > e.dataFinal)
        return Falha(T14::DataInicioOuFinal, "dtpDataFinal");
    if (e.modoInicio == InicioData && !e.repeticaoDiaria && agora > inicio)
        return Falha(T14::InicioPosteriorAtual, "dtpDataInicial");
    if (e.modoFim == FimData && !e.repeticaoDiaria && agora > fim)
        return Falha(T14::FinalPosteriorInicio, "dtpDataFinal");
    // Tests whether the memory lasts for the duration at this interval and otherwise proposes the
    // interval rounded up: 100000 seconds over 1000 acquisitions give 100. With no capacity it
    // proposes 18 hours.
    auto cabe = [&](int64_t duracao) -> std::optional<FalhaValidacao> {
        const int64_t c = capacidade.value_or(0);
        if (duracao > I * c) {
            e.intervalo = TextoIntervalo(c > 0 ? int((duracao + c - 1) / c) : 18 * 3600);
            return Falha(T14::IntervaloTempoInvalido, "medIntervalo");
        }
        return std::nullopt;
    };
    if (e.modoInicio == InicioImediato && e.modoFim == FimData)
        if (auto f = cabe(fim - e.momentoImediato))
            return f;
    if (e.modoInicio == InicioData && e.modoFim == FimData) {
        // Requires at least one interval between start and end, which also refuses an end before
        // the start.
        if (I > fim - inicio)
            return Falha(T14::InicioAnteriorFinal, "dtpHorarioInicial");
        if (auto f = cabe(fim - inicio))
            return f;
    }
    return std::nullopt;
}

} // namespace

ResultadoValidacao ValidaTudo(EdicaoConfiguracao &e, const CamposConfiguracao &lido, int64_t agora)
{
    ResultadoValidacao r;
    // A title the record cannot hold is refused, never cut short without a word.
    if (e.titulo.trimmed().size() > 16) {
        r.falha = Falha(T14::ValorInvalido, "edtTitulo");
        return r;
    }
    // Channels go first because the minimum interval and the capacity used by the common checks
    // depend on their sensors and modes.
    r.falha = ValidaCanais(e, lido, r.avisos);
    if (!r.falha)
        r.falha = ValidaComuns(e, agora);
    return r;
}

bool PerguntaFatorEscala(const EdicaoConfiguracao &e)
{
    const Perfil &p = PerfilDe(e);
    // A pulse channel that can be switched off and has sensor 0 needs no scale factor.
    if (!p.CanalPulsos() || (p.canal[0].desligavel && e.canal[0].sensor == 0))
        return false;
    if (e.unidadePulso < 1 || e.unidadePulso > 8)
        return false;
    // Asks again only after a change of unit or interval; the interval is compared as text, not as
    // seconds.
    return e.unidadePulso != e.unidadeRegistrada || e.intervalo != e.intervaloRegistrado;
}
