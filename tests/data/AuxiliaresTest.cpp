/*
 * Runs the small text, number, date and key-filter helpers over tables of inputs and expected
 * results. Com builds regional settings that DefineRegional installs for the whole process, and
 * helpers called without a separator or format read them from there. The settings outlive the test
 * that made them, so a test that depends on them installs its own before the first call. Times are
 * doubles that count days, the fraction being the time of day.
 */
#include "app/data/Auxiliares.h"
#include "app/data/DataHora.h"
#include "app/data/Regional.h"

#include "tests/support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The date and time formats are fixed too, since AcquisitionModes expects texts such as 05/03/2024
// and 13:00:00 whatever the machine's locale.
ConfiguracaoRegional Com(QChar separador)
{
    ConfiguracaoRegional c;
    c.separadorDecimal = separador;
    c.formatoDataCurta = QStringLiteral("dd/MM/yyyy");
    c.formatoHora = QStringLiteral("HH:mm:ss");
    return c;
}

TEST(Arredonda, HalvesAwayFromZeroAndClamped)
{
    // A double holds a 32-bit integer exactly, so the limits below are not blurred: maximo - 0.6
    // is 2147483646.4 and rounds to 2147483646, one below the limit.
    const double maximo = std::numeric_limits<int32_t>::max();
    struct {
        double x;
        int32_t esperado;
    } casos[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.4, 0},
        {-0.4, 0},
        {0.5, 1},
        {-0.5, -1},
        {1.49999, 1},
        {-1.5, -2},
        {0.49999999999999994, 0}, // x + 0.5 in plain double would round up to 1
        {maximo - 0.6, std::numeric_limits<int32_t>::max() - 1},
        {maximo, std::numeric_limits<int32_t>::max()},
        {1e300, std::numeric_limits<int32_t>::max()},
        {-1e300, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Arredonda(c.x), c.esperado) << c.x;
}

// Counts what follows the first separator, leaving blanks out: "1,2 3 " has 2 and 3 after the
// comma and gives 2, while "1,2,3" gives 3 because the second comma is counted as well. The other
// spelling is no separator, so "12.500" gives 0 under a comma.
TEST(ContaCasasDecimais, FollowsTheComputersSeparator)
{
    struct {
        const char *texto;
        QChar separador;
        int esperado;
    } casos[] = {
        {"12,500", ',', 3}, {"12", ',', 0},     {"12.500", ',', 0}, {"12.500", '.', 3},
        {"12,500", '.', 0}, {"1,2 3 ", ',', 2}, {",", ',', 0},      {"1,2,3", ',', 3},
    };
    for (const auto &c : casos) {
        DefineRegional(Com(c.separador));
        EXPECT_EQ(ContaCasasDecimais(QString::fromLatin1(c.texto)), c.esperado)
            << c.texto << " " << char(c.separador.unicode());
    }
}

TEST(AjustaSeparadorDecimal, BothSpellingsBecomeTheComputersOne)
{
    DefineRegional(Com(QLatin1Char(',')));
    QString t = QStringLiteral("1.5;2,5");
    AjustaSeparadorDecimal(t);
    EXPECT_EQ(t, QStringLiteral("1,5;2,5"));
    DefineRegional(Com(QLatin1Char('.')));
    AjustaSeparadorDecimal(t);
    EXPECT_EQ(t, QStringLiteral("1.5;2.5"));
    DefineRegional(Com(QChar(0x066B))); // neither: left alone
    AjustaSeparadorDecimal(t);
    EXPECT_EQ(t, QStringLiteral("1.5;2.5"));
}

