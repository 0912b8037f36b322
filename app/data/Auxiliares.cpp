/*
 * Backs the windows' fields and labels with small conversions and checks. The key filter builds
 * the text that a key would produce, trims it and tests it with the private converters before it
 * counts decimals. Overloads without a separator ask Regional() for the current one on each call.
 * Espera differs from the rest: it runs the event loop, so other window code can run before it
 * returns.
 */
#include "app/data/Auxiliares.h"

#include "app/data/DataHora.h"
#include "app/data/Regional.h"
#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cmath>
#include <limits>

// The version is set once, by project() in the top CMakeLists.txt.
#if !defined(MIRELO_VERSAO_MAIOR) || !defined(MIRELO_VERSAO_MENOR)
#error "MIRELO_VERSAO_MAIOR and MIRELO_VERSAO_MENOR come from the build"
#endif

int32_t Arredonda(double x)
{
    if (std::isnan(x))
        return 0;
    const long double deslocado =
        x >= 0 ? static_cast<long double>(x) + 0.5L : static_cast<long double>(x) - 0.5L;
    constexpr long double kMaximo = std::numeric_limits<int32_t>::max();
    constexpr long double kMinimo = std::numeric_limits<int32_t>::min();
    // Clamping comes before the cast, because converting a floating value that the integer type
    // cannot hold is undefined; infinities end here too.
    if (deslocado >= kMaximo)
        return std::numeric_limits<int32_t>::max();
    if (deslocado <= kMinimo)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(static_cast<int64_t>(deslocado)); // truncates toward zero
}

int ContaCasasDecimais(const QString &numero, QChar separador)
{
    const qsizetype pos = numero.indexOf(separador);
    if (pos < 0)
        return 0;
    int casas = 0;
    for (qsizetype i = pos + 1; i < numero.size(); ++i)
        if (numero.at(i) != QLatin1Char(' '))
            ++casas;
    return casas;
}

int ContaCasasDecimais(const QString &numero)
{
    return ContaCasasDecimais(numero, Regional().separadorDecimal);
}

void AjustaSeparadorDecimal(QString &texto)
{
    const QChar separador = Regional().separadorDecimal;
    if (separador != QLatin1Char('.') && separador != QLatin1Char(','))
        return;
    for (QChar &c : texto)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = separador;
}

namespace {

bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whole number that fits in 32 bits, with an optional sign.
bool ConverteInteiro(const QString &t)
{
    bool ok = false;
    t.toInt(&ok, 10);
    // toInt ignores white space at both ends, so a blank has to be refused separately.
    return ok && !t.contains(QLatin1Char(' '));
}

// Optional sign, digits with at most one separator, at least one digit.
bool ConverteReal(const QString &t, QChar separador)
{
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    bool separadorVisto = false;
    bool digitoVisto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (EhDigito(c)) {
            digitoVisto = true;
        } else if (c == separador && !separadorVisto) {
            separadorVisto = true;
        } else {
            return false;
        }
    }
    // With a comma as separator, "5," passes, so typing can go on, but "," and "-," fail: a digit
    // must come before the separator.
    return digitoVisto;
}

} // namespace

QChar FiltraTecla(const QString &texto, int tamanhoSelecao, QChar tecla, int casas, bool permiteNegativo,
                  QChar separador)
{
    if (tecla == kTeclaRetrocesso)
        return tecla;
    const bool decimal = casas > 0;
    const bool aceita =
        EhDigito(tecla) || (decimal && tecla == separador) || (permiteNegativo && tecla == QLatin1Char('-'));
    if (!aceita)
        return kTeclaRecusada;
    // With a selection just the kind of key is checked: the length alone does not tell which
    // characters the key replaces.
    if (tamanhoSelecao > 0)
        return tecla;

    // The key is tested as if typed at the end: with one decimal place, "1,5" and the key 2 give
    // "1,52", which is refused.
    const QString resultado = TrimDelphi(texto + tecla);
    // A lone sign does not convert yet, but refusing it would make "-5" impossible to type.
    if (resultado.isEmpty() || resultado == QLatin1String("-") || resultado == QLatin1String("+"))
        return tecla;
    // The 32-bit range limits the length too: after "214748364" the key 7 is taken and 8 is
    // refused.
    if (!decimal)
        return ConverteInteiro(resultado) ? tecla : kTeclaRecusada;
    if (!ConverteReal(resultado, separador) || ContaCasasDecimais(resultado, separador) > casas)
        return kTeclaRecusada;
    return tecla;
}

QChar FiltraTecla(const QString &texto, int tamanhoSelecao, QChar tecla, int casas, bool permiteNegativo)
{
    return FiltraTecla(texto, tamanhoSelecao, tecla, casas, permiteNegativo, Regional().separadorDecimal);
}

ResultadoIntervalo VerificaIntervalo(const QString &hhmmss)
{
    const QString digitos = hhmmss.mid(0, 2) + hhmmss.mid(3, 2) + hhmmss.mid(6, 2);
    bool numero = !digitos.isEmpty();
    for (const QChar c : digitos)
        numero = numero && EhDigito(c);
    // This comes before the time check because "00:00:00" is a valid time of day and would
    // otherwise return Valido.
    if (numero && digitos.toLongLong() == 0)
        return ResultadoIntervalo::IntervaloZero;
    const bool forma =
        hhmmss.size() == 8 && hhmmss.at(2) == QLatin1Char(':') && hhmmss.at(5) == QLatin1Char(':');
    // QTime refuses parts out of range, such as "24:00:00" or "12:60:00", which have the right
    // shape.
    if (!numero || !forma || !QTime::fromString(hhmmss, QStringLiteral("HH:mm:ss")).isValid())
        return ResultadoIntervalo::HorarioInvalido;
    return ResultadoIntervalo::Valido;
}

