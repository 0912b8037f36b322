// The main window's enabling rules as a table: a small state in, the enabled items out.

#include "app/main/RegrasMenu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

namespace {

using Nomes = std::set<std::string>;

// A name present in two groups lands in the set once, so overlapping groups do no harm here. An
// empty list gives an empty set.
Nomes Une(std::initializer_list<Nomes> grupos)
{
    Nomes todos;
    for (const Nomes &g : grupos)
        todos.insert(g.begin(), g.end());
    return todos;
}

// The groups of the rule table, written out apart from the code under test.
const Nomes Sempre = {"ItemAbrir", "ItemConfigImp", "ItemSair", "ItemConteudo", "ItemSobre"};
// Expected whenever the state has a chart or a junction is the active window, as in the row with a
// junction alone.
const Nomes AouJ = {"ItemSalvar", "ItemImprimir", "ItemZoomMais", "ItemZoomMenos", "ItemZoom100"};
// These drop out as soon as a junction is the active window, even with charts still open behind
// it.
const Nomes AeNaoJ = {"ItemExportar", "ItemGrafico", "ItemDados", "ItemInformacoesGerais", "ItemFaixaZoom"};
const Nomes Janela = {"ItemCascata",   "ItemOrganizarIcones", "ItemVerticalmente", "ItemHorizontalmente",
                      "ItemRestaurar", "ItemMinimizar",       "ItemFechar"};
// Tied to PortaAberta alone: the rows expect the same four items whether or not a command is
// running.
const Nomes Registrador = {"ItemConfigurar", "ItemParar", "ItemColetarDados", "ItemMonitorar"};
// Copiar goes away when a table or information window is active. Zoom needs a chart, and Juncao
// needs two charts, not merely two child windows.
const Nomes Copiar = {"ItemCopiar"}, Zoom = {"ItemZoom"}, Formula = {"ItemFormula"}, Juncao = {"ItemJuncao"};

struct Caso {
    const char *nome;
    EstadoMenus estado;
    Nomes habilitados;
};

// GoogleTest finds this function by argument lookup and prints the case name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

// The port, command and formula fields keep the defaults of EstadoMenus. Rows without ComPorta or
// ComFormula rely on those being off.
EstadoMenus Estado(int graficos, int filhas, int graficosFilhos, TipoJanela ativa)
{
    EstadoMenus e;
    e.GraficosRegistrados = graficos;
    e.JanelasFilhas = filhas;
    e.GraficosFilhos = graficosFilhos;
    e.Ativa = ativa;
    return e;
}

// Takes the state by value and returns the changed one, so the helpers nest, as in
// ComFormula(ComPorta(Estado(...))).
EstadoMenus ComPorta(EstadoMenus e, bool comandoEmCurso = false)
{
    e.PortaAberta = true;
    e.ComandoEmCurso = comandoEmCurso;
    return e;
}

EstadoMenus ComFormula(EstadoMenus e)
{
    e.FormulaDisponivel = true;
    return e;
}

const TipoJanela Nenhuma = TipoJanela::Nenhuma, Grafico = TipoJanela::Grafico, Tabela = TipoJanela::Tabela,
                 Informacao = TipoJanela::Informacao, Juncao_ = TipoJanela::Juncao, Outra = TipoJanela::Outra;

class MenuEnabling : public testing::TestWithParam<Caso> {};

TEST_P(MenuEnabling, EnabledItemsFollowTheState)
{
    const Caso &caso = GetParam();
    // Comparing whole sets catches an item enabled by mistake as well as one that is missing.
    EXPECT_EQ(ItensHabilitados(caso.estado), caso.habilitados);
}

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores. Compare the rows with counts (2, 2, 2) and (1, 2, 1): both have two child windows,
// but only the first has two charts and so expects Juncao.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuEnabling,
    testing::Values(
        Caso{"NothingOpen", Estado(0, 0, 0, Nenhuma), Sempre},
        Caso{"PortOpen", ComPorta(Estado(0, 0, 0, Nenhuma)), Une({Sempre, Registrador})},
        // Logger commands return at once while another runs; the rules disable nothing for it.
        Caso{"CommandRunning", ComPorta(Estado(0, 0, 0, Nenhuma), true), Une({Sempre, Registrador})},
        Caso{"FormulaLibraryLoads", ComFormula(Estado(0, 0, 0, Nenhuma)), Une({Sempre, Formula})},
        Caso{"OneChartActive", Estado(1, 1, 1, Grafico), Une({Sempre, AouJ, AeNaoJ, Copiar, Zoom, Janela})},
        Caso{"ChartOpenNoneActive", Estado(1, 1, 1, Nenhuma),
             Une({Sempre, AouJ, AeNaoJ, Copiar, Zoom, Janela})},
        Caso{"TableActiveCannotCopy", Estado(1, 2, 1, Tabela), Une({Sempre, AouJ, AeNaoJ, Zoom, Janela})},
        Caso{"InformationActiveCannotCopy", Estado(1, 3, 1, Informacao),
             Une({Sempre, AouJ, AeNaoJ, Zoom, Janela})},
        Caso{"OtherWindowActiveActsOnTheChart", Estado(1, 2, 1, Outra),
             Une({Sempre, AouJ, AeNaoJ, Copiar, Zoom, Janela})},
        Caso{"TwoChartsAllowAJunction", Estado(2, 2, 2, Grafico),
             Une({Sempre, AouJ, AeNaoJ, Copiar, Zoom, Janela, Juncao})},
        Caso{"OneChartWithItsTableIsNoJunction", Estado(1, 2, 1, Grafico),
             Une({Sempre, AouJ, AeNaoJ, Copiar, Zoom, Janela})},
        Caso{"JunctionActiveOverCharts", Estado(2, 3, 2, Juncao_),
             Une({Sempre, AouJ, Copiar, Zoom, Janela, Juncao})},
        // A junction opened from a file with no chart: its commands, but no zoom submenu.
        Caso{"JunctionAloneFromAFile", Estado(0, 1, 0, Juncao_), Une({Sempre, AouJ, Copiar, Janela})},
        Caso{"EverythingAtOnce", ComFormula(ComPorta(Estado(3, 4, 3, Grafico))),
             Une({Sempre, AouJ, AeNaoJ, Copiar, Zoom, Janela, Juncao, Registrador, Formula})}),
    [](const testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

TEST(MenuEnabling, EveryEnabledItemIsOneTheRulesDecide)
{
    const std::vector<std::string> &itens = ItensRegrasMenu();
    const Nomes decididos(itens.begin(), itens.end());
    // The set drops repeats, so a size below that of the list means a duplicate.
    EXPECT_EQ(decididos.size(), itens.size()) << "an item is listed twice";
    const Nomes tudo = ItensHabilitados(ComFormula(ComPorta(Estado(3, 4, 3, Grafico))));
    // Equality works both ways: an item in the list that this fullest state leaves disabled fails,
    // and so does an enabled item absent from the list. A new rule that this state cannot switch
    // on would need another state here.
    EXPECT_EQ(tudo, decididos);
}

} // namespace