// A key is judged by the text it would produce: "214748364" plus 7 is 2147483647, the largest
// 32-bit value, and passes, while 8 gives one more and is refused.
TEST(FiltraTecla, TableOfKeys)
{
    struct Caso {
        const char *texto;
        int selecao;
        char tecla;
        int casas;
        bool negativo;
        char separador;
        bool passa;
    };
    const Caso casos[] = {
        {"12", 0, '\b', 0, false, ',', true}, // backspace always
        {"", 0, '5', 0, false, ',', true},
        {"12", 0, 'a', 0, false, ',', false},
        {"12", 0, ',', 0, false, ',', false}, // integer field refuses the separator
        {"", 0, '-', 0, true, ',', true},     // a lone minus is allowed while typing
        {"", 0, '-', 0, false, ',', false},
        {"5", 0, '-', 0, true, ',', false}, // "5-" is not a number
        {"214748364", 0, '7', 0, false, ',', true},
        {"214748364", 0, '8', 0, false, ',', false}, // beyond 32 bits
        {"214748364", 3, '8', 0, false, ',', true},  // a selection replaces: not checked
        {"1", 0, ',', 2, false, ',', true},
        {"1", 0, '.', 2, false, ',', false}, // only the computer's separator
        {"1", 0, '.', 2, false, '.', true},
        {"1,2", 0, '5', 2, false, ',', true},
        {"1,25", 0, '5', 2, false, ',', false}, // three decimals where two are allowed
        {"1,2", 0, ',', 2, false, ',', false},  // second separator
        {"-", 0, ',', 2, true, ',', false},     // "-," does not convert
        {" 3", 0, '4', 0, false, ',', true},    // blanks trimmed before converting
        {"", 0, ' ', 0, false, ',', false},
    };
    for (const auto &c : casos) {
        const QChar tecla = QLatin1Char(c.tecla);
        const QChar r = FiltraTecla(QString::fromLatin1(c.texto), c.selecao, tecla, c.casas, c.negativo,
                                    QLatin1Char(c.separador));
        EXPECT_EQ(r, c.passa ? tecla : kTeclaRecusada) << "'" << c.texto << "' + '" << c.tecla << "'";
    }
    // With the last argument left out, the separator comes from these settings.
    DefineRegional(Com(QLatin1Char('.')));
    EXPECT_EQ(FiltraTecla(QStringLiteral("1"), 0, QLatin1Char('.'), 1, false), QLatin1Char('.'));
}

// Zero is a time of day but gets a result of its own. Blank minutes are invalid, not taken as 0,
// and colons are required, so "12-00-00" fails though its digits are in range.
TEST(VerificaIntervalo, ZeroIntervalAndInvalidTimes)
{
    struct {
        const char *texto;
        ResultadoIntervalo esperado;
    } casos[] = {
        {"00:00:00", ResultadoIntervalo::IntervaloZero},   {"25:00:00", ResultadoIntervalo::HorarioInvalido},
        {"00:60:00", ResultadoIntervalo::HorarioInvalido}, {"01:  :00", ResultadoIntervalo::HorarioInvalido},
        {"00:00:01", ResultadoIntervalo::Valido},          {"23:59:59", ResultadoIntervalo::Valido},
        {"", ResultadoIntervalo::HorarioInvalido},         {"12-00-00", ResultadoIntervalo::HorarioInvalido},
    };
    for (const auto &c : casos)
        EXPECT_EQ(VerificaIntervalo(QString::fromLatin1(c.texto)), c.esperado) << c.texto;
}