QString RemoveEspacos(const QString &texto)
{
    QString r = texto;
    r.remove(QLatin1Char(' '));
    return r;
}

void CompletaComEspacos(QString &texto, int tamanho)
{
    if (texto.size() < tamanho)
        texto += QString(tamanho - texto.size(), QLatin1Char(' '));
}

void ExtraiNomeArquivo(QString &caminho)
{
    // A separator that does not occur gives -1, so the larger index is the last one of either
    // kind. A path ending in a separator leaves an empty name.
    const qsizetype barra =
        std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
    if (barra >= 0)
        caminho = caminho.mid(barra + 1);
}

void NomeArquivoValido(QString &nome)
{
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    // Pass a bare name: in a whole path the separators and the drive's colon would become '_' too.
    for (QChar &c : nome)
        if (proibidos.contains(c))
            c = QLatin1Char('_');
}

QString TrimDelphi(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= ' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

std::string TrimDelphi(const std::string &texto)
{
    size_t inicio = 0;
    size_t fim = texto.size();
    // Where char is signed, an accented byte such as 0xE7 is negative and would be trimmed as a
    // control without this cast.
    while (inicio < fim && static_cast<unsigned char>(texto[inicio]) <= ' ')
        ++inicio;
    while (fim > inicio && static_cast<unsigned char>(texto[fim - 1]) <= ' ')
        --fim;
    return texto.substr(inicio, fim - inicio);
}

int OrdemData(const QString &formato)
{
    for (const QChar c : formato) {
        switch (c.toUpper().unicode()) {
        case 'D':
            return 1;
        case 'Y':
        case 'E':
            return 2;
        case 'M':
            return 0;
        default:
            break;
        }
    }
    return 0;
}

int LarguraRotuloTempo(double t1, double t2)
{
    // Whole seconds of the span, rounded to the millisecond first so a day stays 86400 s.
    const double diferenca = std::fabs(t1 - t2) * 86400000.0;
    // llround needs a finite value within 64 bits; other spans count as 0 s and get the narrowest
    // label.
    const long long segundos =
        std::isfinite(diferenca) && diferenca < 9.0e18 ? std::llround(diferenca) / 1000 : 0;
    // The limits lie one second past 1, 30 and 365 days, and the additions accumulate: exactly one
    // day gives 8, two days 11, 31 days 11 + 3 = 14, and 400 days 14 + 5 = 19.
    int largura = segundos < 86401 ? 8 : 11;
    if (segundos >= 2592001)
        largura += 3;
    if (segundos >= 31536001)
        largura += 5;
    return largura;
}

QString FormataVersao(uint16_t versao)
{
    // The padding keeps 205 ("2.05") apart from 250 ("2.50").
    return QStringLiteral("%1.%2").arg(versao / 100).arg(versao % 100, 2, 10, QLatin1Char('0'));
}

QString VersaoPrograma()
{
    return QStringLiteral("%1.%2").arg(MIRELO_VERSAO_MAIOR).arg(MIRELO_VERSAO_MENOR, 2, 10, QLatin1Char('0'));
}

namespace {

QString TextoData(double dias)
{
    const QDateTime instante = DiasParaDataHora(dias);
    return Texto(T3::Data) + QLatin1Char(' ') + instante.date().toString(Regional().formatoDataCurta)
           + QLatin1Char(' ') + Texto(T3::Horario) + QLatin1Char(' ')
           + instante.time().toString(Regional().formatoHora);
}

} // namespace

QString TextoModoInicio(int modoInicio, double dataInicio)
{
    switch (modoInicio) {
    case 0:
        return Texto(T3::StartViaPalm); // "Start via Palm"
    case 1:
        return Texto(T3::Imediato); // "Imediato"
    case 2:
        return Texto(T3::ViaBotaoStart); // "Via Botão de Start"
    case 4:
        return Texto(T3::Setpoint); // "Setpoint"
    case 8:
        return TextoData(dataInicio);
    case 18:
        return Texto(T3::EntradaDigital); // "Entrada Digital"
    default:
        return Texto(T9::Indefinido); // "Indefinido"
    }
}

QString TextoModoFim(int modoFim, int modoInicio, double dataFim, int64_t aquisicoesFim)
{
    switch (modoFim) {
    case 0:
        // Stop mode 0 depends on how the acquisition started: start mode 2 names the button, and
        // any other start names the setpoint.
        return modoInicio == 2 ? Texto(T3::ViaBotaoStart) : Texto(T3::Setpoint);
    case 1:
        return Texto(T3::MemoriaCheia); // "Memória Cheia"
    case 2:
        return Texto(T3::NaoPararMemoriaCircular); // "Não Parar (Memória Circular)"
    case 4:
        return Texto(T3::Apos) + QLatin1Char(' ') + QString::number(aquisicoesFim) + QLatin1Char(' ')
               + Texto(T3::Aquisicoes);
    case 8:
        return TextoData(dataFim);
    default:
        return Texto(T9::Indefinido);
    }
}

void Espera(int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    // Handlers run inside this loop, so the caller's state can change during the wait, and a slow
    // handler makes it last longer than `ms`. With 0 or less it returns at once and processes no
    // events.
    while (relogio.elapsed() < ms) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
}
