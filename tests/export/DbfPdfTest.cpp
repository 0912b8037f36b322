// DBF read back by a small dBase III reader written here from the format's description, and
// PDF pages and text read back by poppler's pdfinfo and pdftotext.
#include "app/data/Cp1252Qt.h"
#include "tests/export/GradesTeste.h"
#include "tests/support/PastaTemporaria.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdint>

using namespace teste;

namespace {

// Checks DBF and PDF exports by reading the finished files back. The DBF tests export through
// Exporta, then LeDbf turns the bytes into a TabelaDbf of field descriptors and raw record texts,
// refusing a file whose sizes do not agree. The PDF tests run external tools through Comando and
// search the page count and text they print. Drawing a PDF needs a QGuiApplication, which the
// ExportPdf fixture creates before its first test.
struct CampoDbf {
    std::string nome;
    char tipo;
    int largura, decimais;
};

// An empty erro means the whole file was parsed. When it is set, the other members hold just what
// had been read up to that point, so tests assert on erro before using them.
struct TabelaDbf {
    std::string erro;
    int versao = 0, idioma = 0;
    std::vector<CampoDbf> campos;
    std::vector<std::vector<std::string>> registros;
};

// Little-endian: bytes 2C 01 00 00 give 0x2C + (1 << 8) = 300. The uint8_t cast comes first
// because a plain char may be signed, and a byte such as 0xE7 would otherwise spread its sign over
// the higher bits. The caller must ensure that p + 3 is inside the string.
uint32_t Le32(const std::string &b, size_t p)
{
    return uint32_t(uint8_t(b[p])) | uint32_t(uint8_t(b[p + 1])) << 8 | uint32_t(uint8_t(b[p + 2])) << 16
           | uint32_t(uint8_t(b[p + 3])) << 24;
}

uint16_t Le16(const std::string &b, size_t p)
{
    return uint16_t(uint8_t(b[p]) | uint8_t(b[p + 1]) << 8);
}

// dBase III: 32-byte header (version, date, record count, header and record sizes), 32-byte
// field descriptors ended by 0x0D, fixed-size records each led by a deletion flag, then 0x1A.
TabelaDbf LeDbf(const std::string &b)
{
    // Problems are reported by setting erro and returning t in one statement: the comma operator
    // does the assignment, then yields t.
    TabelaDbf t;
    // 32 header bytes plus the terminator is the least a file can have; past this check the fixed
    // offsets below, up to 29, can be read.
    if (b.size() < 33)
        return t.erro = "short file", t;
    t.versao = uint8_t(b[0]);
    t.idioma = uint8_t(b[29]);
    const uint32_t registros = Le32(b, 4);
    const uint16_t cabecalho = Le16(b, 8), tamanho = Le16(b, 10);
    size_t p = 32;
    // Starts at 1 for the deletion flag that leads each record and belongs to no field.
    int soma = 1;
    // Stops at the terminator or at the header's last byte, whichever comes first. With five
    // fields the header is 32 + 5 * 32 + 1 = 193 bytes, and p ends at 192.
    while (p < cabecalho - 1u && b[p] != '\x0D') {
        CampoDbf c;
        // The name has 11 bytes and is zero-padded when shorter; strnlen keeps a name without a
        // zero from running into the type byte.
        c.nome = std::string(b.data() + p, strnlen(b.data() + p, 11));
        c.tipo = b[p + 11];
        c.largura = uint8_t(b[p + 16]);
        c.decimais = uint8_t(b[p + 17]);
        soma += c.largura;
        t.campos.push_back(c);
        p += 32;
    }
    // The terminator has to be the header's last byte too, otherwise the records would not start
    // where the header says.
    if (b[p] != '\x0D' || p + 1 != cabecalho)
        return t.erro = "bad field terminator", t;
    if (soma != tamanho)
        return t.erro = "record size differs from the fields", t;
    // An exact match, which also proves that the record reads below stay inside the file. An empty
    // table is just the header and the final 0x1A.
    if (b.size() != size_t(cabecalho) + size_t(registros) * tamanho + 1 || b.back() != '\x1A')
        return t.erro = "file size differs from the header", t;
    for (uint32_t r = 0; r < registros; ++r) {
        size_t q = cabecalho + size_t(r) * tamanho;
        if (b[q] != ' ')
            return t.erro = "deleted or bad record flag", t;
        ++q;
        std::vector<std::string> valores;
        for (const CampoDbf &c : t.campos) {
            // Kept at full width with the padding, so a test can check the exact field content or
            // trim it with Apara.
            valores.push_back(b.substr(q, size_t(c.largura)));
            q += size_t(c.largura);
        }
        t.registros.push_back(valores);
    }
    return t;
}

// Trims blanks from both ends: for two blanks, 20.5 and one blank, i is 2 and f is 5, so 4
// characters are kept. Text of blanks alone has to be caught first, because substr throws when its
// start is past the end.
std::string Apara(const std::string &s)
{
    const size_t i = s.find_first_not_of(' '), f = s.find_last_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}

TEST(ExportDbf, EveryFieldReadsBack)
{
    RegionalFixo();
    const PastaTemporaria pasta;
    const std::string caminho = pasta / "t.DBF";
    const GradesExportacao grades = GradesDoDocumento(ColetaExemplo(3));
    ASSERT_TRUE(Exporta(QString::fromStdString(caminho), grades, {true, true}).Ok);
    const TabelaDbf t = LeDbf(PastaTemporaria::Le(caminho));
    ASSERT_TRUE(t.erro.empty()) << t.erro;
    EXPECT_EQ(t.versao, 3);
    EXPECT_EQ(t.idioma, 3); // Windows ANSI
    ASSERT_EQ(t.campos.size(), 5u);
    // The names come from the column number and the caption reduced to plain capitals and digits.
    // A descriptor name holds 10 characters and a closing zero, hence the cut below: C3_TEMPA12C
    // has 11 and is stored as C3_TEMPA12.
    const char *nomes[] = {"C0_NOAQUIS", "C1_HORARIO", "C2_DATA", "C3_TEMPA12C", "C4_CANAL2M"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.campos[i].nome, std::string(nomes[i]).substr(0, 10)) << i;
        for (char c : t.campos[i].nome)
            EXPECT_TRUE(std::isalnum(uint8_t(c)) || c == '_') << t.campos[i].nome;
    }
    EXPECT_EQ(t.campos[0].tipo, 'N');
    EXPECT_EQ(t.campos[1].tipo, 'C');
    EXPECT_EQ(t.campos[2].tipo, 'D');
    EXPECT_EQ(t.campos[3].tipo, 'N');
    EXPECT_EQ(t.campos[3].decimais, 1);
    EXPECT_EQ(t.campos[4].decimais, 2);
    ASSERT_EQ(t.registros.size(), 3u);
    // Reading k is taken k minutes after 10:00 and both channels rise by 1 per reading, so k = 2
    // expects 10:02:00, 22.5 and -2.25. Time and date are compared untrimmed, which also fixes
    // their widths at 8.
    for (int k = 0; k < 3; ++k) {
        const auto &r = t.registros[size_t(k)];
        EXPECT_EQ(Apara(r[0]), std::to_string(k + 1));
        EXPECT_EQ(r[1], QStringLiteral("10:0%1:00").arg(k).toStdString());
        EXPECT_EQ(r[2], "20240301");
        EXPECT_DOUBLE_EQ(std::stod(Apara(r[3])), 20.5 + k);
        EXPECT_DOUBLE_EQ(std::stod(Apara(r[4])), -4.25 + k);
    }
}