TEST(TextsAndFiles, Helpers)
{
    EXPECT_EQ(RemoveEspacos(QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    QString t = QStringLiteral("ab");
    CompletaComEspacos(t, 5);
    EXPECT_EQ(t, QStringLiteral("ab   "));
    CompletaComEspacos(t, 2);
    EXPECT_EQ(t, QStringLiteral("ab   "));

    struct {
        const char *caminho;
        const char *nome;
    } caminhos[] = {
        {"C:\\Dados\\coleta.mrl", "coleta.mrl"},
        {"/home/u/coleta.mrl", "coleta.mrl"},
        {"a/b\\c.mrl", "c.mrl"},
        {"coleta.mrl", "coleta.mrl"},
        {"pasta/", ""},
    };
    // The name starts after the last separator of either kind, so "a/b\c.mrl" gives c.mrl, and a
    // path ending in a separator gives an empty name.
    for (const auto &c : caminhos) {
        QString s = QString::fromLatin1(c.caminho);
        ExtraiNomeArquivo(s);
        EXPECT_EQ(s, QString::fromLatin1(c.nome)) << c.caminho;
    }

    QString nome = QStringLiteral("a\\b/c:d*e?f\"g<h>i|j.k Título");
    NomeArquivoValido(nome);
    EXPECT_EQ(nome, QStringLiteral("a_b_c_d_e_f_g_h_i_j.k Título"));

    // The explicit lengths here and in the next check keep the leading NULs in the text; without
    // them it would end at the first NUL and be empty.
    EXPECT_EQ(TrimDelphi(QString::fromUtf8("\0\t x y \r\n\x01", 9)), QStringLiteral("x y"));
    EXPECT_EQ(TrimDelphi(std::string("\0\0ab\0 ", 6)), "ab");
    // 0xA0 is negative where char is signed, so the limit has to be compared as an unsigned byte
    // or both would be trimmed.
    EXPECT_EQ(TrimDelphi(std::string("\xA0x\xA0")), "\xA0x\xA0"); // only up to the blank
}

// 0 stands for month first, 1 for day and 2 for year. The letters ee also give 2, and a format
// with no letter gives 0.
TEST(OrdemData, FirstLetterDecides)
{
    struct {
        const char *formato;
        int esperado;
    } casos[] = {
        {"dd/mm/yyyy", 1}, {"M/d/yy", 0}, {"yyyy-MM-dd", 2}, {"ee/MM", 2}, {"", 0}, {"/-.", 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(OrdemData(QString::fromLatin1(c.formato)), c.esperado) << c.formato;
}

TEST(LarguraRotuloTempo, BySpan)
{
    // Adding a whole number of days here is exact in a double, so the cases at 1, 30 and 365 days
    // lie right on a limit and belong to the narrower label; one second more takes the wider one,
    // such as 11 after 8.
    const double t2 = 45000.0 + 13.0 / 24; // any start, with a time of day
    const double segundo = 1.0 / 86400;
    struct {
        double span;
        int esperado;
    } casos[] = {
        {0, 8},     {1.0, 8},    {1.0 + segundo, 11},   {30.0, 11},  {30.0 + segundo, 14},
        {31.0, 14}, {365.0, 14}, {365.0 + segundo, 19}, {730.0, 19},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LarguraRotuloTempo(t2 + c.span, t2), c.esperado) << c.span;
}

TEST(Version, Formats)
{
    struct {
        uint16_t v;
        const char *texto;
    } casos[] = {{5, "0.05"}, {112, "1.12"}, {227, "2.27"}, {0, "0.00"}, {65535, "655.35"}};
    for (const auto &c : casos)
        EXPECT_EQ(FormataVersao(c.v), QString::fromLatin1(c.texto));
    // Fixed by hand: a new program version has to be entered here too.
    EXPECT_EQ(VersaoPrograma(), QStringLiteral("2.27"));
}

TEST(AcquisitionModes, StartAndStopTexts)
{
    DefineRegional(Com(QLatin1Char(',')));
    const double instante = DataHoraParaDias(QDateTime(QDate(2024, 3, 5), QTime(13, 0, 0), Qt::UTC));
    struct {
        int modo;
        QString esperado;
    } inicio[] = {
        {0, "Start via Palm"},
        {1, "Imediato"},
        {2, "Via Botão de Start"},
        {4, "Setpoint"},
        {8, "Data: 05/03/2024 Horário: 13:00:00"},
        {18, "Entrada Digital"},
        {3, "Indefinido"},
        {-1, "Indefinido"},
    };
    // The mode is matched as a whole number, not bit by bit: 3 is undefined although 1 and 2 both
    // have a text.
    for (const auto &c : inicio)
        EXPECT_EQ(TextoModoInicio(c.modo, instante), c.esperado) << c.modo;

    struct {
        int modoFim;
        int modoInicio;
        QString esperado;
    } fim[] = {
        {0, 2, "Via Botão de Start"},   {0, 1, "Setpoint"},
        {1, 1, "Memória Cheia"},        {2, 1, "Não Parar (Memória Circular)"},
        {4, 1, "Após 1500 aquisições"}, {8, 1, "Data: 05/03/2024 Horário: 13:00:00"},
        {16, 1, "Indefinido"},
    };
    // End mode 0 depends on the start mode: the button text when the start was by button (2),
    // Setpoint when it was immediate (1). The 1500 appears in mode 4 alone.
    for (const auto &c : fim)
        EXPECT_EQ(TextoModoFim(c.modoFim, c.modoInicio, instante, 1500), c.esperado) << c.modoFim;
}

TEST(DataHora, DayCountsBothWays)
{
    EXPECT_EQ(DiasParaDataHora(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(DiasParaDataHora(36526), QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
    // Below zero the whole part counts back and the fraction still counts forward: -1 is 29
    // December and .25 is 06:00 on that day, not 18:00 on the 28th.
    EXPECT_EQ(DiasParaDataHora(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
    // 13:00 as a day fraction is a hair below; rounding to the millisecond keeps 13:00:00.
    const double treze = 45000 + 13.0 / 24 - 1e-11;
    EXPECT_EQ(DiasParaDataHora(treze).time().toString(QStringLiteral("HH:mm:ss")),
              QStringLiteral("13:00:00"));
    // The fraction rounds to 86400000 ms, a full day, which has to carry into the next date.
    EXPECT_EQ(DiasParaDataHora(45000.99999999999).date(), QDate(1899, 12, 30).addDays(45001));
    // Rounding to the millisecond shifts a value by up to 0.5 ms, about 5.8e-9 day, which the
    // tolerance of 1e-8 lets through.
    for (const double d : {0.0, 36526.5, 45123.123456, -1.25, -700.75}) {
        EXPECT_NEAR(DataHoraParaDias(DiasParaDataHora(d)), d, 1e-8) << d;
    }
    EXPECT_EQ(DiasParaDataHora(std::numeric_limits<double>::quiet_NaN()).date(), QDate(1899, 12, 30));
}

} // namespace

namespace {

// A lone y is widened like yy, quoted text such as 'yy' is left as it stands, and a format without
// a year gets none.
TEST(RegionalDates, YearsAlwaysHaveFourDigits)
{
    const struct {
        const char *formato, *largo;
    } formatos[] = {
        {"M/d/yy", "M/d/yyyy"},           {"dd.MM.yy", "dd.MM.yyyy"},
        {"dd/MM/yyyy", "dd/MM/yyyy"},     {"yy-MM-dd", "yyyy-MM-dd"},
        {"d MMM y", "d MMM yyyy"},        {"'yy' dd/MM/yy", "'yy' dd/MM/yyyy"},
        {"dd 'de' MMMM", "dd 'de' MMMM"}, {"", ""},
    };
    for (const auto &f : formatos)
        EXPECT_EQ(AnoComQuatroDigitos(QString::fromLatin1(f.formato)), QString::fromLatin1(f.largo))
            << f.formato;

    // The computer's settings as read at start, in locales whose short dates have two digits.
    const QDate data(2026, 12, 14);
    for (const char *local : {"en_US", "de_DE", "pt_BR", "fr_FR", "hu_HU", "es_ES", "C"}) {
        const ConfiguracaoRegional c = ConfiguracaoRegional::De(QLocale(QString::fromLatin1(local)));
        // Day 14 and month 12 cannot yield 2026 by themselves, so finding it proves the year has
        // four digits.
        EXPECT_TRUE(QLocale::c().toString(data, c.formatoDataCurta).contains(QStringLiteral("2026")))
            << local << " " << c.formatoDataCurta.toStdString();
    }
}

} // namespace
