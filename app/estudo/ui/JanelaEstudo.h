#pragma once
// The study window: the loggers with their positions (a table and the plan), the overlay chart
// of every logger with the acceptance band and the events, the results per logger, the spots,
// the recoveries and the verdicts. Everything it shows is computed by app/estudo; the window
// only edits the study (positions, references, criteria) and shows the result.

#include "app/estudo/CalculoEstudo.h"
#include "app/estudo/Estudo.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;

class TFormEstudo : public QWidget {
    Q_OBJECT
public:
    explicit TFormEstudo(QWidget *pai = nullptr);
    ~TFormEstudo() override;

    // Adds acquisition files to the study (their SHA-256 taken now) and computes it again.
    void AcrescentaArquivos(const QStringList &arquivos);
    // Opens a study file; false (after the message) when it cannot be read.
    bool AbreEstudo(const QString &caminho);
    // Saves the study; asks for a file when `caminho` is empty. False when nothing was saved.
    bool SalvaEstudo(QString caminho = {});
    // Writes the report; asks for a file when `caminho` is empty.
    bool GeraRelatorio(QString caminho = {});
    // Adds the event typed as T[+DURATION][:TEXT]; false (after the message) when it cannot be read.
    bool AcrescentaEvento(const QString &texto);
    // Takes the criteria from the fields and computes the study again.
    void Calcula();

    const Estudo &EstudoAtual() const { return estudo_; }
    const ResultadoEstudo &Resultado() const { return resultado_; }

    // The controls, for tests and scripts of the window.
    QLineEdit *edtFaixaInferior, *edtFaixaSuperior, *edtDispersao, *edtRecuperacao, *edtPalavra, *edtEvento;
    QPushButton *btnAcrescentar, *btnAbrir, *btnSalvar, *btnCalcular, *btnRelatorio, *btnRemover;
    QTableWidget *stgRegistradores, *stgResultados, *stgEventos;
    QComboBox *cbxCorPlanta;
    QTabWidget *pgcVistas;
    QLabel *lblVeredito, *lblPontos, *lblAvisos;

private:
    void MostraEstudo();
    void MostraResultado();
    void LeCriterios();
    void RegistradorEditado(QTableWidgetItem *item);
    void RemoveSelecionados();

    Estudo estudo_;
    std::vector<ColetaEstudo> coletas_;
    QStringList avisosCarga_;
    ResultadoEstudo resultado_;
    QString arquivoEstudo_;
    QWidget *planta_, *grafico_;
    bool preenchendo_ = false;
};
