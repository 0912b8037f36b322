#pragma once
// The service commands: the live monitor, calibration and the three diagnostic windows (frames
// received, parameters, commands). It reserves the logger session like every logger command and
// owns the diagnostic windows, created hidden with it; the main window only wires it to its
// actions. Without a main window it runs as well: a test gives it a session and a parent.

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;
class SessaoFormulas;
class SessaoRegistrador;
class TFrmProgress;
class TfrmComandos;
class TfrmFramesRecebidos;
class TfrmParametros;
struct COLETA;

class ControladorServico : public QObject {
    Q_OBJECT
public:
    // `progresso`: the progress window calibration shows; `janela`: the parent of the dialogs
    // and of the diagnostic windows.
    ControladorServico(SessaoRegistrador &sessao, const SessaoFormulas &formulas, TFrmProgress &progresso,
                       QWidget *janela);

    // What a command leaves behind: the document of a kept observation (its title, the
    // readings), and the step after every service dialog (the main window's cross cursor).
    std::function<void(const QString &titulo, const COLETA &coleta)> NovoDocumento;
    std::function<void()> AposComando;

    // "Monitorar": the live read-out, its observation kept as a document when asked to.
    void Monitorar();
    // Calibration (a hidden shortcut): nothing without an open port or while a command runs.
    void Calibrar();
    // The debug button: the three diagnostic windows shown and raised.
    void MostraDiagnostico();
    // Whether the frames window keeps its log (debug mode or frame logging on).
    void DefineRegistroQuadros(bool registra);
    // On closing: the frame log written beside the settings file in debug mode or with logging.
    void SalvaQuadros();

    TfrmFramesRecebidos *FramesRecebidos() const { return frmFramesRecebidos_; }
    TfrmParametros *Parametros() const { return frmParametros_; }
    TfrmComandos *Comandos() const { return frmComandos_; }

private:
    SessaoRegistrador &sessao_;
    const SessaoFormulas &formulas_;
    TFrmProgress &progresso_;
    QWidget *janela_;
    QStringList listaEntradas_[17]; // input-type names per model code
    TfrmFramesRecebidos *frmFramesRecebidos_ = nullptr;
    TfrmParametros *frmParametros_ = nullptr;
    TfrmComandos *frmComandos_ = nullptr;
};
