#pragma once
// The logger's downloads and the formula question: "Coletar dados" (the document of a download,
// with the logger's formula or the next downloads' one when the user confirms it), "Parar",
// "Configurar", the formula command, the formula numbers of the logger and its configuration
// dialog's formula button. It owns the formulas of the run and the download's progress timer; the main window
// gives it the session, the registry of documents and the progress window, and wires it.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class RegistroDocumentos;
class SessaoFormulas;
class SessaoRegistrador;
class TFormGrafico;
class TFrmProgress;
struct COLETA;
struct RegistroFormula;

class ControladorDescargas : public QObject {
    Q_OBJECT
public:
    ControladorDescargas(SessaoRegistrador &sessao, RegistroDocumentos &documentos, TFrmProgress &progresso,
                         QWidget *janela);
    ~ControladorDescargas() override;

    // A new document (with a formula applied when `formula` is not null; null when refused);
    // the filing of a download's document; the step after every command (the cross cursor);
    // the enabling rules.
    std::function<TFormGrafico *(const QString &nome, const COLETA &coleta, const RegistroFormula *formula)>
        NovoDocumento;
    std::function<void(TFormGrafico *grafico)> Armazena;
    std::function<void()> AposComando;
    std::function<void()> AtualizaMenus;

    // The formulas of the run (the next downloads' one, the one of a new formula chart).
    SessaoFormulas &Formulas() { return *formulas_; }

    void ColetarDados();
    void Parar();
    // "Configurar": the configuration dialog of the logger, its formula button included.
    void Configurar();
    void Formula();
    // Writes the formula numbers of the logger: `indice` on `canal`, 0 on the other; both are
    // restored in memory when the write fails.
    bool AtualizaFormula(int indice, int canal);
    // The formula button of a configuration dialog: the formula dialog for the logger.
    void FormulaDoRegistrador(QWidget *dialogoConfiguracao);
    // The formula of the next downloads from the settings, at start.
    void CarregaFormulas();
    // The download's progress timer stopped (the program closing).
    void ParaProgresso() { tProgressoAquisicao_.stop(); }

    // Availability test of the formula library: whether the library loads, warning about it
    // when asked to. The enabling rules ask for the warning only when the library was available
    // (or not yet tested) the time before, so it never repeats on every activation. Without a
    // test the formula command stays off.
    void DefineTesteFormula(std::function<bool(bool avisar)> teste) { formulaDisponivel_ = std::move(teste); }
    // The test's answer for the enabling rules; none without a test.
    std::optional<bool> FormulaDisponivel();

private:
    // The document of a download: with the logger's formula, or the next downloads' one when
    // the user confirms it, else plain (after the warning when a formula cannot apply).
    TFormGrafico *NovoGraficoDescarga(const COLETA &coleta);

    SessaoRegistrador &sessao_;
    RegistroDocumentos &documentos_;
    TFrmProgress &progresso_;
    QWidget *janela_;
    std::unique_ptr<SessaoFormulas> formulas_;
    std::function<bool(bool avisar)> formulaDisponivel_;
    QTimer tProgressoAquisicao_;
    bool avisoFormulaDado_ = false;
};