TEST(ExportDbf, TextColumnsInWindows1252AndAnEmptyTable)
{
    RegionalFixo();
    const PastaTemporaria pasta;
    const std::string caminho = pasta / "t.dbf";
    // The second text lands in the last column of the second row. Its line break must become a
    // blank and the omega, which Windows-1252 lacks, a question mark.
    ASSERT_TRUE(Exporta(QString::fromStdString(caminho),
                        GradesPequenas(QString(), QString::fromUtf8("ç\nΩ;\"x\"")), {false, true})
                    .Ok);
    TabelaDbf t = LeDbf(PastaTemporaria::Le(caminho));
    ASSERT_TRUE(t.erro.empty()) << t.erro;
    ASSERT_EQ(t.registros.size(), 2u);
    EXPECT_EQ(t.campos[3].tipo, 'C');
    EXPECT_EQ(Apara(t.registros[1][3]), QStringParaCp1252(QString::fromUtf8("ç ?;\"x\"")).toStdString());

    // Written over the earlier file. Without readings the columns are still described, so the
    // result is a valid table of zero records.
    ASSERT_TRUE(
        Exporta(QString::fromStdString(caminho), GradesDoDocumento(ColetaExemplo(0)), {false, true}).Ok);
    t = LeDbf(PastaTemporaria::Le(caminho));
    ASSERT_TRUE(t.erro.empty()) << t.erro;
    EXPECT_EQ(t.campos.size(), 5u);
    EXPECT_TRUE(t.registros.empty());
}

TEST(ExportDbf, WithoutTheTableThereIsNothingToWrite)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / "t.dbf";
    // DBF cannot hold the information, so this choice leaves nothing to save: an error, and no
    // file left behind. XML differs, as it accepts the same choice and writes an empty document.
    const ResultadoExportacao r = Exporta(QString::fromStdString(caminho), GradesPequenas(), {true, false});
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Mensagem.startsWith(QString::fromUtf8("Erro na gravação do arquivo")));
    EXPECT_FALSE(std::filesystem::exists(caminho));
}

