#pragma once
// The channel page ("Canais") of each dialog family: its controls, named as in the program,
// bound to the channel part of an EdicaoConfiguracao.

#include "app/config/EdicaoConfiguracao.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

struct ControlesCanal {
    QGroupBox *grupo = nullptr;
    QLineEdit *tag = nullptr;
    QComboBox *sensor = nullptr;
    QComboBox *unidade = nullptr;      // ºC / ºF (or "%")
    QLineEdit *unidadeTexto = nullptr; // free-text unit of linear inputs
    QComboBox *unidadePulso = nullptr; // editable pulse unit list
    QLineEdit *offset = nullptr;
    QComboBox *modo = nullptr;
    QLabel *lblEscalaInferior = nullptr, *lblEscalaSuperior = nullptr, *lblUnidadeEscala = nullptr;
    QLineEdit *escalaInferior = nullptr, *escalaSuperior = nullptr;
    QLabel *lblLimites = nullptr, *lblUnidadeLimite = nullptr;
    QCheckBox *inferior = nullptr, *superior = nullptr;
    QLineEdit *valorInferior = nullptr, *valorSuperior = nullptr;
    QComboBox *fatorMedidor = nullptr;
    QLineEdit *fatorEscala = nullptr;
    QToolButton *calculo = nullptr;
};

struct PaginaCanais {
    using Mudanca = std::function<void(EdicaoConfiguracao &)>;

    // `aplica` runs a handler's change on the edit (after reading the widgets) and shows it;
    // `aoEditar` follows plain typing.
    PaginaCanais(Familia familia, QWidget *pagina, const CamposConfiguracao *lido,
                 std::function<void(const Mudanca &)> aplica, std::function<void()> aoEditar);

    void Mostra(const EdicaoConfiguracao &e);
    void Coleta(EdicaoConfiguracao &e) const;
    void Habilita(const EdicaoConfiguracao &e);
    // Bits of the enabled channels, the formula button's tag.
    int CanaisFormula(const EdicaoConfiguracao &e) const;

    Familia familia;
    ControlesCanal c[2];
    const CamposConfiguracao *lido;
    // The user changed the unit list since the record was read: the temperature members then
    // show the limits' unit in brackets, as their unit handler does.
    bool unidadeAlterada[2] = {false, false};
};
