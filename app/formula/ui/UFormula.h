#pragma once
// The formula dialog "Seleção da Fórmula": picks a catalogue formula, names its result, sets its
// coefficients and sends it to the current chart, the next downloads or the logger. Every rule
// is in RegrasFormula; this window shows them and runs OK.

#include "formula/RegistroFormula.h"
#include "app/formula/RegrasFormula.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SessaoFormulas;
class TFrmFormula;

class TFrmFormula : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFormula(QWidget *pai = nullptr);

    // The catalogue could not be loaded: the list is empty and the formula command goes off.
    bool FormulasIndisponiveis() const { return indisponiveis_; }

    void AjustaParametros(const RegistroFormula &contexto);
    void AtualizaJanela(int indice);
    bool VerificaParametros();
    // Runs OK: checks, fills the selected record and sends it to the checked target; the
    // dialog closes with OK when that went through.
    void btnOkClick();
    // Shows the dialog modally (or lets the tests' answer run: btnOkClick then runs on OK); true after OK.
    bool Executa();

    // The selected record (with `Destino` as OK left it); the first one when none is selected.
    const RegistroFormula &Selecionado() const;
    int IndiceSelecionado() const;

    // Whether a chart window is open (the current chart is a target for the next-downloads entry).
    bool GraficoAberto = false;
    // Writes the formula numbers of the logger (the main window's AtualizaFormula).
    std::function<bool(int indice, int canal)> AtualizaFormula;
    // The formulas of the run: "próximas coletas" sets the next downloads' index in it.
    SessaoFormulas *Formulas = nullptr;

    QLineEdit *edtTitulo;
    QListWidget *lsbFormula;
    QPlainTextEdit *memDescricao;
    QRadioButton *rdbCanal1, *rdbCanal2;
    QLineEdit *edtTag1, *edtUnidade1, *edtTag2, *edtUnidade2;
    QLineEdit *medParmA, *medParmB, *medParmC, *medParmD;
    QLineEdit *edtInicio, *edtFim;
    QRadioButton *rdbColetaAtual, *rdbProximasColetas, *rdbMarlo;
    QPushButton *btnOk, *btnCancela, *btnAjuda;

private:
    void FormCreate();
    void EscolheCanal(int canal, bool peloUsuario);
    void MostraCoeficientes(int canal);
    void Aplica();

    std::vector<RegistroFormula> lista_;
    int selecionado_ = -1;
    int decimaisChamador_[2] = {0, 0};
    bool indisponiveis_ = true;
    bool atualizando_ = false;
};
