// The port menu through its controller alone (no logger): a port named on the command line is
// offered even when no listing shows it; at start a port that does not open only shows so, and
// chosen from the menu it says why; nothing is tried while a logger command runs.
#include "app/data/ui/Mensagem.h"
#include "app/main/ControladorPortas.h"
#include "app/sessao/SessaoRegistrador.h"
#include "tests/support/BancadaControlador.h"

#include <QAction>
#include <QMenu>

#include <memory>
#include <vector>

namespace {

class PortsController : public BancadaControlador {
protected:
    void SetUp() override
    {
        BancadaControlador::SetUp();
        menu = std::make_unique<QMenu>();
        portas = std::make_unique<ControladorPortas>(*sessao, *menu, janela.get());
        portas->setParent(nullptr); // the test owns it: it goes before the session
        portas->ComandosMudaram = [this](bool h) { comandos.push_back(h); };
    }
    void TearDown() override
    {
        portas.reset();
        menu.reset();
        BancadaControlador::TearDown();
    }
    QAction *Item(const QString &porta) const
    {
        for (QAction *a : menu->actions())
            if (a->data().toString() == porta)
                return a;
        return nullptr;
    }

    std::unique_ptr<QMenu> menu;
    std::unique_ptr<ControladorPortas> portas;
    std::vector<bool> comandos;
};

TEST_F(PortsController, APortThatDoesNotOpenIsOfferedAndSaysWhyOnlyWhenChosen)
{
    const QString falta = pasta.filePath("ttyUSB-falta");
    portas->Inicia(QStringLiteral("/dev/outra-que-nao-conta"), falta);
    QAction *item = Item(falta);
    ASSERT_TRUE(item) << "the command line's port is offered";
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(sessao->PortaEstaAberta());
    EXPECT_EQ(comandos, std::vector<bool>{false});
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty()) << "no message before the window is up";

    item->trigger();
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas().back().tipo, TipoMensagem::Erro);
    EXPECT_FALSE(InterceptaMensagens::Mostradas().back().texto.isEmpty());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(portas->ComandosHabilitados());

    // While a logger command runs the link library is not touched: nothing is tried or said.
    ASSERT_TRUE(sessao->IniciaComando(ComandoRegistrador::Configuracao));
    item->trigger();
    portas->Escolhe(int(menu->actions().size()) + 5);
    sessao->TerminaComando();
    EXPECT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(comandos.size(), 2u);

    // Enabled as an open port leaves them, the port in use is written to the settings file.
    portas->HabilitaComandos();
    EXPECT_TRUE(portas->ComandosHabilitados());
    EXPECT_EQ(comandos.back(), true);
    portas->PortaPerdida();
    EXPECT_FALSE(portas->ComandosHabilitados());
}

} // namespace
