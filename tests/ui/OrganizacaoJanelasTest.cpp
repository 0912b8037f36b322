// The arrangement of the documents in the workspace: after a maximised window closes, the
// others stay where the arrangement put them instead of the next one taking the whole
// workspace over the rest.

#include "tests/ui/Ambiente.h"

#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/UGrafico.h"
#include "app/main/UProtot.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace {

struct CasoOrganizacao {
    const char *nome;
    const char *item;  // the "Janela" command that arranged them
    bool fechaGrafico; // the maximised window closed is a chart (else a window that closes
                       // the workspace's own way, without hiding first)
};

void PrintTo(const CasoOrganizacao &c, std::ostream *os)
{
    *os << c.nome;
}

class ClosingAMaximisedWindow : public TesteJanelas, public testing::WithParamInterface<CasoOrganizacao> {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        principal = std::make_unique<TFormPrinc>();
        principal->resize(1366, 740);
        principal->show();
        principal->activateWindow();
        for (const char *nome : {"A", "B", "C"})
            principal->NovoGrafico(QString::fromLatin1(nome), ColetaExemplo(20, false), false);
        simples = principal->AreaDocumentos()->addSubWindow(new QLabel(QStringLiteral("simples")));
        simples->setAttribute(Qt::WA_DeleteOnClose);
        simples->setWindowTitle(QStringLiteral("simples"));
        simples->show();
        ProcessaPendentes();
    }
    void TearDown() override
    {
        FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
    }
    // Every window shown, with its place.
    QHash<QMdiSubWindow *, QRect> Lugares() const
    {
        QHash<QMdiSubWindow *, QRect> lugares;
        for (QMdiSubWindow *janela : principal->AreaDocumentos()->subWindowList())
            if (janela->isVisible())
                lugares.insert(janela, janela->geometry());
        return lugares;
    }

    std::unique_ptr<TFormPrinc> principal;
    QPointer<QMdiSubWindow> simples;
};

TEST_P(ClosingAMaximisedWindow, LeavesTheOthersWhereTheyWereArranged)
{
    principal->Acao(GetParam().item)->trigger();
    ProcessaPendentes();
    const QHash<QMdiSubWindow *, QRect> antes = Lugares();
    ASSERT_EQ(antes.size(), 4);

    QMdiSubWindow *maximizada = GetParam().fechaGrafico
                                    ? static_cast<QMdiSubWindow *>(principal->Documentos().Grafico(1))
                                    : simples.data();
    principal->AreaDocumentos()->setActiveSubWindow(maximizada);
    maximizada->showMaximized();
    ProcessaPendentes();
    if (GetParam().fechaGrafico)
        principal->Documentos().Grafico(1)->ArquivoSalvo(true);
    ASSERT_TRUE(maximizada->close());
    ProcessaPendentes();

    const QHash<QMdiSubWindow *, QRect> depois = Lugares();
    ASSERT_EQ(depois.size(), 3);
    QSet<QRect> distintos;
    for (auto it = depois.begin(); it != depois.end(); ++it) {
        const std::string titulo = it.key()->windowTitle().toStdString();
        EXPECT_FALSE(it.key()->isMaximized()) << titulo;
        ASSERT_TRUE(antes.contains(it.key())) << titulo;
        EXPECT_EQ(it.value(), antes.value(it.key())) << titulo;
        distintos.insert(it.value());
    }
    EXPECT_EQ(distintos.size(), depois.size()); // none stacked on another
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, ClosingAMaximisedWindow,
    testing::Values(CasoOrganizacao{"CascadeChart", "ItemCascata", true},
                    CasoOrganizacao{"SideBySideChart", "ItemVerticalmente", true},
                    CasoOrganizacao{"RowsChart", "ItemHorizontalmente", true},
                    CasoOrganizacao{"CascadePlainWindow", "ItemCascata", false},
                    CasoOrganizacao{"SideBySidePlainWindow", "ItemVerticalmente", false}),
    [](const testing::TestParamInfo<CasoOrganizacao> &i) { return std::string(i.param.nome); });

TEST_F(ClosingAMaximisedWindow, ARefusedCloseKeepsTheDocumentMaximised)
{
    principal->Acao("ItemVerticalmente")->trigger();
    TFormGrafico *maximizado = principal->Documentos().Grafico(2);
    principal->AreaDocumentos()->setActiveSubWindow(maximizado);
    maximizado->showMaximized();
    ProcessaPendentes();
    InterceptaMensagens::Responde(QMessageBox::Cancel); // "save the changes?"
    EXPECT_FALSE(maximizado->close());
    ProcessaPendentes();
    EXPECT_TRUE(maximizado->isMaximized());
    EXPECT_EQ(principal->AreaDocumentos()->activeSubWindow(), maximizado);
}

} // namespace
