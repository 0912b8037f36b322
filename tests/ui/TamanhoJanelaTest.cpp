// The main window's size at start: a whole chart window fits in its document area on a
// 1280 × 800 screen the first time, and the size the user left it at comes back.

#include "tests/ui/Ambiente.h"

#include "app/data/base/ArquivoIni.h"
#include "app/views/RegistroGraficos.h"
#include "app/main/TamanhoJanela.h"
#include "app/views/UGrafico.h"
#include "app/main/UProtot.h"

#include <QMdiArea>

namespace {

const QRect Tela1280(0, 0, 1280, 770); // 1280 × 800 less a panel

class MainWindowSize : public TesteJanelas {};

TEST_F(MainWindowSize, FirstTimeAWholeChartFitsInTheDocumentArea)
{
    const ArquivoIni ini(Caminho(QStringLiteral("novo.ini")).toStdString());
    const GeometriaJanela g = GeometriaInicial(ini, Tela1280);
    EXPECT_TRUE(Tela1280.contains(g.Retangulo));
    EXPECT_FALSE(g.Maximizada);

    TFormPrinc principal;
    principal.resize(g.Retangulo.size());
    principal.show();
    ProcessaPendentes();
    const QSize area = principal.AreaDocumentos()->viewport()->size();
    EXPECT_GE(area.width(), 820) << area.width();
    EXPECT_GE(area.height(), 419) << area.height();
}

TEST_F(MainWindowSize, StoredSizeComesBackInsideTheScreen)
{
    ArquivoIni ini(Caminho(QStringLiteral("janela.ini")).toStdString());
    GravaGeometria(ini, QRect(50, 40, 900, 600), false);
    EXPECT_EQ(GeometriaInicial(ini, Tela1280).Retangulo, QRect(50, 40, 900, 600));

    // A screen smaller than the saved window, or the window left off the screen.
    GravaGeometria(ini, QRect(3000, -200, 2000, 1500), false);
    const QRect pequena(0, 0, 1024, 700);
    const QRect r = GeometriaInicial(ini, pequena).Retangulo;
    EXPECT_TRUE(pequena.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(r.size(), pequena.size());

    GravaGeometria(ini, QRect(0, 0, 10, 10), true);
    EXPECT_TRUE(GeometriaInicial(ini, Tela1280).Maximizada);
}

} // namespace
