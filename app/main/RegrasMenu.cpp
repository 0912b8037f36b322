/*
 * Works out the enabled menu items from a snapshot of the program's state. Items sharing a
 * condition form a group, and ItensHabilitados gathers the groups whose condition holds; a name
 * left out of the set is not enabled.
 */
#include "app/main/RegrasMenu.h"

#include <initializer_list>

namespace {

using Grupo = std::initializer_list<const char *>;

constexpr Grupo Documento = {"ItemSalvar", "ItemImprimir", "ItemZoomMais", "ItemZoomMenos", "ItemZoom100"};
constexpr Grupo SoGrafico = {"ItemExportar", "ItemGrafico", "ItemDados", "ItemInformacoesGerais",
                             "ItemFaixaZoom"};
constexpr Grupo Janela = {"ItemCascata",   "ItemOrganizarIcones", "ItemVerticalmente", "ItemHorizontalmente",
                          "ItemRestaurar", "ItemMinimizar",       "ItemFechar"};
constexpr Grupo Registrador = {"ItemConfigurar", "ItemParar", "ItemColetarDados", "ItemMonitorar"};
// Grouped only for the full list: each of these has its own condition in ItensHabilitados, and a
// name added here without one would never be enabled.
constexpr Grupo Avulsos = {"ItemCopiar", "ItemZoom", "ItemFormula", "ItemJuncao"};
// No rule ever disables these.
constexpr Grupo Sempre = {"ItemAbrir", "ItemConfigImp", "ItemSair", "ItemConteudo", "ItemSobre"};

void Inclui(std::set<std::string> &itens, Grupo grupo, bool habilitado)
{
    // Only adds: a false condition does not remove a name already in the set.
    if (habilitado)
        itens.insert(grupo.begin(), grupo.end());
}

} // namespace

const std::vector<std::string> &ItensRegrasMenu()
{
    static const std::vector<std::string> itens = [] {
        std::vector<std::string> todos;
        for (Grupo grupo : {Documento, SoGrafico, Janela, Registrador, Avulsos, Sempre})
            todos.insert(todos.end(), grupo.begin(), grupo.end());
        return todos;
    }();
    return itens;
}

std::set<std::string> ItensHabilitados(const EstadoMenus &estado)
{
    const bool A = estado.GraficosRegistrados > 0;
    const bool J = estado.Ativa == TipoJanela::Juncao;
    const bool T = estado.Ativa == TipoJanela::Tabela;
    const bool I = estado.Ativa == TipoJanela::Informacao;

    std::set<std::string> itens;
    Inclui(itens, Documento, A || J);
    // With 2 registered charts and a junction window active, Documento is enabled but this group
    // is not.
    Inclui(itens, SoGrafico, A && !J);
    // Ativa holds one value, so the table and information exclusions matter only when A alone
    // holds.
    Inclui(itens, {"ItemCopiar"}, (A || J) && !T && !I);
    Inclui(itens, {"ItemZoom"}, A);
    Inclui(itens, {"ItemFormula"}, estado.FormulaDisponivel);
    // Both counts must reach two: three child windows with a single chart do not enable it.
    Inclui(itens, {"ItemJuncao"}, estado.JanelasFilhas >= 2 && estado.GraficosFilhos > 1);
    Inclui(itens, Janela, estado.JanelasFilhas > 0);
    Inclui(itens, Registrador, estado.PortaAberta);
    Inclui(itens, Sempre, true);
    return itens;
}