// Returns what the command printed, errors included, and drops its exit status. A tool that is not
// installed therefore shows up as output lacking the expected text, and a failed popen as an empty
// string.
std::string Comando(const std::string &linha)
{
    std::string saida;
    if (FILE *f = ::popen((linha + " 2>&1").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            saida.append(buf, n);
        ::pclose(f);
    }
    return saida;
}

// -1 stands for output without a page count, a value that no expected number of pages can equal.
int Paginas(const std::string &pdf)
{
    const QString info = QString::fromStdString(Comando("pdfinfo '" + pdf + "'"));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// -layout keeps the cells of a table row on one text line, which the line-by-line check of long
// tables depends on; the final dash sends the text to standard output.
QString TextoPdf(const std::string &pdf)
{
    return QString::fromStdString(Comando("pdftotext -layout '" + pdf + "' -"));
}

// "Página n de N" at the foot, in the interface language.
bool NumeroPagina(const QString &texto, int pagina, int paginas)
{
    return texto.contains(QString::fromUtf8("Página %1 de %2").arg(pagina).arg(paginas));
}

// Drawing text needs the fonts of a GUI application (offscreen in the tests).
class ExportPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static because QGuiApplication keeps references to argc and argv, which must outlive it.
        // The application is created only when none exists, since Qt allows one per process, and
        // it is left alive for the later tests.
        static int argc = 1;
        static char nome[] = "export_dbf_pdf_test";
        static char *argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
    void SetUp() override { RegionalFixo(); }
};

TEST_F(ExportPdf, OnePageWithSelectableInformationAndTable)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / "r.pdf";
    ASSERT_TRUE(Exporta(QString::fromStdString(caminho), GradesPequenas(), {true, true}).Ok);
    EXPECT_EQ(Paginas(caminho), 1);
    const QString texto = TextoPdf(caminho);
    // Label and value are one blank apart here, unlike the padded labels of plain text and RTF.
    for (const char *trecho :
         {"Informações Gerais", "Modelo: Marlo DA", "Título: a \"b\"; <c> & d", "Tabela de Aquisições",
          "Nº Aquisição", "Valor [ºC]", "00002", "10:01:00", "-4,2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    EXPECT_TRUE(NumeroPagina(texto, 1, 1));
}

TEST_F(ExportPdf, LongTablesArePagedWithCaptionsOnEveryPage)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / "longo.pdf";
    ASSERT_TRUE(
        Exporta(QString::fromStdString(caminho), GradesDoDocumento(ColetaExemplo(300)), {false, true}).Ok);
    const int paginas = Paginas(caminho);
    // More than three pages, so that middle pages are checked as well as the first and the last.
    ASSERT_GT(paginas, 3);
    const QString texto = TextoPdf(caminho);
    // pdftotext ends a page with a form feed, so the empty piece after the last one is skipped to
    // make the count match.
    const QStringList folhas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(folhas.size(), paginas);
    // Every page: title and serial, the period, the captions, its number.
    const COLETA coleta = ColetaExemplo(300);
    const QString periodo = LinhaPeriodo(coleta);
    // Guards the page checks below: an empty period would be found on any page and prove nothing.
    ASSERT_TRUE(periodo.startsWith(QString::fromUtf8("Período: "))) << periodo.toStdString();
    for (int n = 0; n < paginas; ++n) {
        EXPECT_TRUE(folhas[n].contains(QString::fromUtf8("Nº Aquisição"))) << n;
        EXPECT_TRUE(folhas[n].contains(QString::fromUtf8("Número de Série:"))) << n;
        EXPECT_TRUE(folhas[n].contains(periodo)) << n << "\n" << folhas[n].toStdString();
        EXPECT_TRUE(NumeroPagina(folhas[n], n + 1, paginas)) << n;
    }
    // Every reading once, in order, with its instant and value on its line.
    const GradeTabela grade(coleta);
    // Each search starts just past the previous hit, so a reading that is missing or out of order
    // is not found and stops the test. The first column locates the line; the remaining columns
    // must then appear between that point and the line's end.
    qsizetype desde = 0;
    for (size_t k = 0; k < grade.Leituras(); ++k) {
        const qsizetype i = texto.indexOf(grade.Texto(0, k), desde);
        ASSERT_GE(i, 0) << k;
        const QString linha = texto.mid(i, texto.indexOf(QLatin1Char('\n'), i) - i);
        for (int coluna = 1; coluna < grade.Colunas(); ++coluna)
            EXPECT_TRUE(linha.contains(grade.Texto(coluna, k))) << k << ": " << linha.toStdString();
        desde = i + 1;
    }
}

} // namespace
