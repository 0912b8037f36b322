/*
 * Builds a table of named fields for the model and present state of an edit, and serves both
 * listing and setting from it. Campos assembles the table from the common entries and those of
 * each channel kind; an entry pairs a reader with a writer and a rank. CamposEdicao runs the
 * readers, while DefineCamposEdicao sorts the requests by rank and runs the writers one after the
 * other on the same edit. A writer parses the text, tests it against the profile or Habilitacao,
 * then stores it or calls the edit's own handler so that dependent values follow. An empty
 * Resultado means success, a text is the refusal.
 */
#include "app/config/CamposEdicao.h"

#include "app/config/CanaisConfiguracao.h"
#include "app/textos/Textos.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>

namespace {

using Resultado = std::optional<QString>;

// What a writer needs besides the edit. `lido` is a reference, so a Contexto must not outlive the
// record handed to DefineCamposEdicao.
struct Contexto {
    const CamposConfiguracao &lido;
    int64_t agora;
};

// One entry of the table. An empty `le` marks a name that can be set but is not listed. The
// functions capture channel numbers and names by value, so an entry stays valid after the function
// that built it returns.
struct Campo {
    QString nome;
    // In use: 0 daily repetition, 1 start mode, 2 stop mode, 3 temperature or pulse unit, 4 input,
    // 5 interval and pulse factors, 6 most texts, modes and instants, 7 limit boxes, 8 limit
    // values. A new field must rank after whatever its writer reads or whatever would overwrite
    // it.
    int ordem; // fields of a lower order are set first
    std::function<QVariant(const EdicaoConfiguracao &)> le;
    std::function<Resultado(EdicaoConfiguracao &, const QString &, const Contexto &)> define;
};

Resultado Invalido(const QString &nome)
{
    return nome + QStringLiteral(": ") + Texto(T14::ValorInvalido);
}

// Case and outer blanks do not matter: " Yes " is true. Other text gives nothing rather than
// false, so a caller can refuse it and must test the result before using it.
std::optional<bool> Booleano(const QString &v)
{
    const QString t = v.trimmed().toLower();
    if (t == "true" || t == "1" || t == "yes")
        return true;
    if (t == "false" || t == "0" || t == "no")
        return false;
    return std::nullopt;
}

// The whole trimmed text must be a decimal int: "4x", an empty text and a number too large for int
// give nothing, not 0.
std::optional<int> Inteiro(const QString &v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Day zero of the edit's dates: 1900-01-01 is day 2.
QDate Dia0()
{
    return QDate(1899, 12, 30);
}

// `dia` counts seconds from Dia0, not days; the division drops any part of a day, and the time
// comes from `segundos` alone. With dia = 2 * SegundosPorDia and segundos = 3661 the text is
// 1900-01-01T01:01:01.
QString DataHora(int64_t dia, int segundos)
{
    const QDate d = Dia0().addDays(dia / SegundosPorDia);
    return d.toString(Qt::ISODate) + 'T'
           + QTime::fromMSecsSinceStartOfDay(segundos * 1000).toString("HH:mm:ss");
}

// The inverse of DataHora: first the midnight of the day in seconds from Dia0, then the seconds
// since that midnight. Date and time are taken as written, with no change of zone, and fractions
// of a second are cut.
std::optional<std::pair<int64_t, int>> LeDataHora(const QString &v)
{
    QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    return std::pair{Dia0().daysTo(dt.date()) * SegundosPorDia, dt.time().msecsSinceStartOfDay() / 1000};
}

// Tries the form with seconds first, then without: "07:30" gives 27000.
std::optional<int> LeHora(const QString &v)
{
    QTime t = QTime::fromString(v.trimmed(), "HH:mm:ss");
    if (!t.isValid())
        t = QTime::fromString(v.trimmed(), "HH:mm");
    return t.isValid() ? std::optional<int>(t.msecsSinceStartOfDay() / 1000) : std::nullopt;
}

bool Pulso(const EdicaoConfiguracao &e)
{
    return PerfilDe(e).CanalPulsos();
}

// Whether the button of a start mode is enabled. A number with no case is false, so the ModoInicio
// writer can pass any integer it parsed.
bool BotaoInicio(const HabilitacaoModos &h, int modo)
{
    switch (modo) {
    case InicioRemoto:
        return h.remoto;
    case InicioImediato:
        return h.imediato;
    case InicioBotao:
        return h.botao;
    case InicioSetpoint:
        return h.setpoint;
    case InicioData:
        return h.data;
    case InicioEntradaDigital:
        return h.digital;
    default:
        return false;
    }
}

// The same for the stop modes; an unknown number counts as a disabled button.
bool BotaoFim(const HabilitacaoModos &h, int modo)
{
    switch (modo) {
    case FimMemoriaCheia:
        return h.memoriaCheia;
    case FimMemoriaCircular:
        return h.memoriaCircular;
    case FimNrAquisicoes:
        return h.nrAquisicoes;
    case FimData:
        return h.dataFinal;
    default:
        return false;
    }
}

// A text field of at most `largura` characters.
Campo Texto_(const QString &nome, int ordem, int largura, QString EdicaoConfiguracao::*membro)
{
    return {nome, ordem, [membro](const EdicaoConfiguracao &e) { return QVariant(e.*membro); },
            [nome, largura, membro](EdicaoConfiguracao &e, const QString &v, const Contexto &) -> Resultado {
                // Outer blanks do not count towards the width, yet the text is stored with them.
                if (v.trimmed().size() > largura)
                    return Invalido(nome);
                e.*membro = v;
                return std::nullopt;
            }};
}

// A text field of one channel. It takes any text: for an analog channel the checks are in
// ValidaAnalogico. `aoMudar` runs after the store, with the new text and the former one, and may
// change the stored text again, as AlteraEscala does.
Campo TextoCanal(const QString &nome, int ordem, int canal, QString EdicaoCanal::*membro,
                 std::function<void(EdicaoConfiguracao &, const QString &, const QString &)> aoMudar = {})
{
    return {nome, ordem,
            [canal, membro](const EdicaoConfiguracao &e) { return QVariant(e.canal[canal].*membro); },
            [canal, membro, aoMudar](EdicaoConfiguracao &e, const QString &v, const Contexto &) -> Resultado {
                // Copied before the assignment, which would overwrite it.
                const QString anterior = e.canal[canal].*membro;
                e.canal[canal].*membro = v;
                if (aoMudar)
                    aoMudar(e, v, anterior);
                return std::nullopt;
            }};
}

// The entries that do not depend on the kind of channel. `ed` only decides which entries exist;
// the functions work on the edit they are called with.
void Comuns(std::vector<Campo> &c, const EdicaoConfiguracao &ed)
{
    c.push_back(Texto_("Titulo", 6, 16, &EdicaoConfiguracao::titulo));
    c.push_back(Texto_("Intervalo", 5, 8, &EdicaoConfiguracao::intervalo));
    if (PerfilDe(ed).RepeticaoDiaria())
        c.push_back({"RepeticaoDiaria", 0,
                     [](const EdicaoConfiguracao &e) { return QVariant(e.repeticaoDiaria); },
                     [](EdicaoConfiguracao &e, const QString &v, const Contexto &x) -> Resultado {
                         const auto b = Booleano(v);
                         // Switching off is accepted in any state, switching on only while the box
                         // is enabled.
                         if (!b || (*b && !Habilitacao(e).repeticaoDiaria))
                             return Invalido("RepeticaoDiaria");
                         // The handler runs on a change only, so giving the present value again
                         // succeeds and leaves the dependent fields alone.
                         if (*b != e.repeticaoDiaria)
                             DefineRepeticaoDiaria(e, *b, x.agora);
                         return std::nullopt;
                     }});
    c.push_back({"ModoInicio", 1, [](const EdicaoConfiguracao &e) { return QVariant(e.modoInicio); },
                 [](EdicaoConfiguracao &e, const QString &v, const Contexto &x) -> Resultado {
                     const auto n = Inteiro(v);
                     // The number must be parsed, offered by the family and have its button
                     // enabled, tested in that order so that *n is read only when present.
                     // Habilitacao is asked now, when a daily repetition given in the same call
                     // (order 0) is already set.
                     if (!n || !OfereceInicio(e.familia, *n) || !BotaoInicio(Habilitacao(e), *n))
                         return Invalido("ModoInicio");
                     ClicaInicio(e, *n, x.agora);
                     return std::nullopt;
                 }});
    c.push_back({"ModoFim", 2, [](const EdicaoConfiguracao &e) { return QVariant(e.modoFim); },
                 [](EdicaoConfiguracao &e, const QString &v, const Contexto &x) -> Resultado {
                     const auto n = Inteiro(v);
                     // Order 2 puts this after the start mode, so the enabled buttons are those of
                     // the mode just chosen.
                     if (!n || !BotaoFim(Habilitacao(e), *n))
                         return Invalido("ModoFim");
                     ClicaFim(e, *n, &x.lido, x.agora);
                     return std::nullopt;
                 }});
    c.push_back({"InicioAquisicoes", 6,
                 [](const EdicaoConfiguracao &e) -> QVariant {
                     // The field stays in the list with a null value when the start is not by
                     // date.
                     if (e.modoInicio != InicioData)
                         return QVariant();
                     return DataHora(e.dataInicial,
                                     e.repeticaoDiaria ? e.horarioInicialDiario : e.horarioInicial);
                 },
                 [](EdicaoConfiguracao &e, const QString &v, const Contexto &) -> Resultado {
                     const auto dh = LeDataHora(v);
                     const HabilitacaoModos h = Habilitacao(e);
                     if (!dh || !h.dataCampo)
                         return Invalido("InicioAquisicoes");
                     e.dataInicial = dh->first;
                     // The day is stored in either case. The time goes to the daily or the single
                     // start time, and is left out without an error when neither takes it.
                     if (e.repeticaoDiaria)
                         e.horarioInicialDiario = dh->second;
                     else if (h.horario)
                         e.horarioInicial = dh->second;
                     return std::nullopt;
                 }});
    // One name for three contents: a time of day under daily repetition, the number of
    // acquisitions as text, or a date-time. With another stop mode it reads as null and cannot be
    // set.
    c.push_back(
        {"FimAquisicoes", 6,
         [](const EdicaoConfiguracao &e) -> QVariant {
             if (e.repeticaoDiaria)
                 return QTime::fromMSecsSinceStartOfDay(e.horarioFinalDiario * 1000).toString("HH:mm:ss");
             if (e.modoFim == FimNrAquisicoes)
                 return e.nrAquisicoes;
             if (e.modoFim == FimData)
                 return DataHora(e.dataFinal, e.horarioFinal);
             return QVariant();
         },
         [](EdicaoConfiguracao &e, const QString &v, const Contexto &) -> Resultado {
             const HabilitacaoModos h = Habilitacao(e);
             // Daily repetition is tested first, as in the reader, so it decides the format
             // whatever the stop mode is. The other branches follow the enabled controls.
             if (e.repeticaoDiaria) {
                 const auto t = LeHora(v);
                 if (!t)
                     return Invalido("FimAquisicoes");
                 e.horarioFinalDiario = *t;
             } else if (h.nrCampo) {
                 // The count stays a text; this limits it to five characters.
                 if (v.trimmed().size() > 5)
                     return Invalido("FimAquisicoes");
                 e.nrAquisicoes = v;
             } else if (h.dataFinalCampo) {
                 const auto dh = LeDataHora(v);
                 if (!dh)
                     return Invalido("FimAquisicoes");
                 e.dataFinal = dh->first;
                 if (h.horarioFinal)
                     e.horarioFinal = dh->second;
             } else {
                 return Invalido("FimAquisicoes");
             }
             return std::nullopt;
         }});
    if (PerfilDe(ed).TemSinalExterno())
        c.push_back(
            {"SinalExterno", 6,
             [](const EdicaoConfiguracao &e) { return QVariant(FormataNumero(e.sinalExterno * 0.5, 1)); },
             [](EdicaoConfiguracao &e, const QString &v, const Contexto &) -> Resultado {
                 const auto s = ConverteNumero(v);
                 // The edit keeps half steps from 0 to 20, so 0 to 10 in the field: 3.5 becomes 7,
                 // while 3.2 gives 6.4 steps and is refused rather than rounded. An unreadable
                 // text becomes -1 and fails too.
                 const double passos = s ? *s * 2 : -1;
                 if (!s || passos < 0 || passos > 20 || passos != std::floor(passos))
                     return Invalido("SinalExterno");
                 e.sinalExterno = int(passos);
                 return std::nullopt;
             }});
}

// Input of a channel: the record's code, turned into the list index.
Campo Sensor(int canal)
{
    const QString nome = QStringLiteral("SensorCanal%1").arg(canal + 1);
    // The profile gives the code of a list index; the way back is the search in the writer.
    auto codigo = [canal](const EdicaoConfiguracao &e, int indice) {
        return PerfilDe(e).canal[canal].CodigoEntrada(indice);
    };
    return {
        nome, 4,
        [canal, codigo](const EdicaoConfiguracao &e) { return QVariant(codigo(e, e.canal[canal].sensor)); },
        [canal, codigo, nome](EdicaoConfiguracao &e, const QString &v, const Contexto &x) -> Resultado {
            const auto n = Inteiro(v);
            // Channel 1 of the temperature members is a disabled list: it keeps what was read.
            const bool fixo = canal == 0 && PerfilDe(e).Canal1Fixo();
            const int itens = PerfilDe(e).canal[canal].ItensEntrada();
            // Stays -1 when the text is no integer, since the loop then does not run, or when no
            // item has the code. If two items shared a code, the later one would win.
            int indice = -1;
            for (int i = 0; n && i < itens; ++i)
                if (codigo(e, i) == *n)
                    indice = i;
            // A fixed list still accepts the code it already holds, so listed values can be given
            // back unchanged.
            if (indice < 0 || (fixo && indice != e.canal[canal].sensor))
                return Invalido(nome);
            e.canal[canal].sensor = indice;
            // This resets the scale texts to those of the input. Inputs therefore rank 4 and the
            // analog scales 6: the other way round, a scale given in the same call would be lost.
            if (PerfilDe(e).canal[canal].Analogico())
                AjustaEntradaAnalogica(e, canal, x.lido);
            return std::nullopt;
        }};
}

// Ranks before the input, so that when both are given the range set by the input is already in the
// new unit.
Campo Unidade(int canal)
{
    const QString nome = QStringLiteral("UnidadeTemperatura%1").arg(canal + 1);
    return {nome, 3, [canal](const EdicaoConfiguracao &e) { return QVariant(e.canal[canal].unidade); },
            [canal, nome](EdicaoConfiguracao &e, const QString &v, const Contexto &x) -> Resultado {
                const auto n = Inteiro(v);
                // 0 is Celsius, 1 Fahrenheit.
                if (!n || *n < 0 || *n > 1)
                    return Invalido(nome);
                e.canal[canal].unidade = *n;
                // As choosing the input again: the range of a temperature input follows the unit.
                if (PerfilDe(e).canal[canal].Termopares())
                    AjustaEntradaAnalogica(e, canal, x.lido);
                return std::nullopt;
            }};
}

// The edit holds a list index, the field shows the record's code; CodigoModo and IndiceModo
// convert between them for the family.
Campo Modo(int canal)
{
    const QString nome = QStringLiteral("ModoAquisicaoCanal%1").arg(canal + 1);
    return {nome, 6,
            [canal](const EdicaoConfiguracao &e) {
                const int i = e.canal[canal].modo;
                // A negative index means the mode read is not in the list; the code as read is
                // shown instead.
                return QVariant(i < 0 ? e.modoAquisicaoLido[canal] : CodigoModo(e.familia, i));
            },
            [canal, nome](EdicaoConfiguracao &e, const QString &v, const Contexto &) -> Resultado {
                const auto n = Inteiro(v);
                const int indice = n ? IndiceModo(e.familia, *n) : -1;
                // Only channel 1 has a mode that Habilitacao can disable; for channel 2 a known
                // code is enough.
                if (indice < 0 || (canal == 0 && !Habilitacao(e).modoAquisicao1))
                    return Invalido(nome);
                e.canal[canal].modo = indice;
                return std::nullopt;
            }};
}

// Adds three entries per side: the box under its present name, the box under its other name, and
// the limit value. With start by setpoint on a member that has it, the lower side of channel 1
// gives LimiarInferior1 (listed), AlarmeInferior1 (accepted only) and LimiteInferior1.
void Alarmes(std::vector<Campo> &c, const EdicaoConfiguracao &ed, int canal)
{
    const QString n = QString::number(canal + 1);
    // Fixed when the table is built, not when a writer runs, so a table made before a change of
    // start mode lists the old names.
    const bool limiar = MembroSetpoint(ed.familia) && ed.modoInicio == InicioSetpoint;
    for (bool inferior : {true, false}) {
        const QString lado = inferior ? "Inferior" : "Superior";
        const QString nome = (limiar ? "Limiar" : "Alarme") + lado + n;
        auto le = [canal, inferior](const EdicaoConfiguracao &e) {
            return QVariant(inferior ? e.canal[canal].inferior : e.canal[canal].superior);
        };
        auto define = [canal, inferior, nome](EdicaoConfiguracao &e, const QString &v,
                                              const Contexto &x) -> Resultado {
            const auto b = Booleano(v);
            if (!b)
                return Invalido(nome);
            // Channel 1 goes through MarcaLimite, which also needs the record as read; on channel
            // 2 the box is a plain flag.
            if (canal == 0)
                MarcaLimite(e, x.lido, inferior, *b);
            else
                (inferior ? e.canal[canal].inferior : e.canal[canal].superior) = *b;
            return std::nullopt;
        };
        c.push_back({nome, 7, le, define});
        // The other spelling of the box is accepted too (it follows the start mode).
        c.push_back({(limiar ? "Alarme" : "Limiar") + lado + n, 7, nullptr, define});
        // As the field's key filter: no more decimals than the channel's alarms take.
        const QString nomeLimite = "Limite" + lado + n;
        // Chosen once per side, so reader and writer use the same text.
        QString EdicaoCanal::*membro = inferior ? &EdicaoCanal::valorInferior : &EdicaoCanal::valorSuperior;
        c.push_back(
            {nomeLimite, 8,
             [canal, membro](const EdicaoConfiguracao &e) { return QVariant(e.canal[canal].*membro); },
             [canal, membro, nomeLimite](EdicaoConfiguracao &e, const QString &v,
                                         const Contexto &) -> Resultado {
                 // Limits rank after the scales because a linear analog input takes its decimals
                 // from them: with scales 0.0 and 100.0 a limit of 12.34 has one decimal too many.
                 // The text is stored whether or not its box is marked.
                 if (CasasDecimais(v) > CasasAlarme(e, canal))
                     return Invalido(nomeLimite);
                 e.canal[canal].*membro = v;
                 return std::nullopt;
             }});
    }
}

// The entries of an analog channel, for either channel number.
void Analogico(std::vector<Campo> &c, const EdicaoConfiguracao &e, int canal)
{
    const QString n = QString::number(canal + 1);
    c.push_back(TextoCanal("TagCanal" + n, 6, canal, &EdicaoCanal::tag));
    c.push_back(Sensor(canal));
    if (PerfilDe(e).canal[canal].Termopares())
        c.push_back(Unidade(canal));
    c.push_back(TextoCanal("UnidadeCanal" + n, 6, canal, &EdicaoCanal::unidadeTexto));
    c.push_back(Modo(canal));
    c.push_back(TextoCanal("OffsetIndicacao" + n, 6, canal, &EdicaoCanal::offset));
    // AlteraEscala runs once the text is stored: it clears a text that is no number and rewrites
    // the alarm texts with the new decimals. It must come before the limits, or it would reformat
    // those just given.
    for (bool inferior : {true, false})
        c.push_back(TextoCanal((inferior ? "EscalaInferior" : "EscalaSuperior") + n, 6, canal,
                               inferior ? &EdicaoCanal::escalaInferior : &EdicaoCanal::escalaSuperior,
                               [canal, inferior](EdicaoConfiguracao &e, const QString &v, const QString &) {
                                   AlteraEscala(e, canal, inferior, v);
                               }));
    Alarmes(c, e, canal);
}

// The pulse channel, which is channel 1 only. Its tag is offered only where there is a second
// channel.
void CanalPulso(std::vector<Campo> &c, const EdicaoConfiguracao &e)
{
    if (PerfilDe(e).TemCanal2())
        c.push_back(TextoCanal("TagCanal1", 6, 0, &EdicaoCanal::tag));
    c.push_back(Sensor(0));
    // The text and its index in the unit list go together: changing one without the other would
    // leave unidadePulso behind. Order 3 sets the unit before the factors.
    c.push_back(TextoCanal("UnidadeCanal1", 3, 0, &EdicaoCanal::unidadeTexto,
                           [](EdicaoConfiguracao &e, const QString &v, const QString &) {
                               e.unidadePulso = IndiceUnidadePulso(v);
                           }));
    // For pulses the two scale names carry the factors: EscalaInferior1 is fatorMedidor here and
    // EscalaSuperior1 is fatorEscala, not the scale texts of an analog channel.
    c.push_back(TextoCanal(
        "EscalaInferior1", 5, 0, &EdicaoCanal::fatorMedidor,
        [](EdicaoConfiguracao &e, const QString &v, const QString &) { AlteraFatorMedidor(e, v); }));
    c.push_back(TextoCanal(
        "EscalaSuperior1", 5, 0, &EdicaoCanal::fatorEscala,
        [](EdicaoConfiguracao &e, const QString &v, const QString &) { AlteraFatorEscala(e, v); }));
    Alarmes(c, e, 0);
}

// The temperature members, with the second channel of those that also measure humidity.
void CanaisTemperatura(std::vector<Campo> &c, const EdicaoConfiguracao &e)
{
    if (PerfilDe(e).TemperaturaUmidade())
        c.push_back(TextoCanal("TagCanal1", 6, 0, &EdicaoCanal::tag));
    c.push_back(Sensor(0));
    c.push_back(Unidade(0));
    c.push_back(Modo(0));
    c.push_back(TextoCanal("OffsetIndicacao1", 6, 0, &EdicaoCanal::offset));
    Alarmes(c, e, 0);
    if (!PerfilDe(e).TemperaturaUmidade())
        return;
    // Channel 2 gets no unit and no alarm entries, so those names are unknown fields here.
    c.push_back(TextoCanal("TagCanal2", 6, 1, &EdicaoCanal::tag));
    c.push_back(Sensor(1));
    c.push_back(Modo(1));
    c.push_back(TextoCanal("OffsetIndicacao2", 6, 1, &EdicaoCanal::offset));
}

// The table for the edit as it stands. It must be built again after a writer has run if its names
// are to match the new state.
std::vector<Campo> Campos(const EdicaoConfiguracao &e)
{
    std::vector<Campo> c;
    Comuns(c, e);
    const Perfil &p = PerfilDe(e);
    if (p.CanalPulsos())
        CanalPulso(c, e);
    else if (p.canal[0].Analogico())
        Analogico(c, e, 0);
    else
        CanaisTemperatura(c, e);
    // CanaisTemperatura adds its own channel 2, so this is for an analog one only.
    if (p.TemCanal2() && p.canal[1].Analogico())
        Analogico(c, e, 1);
    return c;
}

} // namespace

// Values come in the order of the table, not by rank. Entries without a reader are skipped, so a
// limit box appears once, under its present name.
std::vector<std::pair<QString, QVariant>> CamposEdicao(const EdicaoConfiguracao &e)
{
    std::vector<std::pair<QString, QVariant>> r;
    for (const Campo &c : Campos(e))
        if (c.le)
            r.emplace_back(c.nome, c.le(e));
    return r;
}

// Works in two passes. The first looks up every name and changes nothing, so an unknown name
// leaves the edit as it was; the second applies the values, and an error there leaves the earlier
// ones set.
std::optional<QString> DefineCamposEdicao(EdicaoConfiguracao &e, const CamposConfiguracao &lido,
                                          const QList<QPair<QString, QString>> &campos, int64_t agora)
{
    struct Pendente {
        int ordem;
        qsizetype posicao;
        QString nome, valor;
    };
    std::vector<Pendente> pendentes;
    const std::vector<Campo> todos = Campos(e);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const auto it = std::find_if(todos.begin(), todos.end(),
                                     [&](const Campo &c) { return c.nome == campos[i].first; });
        if (it == todos.end())
            return QStringLiteral("%1: unknown field for this model").arg(campos[i].first);
        pendentes.push_back({it->ordem, i, campos[i].first, campos[i].second});
    }
    // LimiteSuperior1, EscalaSuperior1 and ModoInicio given in this order are applied in reverse,
    // by ranks 8, 6 and 1. Being stable, the sort keeps the caller's order within a rank, so of a
    // name given twice the last value stays.
    std::stable_sort(pendentes.begin(), pendentes.end(),
                     [](const Pendente &a, const Pendente &b) { return a.ordem < b.ordem; });
    const Contexto x{lido, agora};
    for (const Pendente &p : pendentes) {
        // The list is built again each time: the start mode renames the limit boxes.
        const std::vector<Campo> atuais = Campos(e);
        // Both names of a limit box are in each table, so a box named for the old start mode is
        // still found after the mode changes.
        const auto it =
            std::find_if(atuais.begin(), atuais.end(), [&](const Campo &c) { return c.nome == p.nome; });
        if (it == atuais.end())
            return QStringLiteral("%1: unknown field for this model").arg(p.nome);
        if (auto erro = it->define(e, p.valor, x))
            return erro;
    }
    return std::nullopt;
}
