// The table print and the table PDF export: the document's title and the logger's serial head
// every page, and every page says "n / N".
#include "tests/support/ColetaSintetica.h"
#include "app/output/Exportacao.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/report/Poppler.h"
#include "app/data/Regional.h"
#include "app/output/impressao/RelatorioTexto.h"

#include <QGuiApplication>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace teste;

namespace {

// The regional settings are set to their defaults before each test, so no test depends on what an
// earlier one left. The application object is made once for the suite.
class CabecalhoPaginas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static because QGuiApplication keeps references to argc and argv, which must live as
        // long as it does.
        static int argc = 1;
        static char nome[] = "report_test";
        static char *argv[] = {nome, nullptr};
        // Qt allows one application object per process, so one that already exists is kept.
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
    void SetUp() override { DefineRegional(ConfiguracaoRegional{}); }
};

// The blanks or text ends required around the numbers keep page 1 of 3 from matching inside "11 /
// 3" or "1 / 30".
bool NumeroPagina(const QString &texto, int pagina, int paginas)
{
    return texto.contains(
        QRegularExpression(QStringLiteral("(^|\\s)%1\\s*/\\s*%2(\\s|$)").arg(pagina).arg(paginas)));
}

// The table's PDF export numbers its pages in the interface language.
bool PaginaDe(const QString &texto, int pagina, int paginas)
{
    return texto.contains(QString::fromUtf8("Página %1 de %2").arg(pagina).arg(paginas));
}

COLETA Coleta(int leituras)
{
    // Day 45352 is 1 March 2024. Channel 1 cycles from 20 to 24 and channel 2 stays at 50.
    COLETA c = ColetaDoisCanais(leituras, 45352.0, [](int k) { return std::pair{20.0 + k % 5, 50.0}; });
    c.Titulo = "Estufa B";
    c.NumeroSerie = 4711;
    c.Modelo = 6;
    return c;
}

TEST_F(CabecalhoPaginas, TablePdfExportCarriesTitleSerialAndPageNumbers)
{
    const PastaTemporaria pasta;
    const std::string pdf = pasta / "t.pdf";
    ASSERT_TRUE(Exporta(QString::fromStdString(pdf), GradesDoDocumento(Coleta(300)), {false, true}).Ok);
    const QStringList folhas = FolhasPdf(pdf);
    // Several pages are needed, or a heading printed only on the first would pass.
    ASSERT_GT(folhas.size(), 3);
    for (int n = 0; n < folhas.size(); ++n) {
        EXPECT_TRUE(folhas[n].contains(QStringLiteral("Estufa B"))) << n;
        EXPECT_TRUE(folhas[n].contains(QStringLiteral("4711"))) << n;
        EXPECT_TRUE(PaginaDe(folhas[n], n + 1, int(folhas.size()))) << n;
    }
    // Every reading is still there, the header line taking no reading's place.
    const QString todo = folhas.join(QString());
    for (int k = 1; k <= 300; ++k)
        ASSERT_TRUE(todo.contains(QString::asprintf("%05d", k))) << k;
}

TEST_F(CabecalhoPaginas, TablePrintCarriesTitleSerialAndPageNumbers)
{
    const PastaTemporaria pasta;
    const std::string pdf = pasta / "p.pdf";
    int linha = 0;
    DefinicaoRelatorio relatorio;
    relatorio.Titulo = QStringLiteral(" Tabela");
    // The acquisition serves only for the document line; the rows come from ProximaLinha below.
    relatorio.Documento = LinhaDocumento(Coleta(1));
    relatorio.Cabecalho = QStringLiteral("Nº");
    // The position is kept in linha, so a new pass over the rows needs it back at 0.
    relatorio.Reinicia = [&] { linha = 0; };
    relatorio.ProximaLinha = [&]() -> std::optional<QString> {
        if (linha >= 130)
            return std::nullopt;
        return QString::asprintf("linha %03d", ++linha);
    };
    int paginas = 0;
    {
        // The block destroys the writer before the PDF is read back, so the file is complete by
        // then.
        QPdfWriter escritor(QString::fromStdString(pdf));
        DefinePaginaRelatorio(escritor);
        paginas = DesenhaRelatorio(escritor, relatorio);
    }
    ASSERT_GT(paginas, 1);
    const QStringList folhas = FolhasPdf(pdf);
    // Checks the returned count against the file, and keeps folhas[n] in range in the loop below.
    ASSERT_EQ(folhas.size(), paginas);
    for (int n = 0; n < paginas; ++n) {
        EXPECT_TRUE(folhas[n].contains(QStringLiteral("Estufa B"))) << n;
        EXPECT_TRUE(folhas[n].contains(QStringLiteral("4711"))) << n;
        EXPECT_TRUE(NumeroPagina(folhas[n], n + 1, paginas)) << folhas[n].toStdString();
    }
    // The last of the 130 rows must reach the last page.
    EXPECT_TRUE(folhas.last().contains(QStringLiteral("linha 130")));
}

} // namespace
