#pragma once
// The skeleton every configuration dialog shares: title, general information, acquisition
// page (interval, daily repetition, start and stop modes, estimate), the clock timer, OK with
// validation, the confirmation and the writing sequence. The widgets are bound to one
// EdicaoConfiguracao; every rule lives in the plain functions over it. Each family adds its
// channel page (PaginaCanais).

#include "app/config/EdicaoConfiguracao.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class TDatalogger;
struct PaginaCanais;

class TFrmConfiguracao : public QDialog {
    Q_OBJECT
public:
    TFrmConfiguracao(TDatalogger &dl, Familia familia, QWidget *pai = nullptr);
    ~TFrmConfiguracao() override;

    // Creation as the dispatcher runs it: clears, reads the logger and, when that worked,
    // starts the clock and runs the dialog modally. False when the clock could not be read.
    bool FormCreate();

    void LimpaCampos();
    bool RecebeConfiguracoes();
    bool ValidaTudo();
    void btnOkClick();
    void tDataHorarioTimer();
    QString sCalculaTempoEstimado() const;

    const EdicaoConfiguracao &Edicao() const { return e_; }
    QTimer tDataHorario;
    // The formula command of the main window, when it has one.
    std::function<void(QWidget *dialogo)> AoFormula;

    // Reads the widgets into the edit and shows the edit in the widgets (tests and handlers).
    void ColetaEdicao();
    void MostraEdicao();

public:
    void done(int resultado) override;

private:
    void CriaControles();
    void DefineContextosGrupos();
    void AjustaColunasInformacoes();
    void AtualizaDerivados();
    void AoEditar();
    // Runs a change on the edit as a handler would and shows the result.
    void Aplica(const std::function<void(EdicaoConfiguracao &)> &mudanca);
    QWidget *CriaPaginaAquisicoes();

    TDatalogger &dl_;
    EdicaoConfiguracao e_;
    CamposConfiguracao lido_;
    bool mostrando_ = false;
    std::unique_ptr<PaginaCanais> canais_;

public:
    // Controls by their names in the program (object names too).
    QLineEdit *edtTitulo = nullptr;
    QTableWidget *stgInformacoesGerais = nullptr;
    QTabWidget *pgcConfiguracao = nullptr;
    QWidget *tshAquisicoes = nullptr;
    QWidget *tshCanais = nullptr;
    QLineEdit *medIntervalo = nullptr;
    QCheckBox *ckbRepeticaoDiaria = nullptr;
    QTimeEdit *dtpHorarioInicialDiario = nullptr;
    QTimeEdit *dtpHorarioFinalDiario = nullptr;
    QLabel *lblTempoEstimado = nullptr;
    QGroupBox *grbInicioAquisicoes = nullptr;
    QRadioButton *rdbBotaoRemoto = nullptr, *rdbImediato = nullptr, *rdbBotaoStart = nullptr,
                 *rdbSetPoint = nullptr, *rdbDataInicial = nullptr, *rdbEntradaDigital = nullptr;
    QDateEdit *dtpDataInicial = nullptr;
    QTimeEdit *dtpHorarioInicial = nullptr;
    QLabel *lblHorarioInicial = nullptr;
    QGroupBox *grbFimAquisicoes = nullptr;
    QRadioButton *rdbMemoriaCheia = nullptr, *rdbMemoriaCircular = nullptr, *rdbNrAquisicoes = nullptr,
                 *rdbDataFinal = nullptr;
    QLineEdit *medNrAquisicoes = nullptr;
    QLabel *lblAquisicoes = nullptr;
    QDateEdit *dtpDataFinal = nullptr;
    QTimeEdit *dtpHorarioFinal = nullptr;
    QLabel *lblHorarioFinal = nullptr;
    QComboBox *cbbSinalExterno = nullptr;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr, *btnAjuda = nullptr, *btnFormula = nullptr;
};

// A date and time as the general-information grid shows it: the user's short date with a
// four-digit year and the user's time.
QString TextoDataHoraInformacoes(const QDateTime &instante);

// The dialog class of a family, created by name as the dispatcher does.
std::unique_ptr<TFrmConfiguracao> CriaDialogoConfiguracao(Familia familia, TDatalogger &dl, QWidget *pai);

// The configuration command after the busy flag: reads the logger (each read retried once), warns
// about a sensor error, opens the model's dialog (the pulse dialog for an unknown model in
// debug mode) and runs it. `preparar` sees the dialog before it runs (tests answer it there).
void ExecutaConfiguracao(TDatalogger &dl, bool modoDepuracao, QWidget *pai,
                         const std::function<void(TFrmConfiguracao &)> &preparar = {});
