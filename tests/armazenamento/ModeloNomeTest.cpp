// The name template: placeholders, date formats, sub-folders, forbidden characters and the
// templates that must be refused.
#include "app/armazenamento/ModeloNome.h"

#include "app/data/DataHora.h"

#include <gtest/gtest.h>

namespace {

// Moments go in as day counts made by DataHoraParaDias, so the rows below can state plain calendar
// dates and no raw day number has to be worked out by hand.
double Dia(int ano, int mes, int dia, int h, int m, int s)
{
    return DataHoraParaDias(QDateTime(QDate(ano, mes, dia), QTime(h, m, s)));
}

// Only the title varies between cases. The three moments differ on purpose: 10:00:00, 09:55:00 and
// 10:02:03 cannot be taken for one another in an expected name.
DadosNome Dados(const QString &titulo = QStringLiteral("Câmara fria 3"))
{
    DadosNome d;
    d.numeroSerie = 60123;
    d.titulo = titulo;
    d.modelo = QStringLiteral("Marlo RHT");
    d.primeira = Dia(2024, 3, 1, 10, 0, 0);
    d.ultima = Dia(2024, 3, 8, 9, 55, 0);
    d.descarga = Dia(2024, 3, 8, 10, 2, 3);
    return d;
}

struct Caso {
    const char *modelo;
    const char *titulo;
    const char *esperado;
};

// Each forbidden character becomes one underscore and none are merged: in the title A/B:C*?<>|"
// the slash and the colon give A_B_C, and the six characters after C give six more underscores.
const Caso kCasos[] = {
    {"{serial}/{serial}_{first:yyyyMMdd-HHmmss}", "Câmara fria 3", "60123/60123_20240301-100000"},
    {"{title}_{first:yyyy-MM-dd}", "Câmara fria 3", "Câmara fria 3_2024-03-01"},
    {"{model}/{serial}", "x", "Marlo RHT/60123"},
    {"{last}", "x", "20240308-095500"},                 // the default format
    {"{downloaded:HH:mm}", "x", "10_02"},               // ':' cannot travel to FAT/NTFS
    {"{first:yyyy/MM}/{serial}", "x", "2024/03/60123"}, // a format's '/' makes folders
    {"{title}", "A/B:C*?<>|\"", "A_B_C______"},         // a value's '/' never does
    {"a//{serial}/", "x", "a/60123"},                   // empty segments are dropped
    {"{title}/{serial}", "", "60123"},                  // an empty value leaves no folder
    {"{title}/x", "..", "__/x"},                        // dots cannot climb out
    {"x\\y\t{serial}", "x", "x_y_60123"},
    {"  {serial} / {title} ", " Sala 2 ", "60123/Sala 2"}, // blanks around segments go
};

TEST(NameTemplate, ExpandsPlaceholdersFormatsFoldersAndForbiddenCharacters)
{
    for (const Caso &c : kCasos) {
        // The title is trimmed here, before the call, so in the last row the blanks that
        // ExpandeModeloNome itself must remove are those written in the template.
        const NomeExpandido n =
            ExpandeModeloNome(QString::fromUtf8(c.modelo), Dados(QString::fromUtf8(c.titulo).trimmed()));
        EXPECT_TRUE(n.erro.isEmpty()) << c.modelo << ": " << n.erro.toStdString();
        EXPECT_EQ(n.relativo.toStdString(), c.esperado) << c.modelo;
    }
}

// Both entry points must agree on every row: ValidaModeloNome returns a message containing trecho,
// and ExpandeModeloNome leaves relativo empty even though Dados() supplies a usable title and
// serial.
TEST(NameTemplate, RefusesUnknownUnclosedAbsoluteAndEscapingTemplates)
{
    struct Recusa {
        const char *modelo;
        const char *trecho; // part of the message
    };
    const Recusa recusas[] = {
        {"{serial", "{serial"},
        {"a}b", "a}b"},
        {"{serial}{", "{serial}{"},
        {"{foo}", "{first:FORMAT}"}, // the valid ones are listed
        {"{serial:x}", "{serial:x}"},
        {"{first:}", "{first:}"},
        {"/srv/{serial}", "/srv/{serial}"},
        {"../{serial}", "../{serial}"},
        {"a/../../{serial}", "a/../../{serial}"},
        {"", ""},
    };
    for (const Recusa &r : recusas) {
        const QString erro = ValidaModeloNome(QString::fromUtf8(r.modelo));
        EXPECT_FALSE(erro.isEmpty()) << r.modelo;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(r.trecho))) << r.modelo << ": " << erro.toStdString();
        EXPECT_TRUE(ExpandeModeloNome(QString::fromUtf8(r.modelo), Dados()).relativo.isEmpty()) << r.modelo;
    }
}

// A segment is cut by the bytes a file system takes, never inside a character: the folder at
// 255 bytes, the file's name at 210 so that the temporaries' decorations fit too.
TEST(NameTemplate, LongSegmentsAreCutByBytesAtACharacterBoundary)
{
    const QString e = QStringLiteral("\u00e9");           // 2 bytes
    const QString riso = QString::fromUtf8("\U0001F600"); // 4 bytes, a pair of surrogates
    const struct {
        const char *modelo;
        QString titulo;
        QStringList esperado;
    } casos[] = {
        {"{title}", e.repeated(150), {e.repeated(105)}},
        {"{title}/x", e.repeated(150), {e.repeated(127), QStringLiteral("x")}},
        {"{title}", riso.repeated(70), {riso.repeated(52)}},
        {"{title}", QStringLiteral("abc") + riso.repeated(70), {QStringLiteral("abc") + riso.repeated(51)}},
        {"{title}", QStringLiteral("abcd") + riso.repeated(70), {QStringLiteral("abcd") + riso.repeated(51)}},
        {"{title}", QString(210, QLatin1Char('z')), {QString(210, QLatin1Char('z'))}},
        {"{title}", QString(300, QLatin1Char('z')), {QString(210, QLatin1Char('z'))}},
    };
    for (const auto &c : casos) {
        const NomeExpandido n = ExpandeModeloNome(QString::fromUtf8(c.modelo), Dados(c.titulo));
        ASSERT_TRUE(n.erro.isEmpty()) << n.erro.toStdString();
        EXPECT_EQ(n.relativo, c.esperado.join(QLatin1Char('/'))) << c.modelo << " " << c.titulo.size();
        for (const QString &segmento : n.relativo.split(QLatin1Char('/')))
            EXPECT_FALSE(segmento.toUtf8().contains("\xEF\xBF\xBD")) << c.modelo;
    }
}

TEST(NameTemplate, ANameWithNothingInItIsAnError)
{
    // The template is well formed, so the error comes from the expansion: the title is empty and
    // nothing follows the slash. With {title}/{serial} the serial would still have given a name.
    const NomeExpandido n = ExpandeModeloNome(QStringLiteral("{title}/"), Dados(QString()));
    EXPECT_TRUE(n.relativo.isEmpty());
    EXPECT_FALSE(n.erro.isEmpty());
}

} // namespace
