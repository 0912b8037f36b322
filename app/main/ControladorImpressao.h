#pragma once
// The output commands: print what the active child window shows, set up the one printer every
// print shares, export the active document, and the summary report of the active document in
// the print preview. It owns the printer and the printing flag; the main window only wires it to
// its actions and its enabling rules.

#include <QObject>

#include <functional>
#include <memory>

class QMainWindow;
class QMdiArea;
class QPrinter;
class RegistroDocumentos;

class ControladorImpressao : public QObject {
    Q_OBJECT
public:
    // `janela`: the window whose state a print of a maximised chart restores, and the parent of
    // the dialogs; `area`: where the active child window is; `documentos`: the active document.
    ControladorImpressao(RegistroDocumentos &documentos, QMdiArea &area, QMainWindow &janela);
    ~ControladorImpressao() override;

    // Told when a print starts (true) and ends (false): the print command is off meanwhile.
    std::function<void(bool imprimindo)> ImpressaoMudou;

    void Imprimir();
    void ConfiguraImpressora();
    void Exportar();
    // "Arquivo > Relatório...": the report covers the chart's visible range when the chart is
    // zoomed in, the whole acquisition otherwise; both choices, and the table appendix, can be
    // changed in the preview.
    void Relatorio();

    // The one printer every print uses; the print set-up command sets it up.
    QPrinter &Impressora();
    bool Imprimindo() const { return imprimindo_; }

private:
    RegistroDocumentos &documentos_;
    QMdiArea &area_;
    QMainWindow &janela_;
    std::unique_ptr<QPrinter> impressora_;
    bool imprimindo_ = false;
};
