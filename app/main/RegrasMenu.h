#pragma once
// The main window's enabling rules as a function of a small state, so a table of cases tests
// them without windows. The window gathers the state, asks for the enabled set and applies it.

#include "app/views/TipoJanela.h"

#include <set>
#include <string>
#include <vector>

struct EstadoMenus {
    // The logger commands were enabled by opening a port.
    bool PortaAberta = false;
    // A logger command is running. It disables nothing: every logger command returns at once
    // while another runs.
    bool ComandoEmCurso = false;
    // The formula library loads (tested before the rules run).
    bool FormulaDisponivel = false;
    int GraficosRegistrados = 0; // chart windows in the registry
    int JanelasFilhas = 0;       // child windows of the frame, of every kind
    int GraficosFilhos = 0;      // of those, chart windows
    TipoJanela Ativa = TipoJanela::Nenhuma;
};

// Every menu item the rules decide, by its action name.
const std::vector<std::string> &ItensRegrasMenu();

// The names, among ItensRegrasMenu, of the items enabled in `estado`.
std::set<std::string> ItensHabilitados(const EstadoMenus &estado);
