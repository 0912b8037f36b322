#pragma once
// The main window's electronic signatures: "Arquivo > Assinar…" after the report item, signing
// the active document's saved file, and the archive as the information pages' source of
// signatures.

#include <QObject>

#include <memory>

class LeitorAssinaturas;
class QAction;
class QMenu;
class QWidget;
class RegistroDocumentos;

class ControladorAssinaturas : public QObject {
    Q_OBJECT
public:
    // Puts the item into `menu` right after `depoisDe` (at the end when it is not there).
    ControladorAssinaturas(QMenu &menu, QAction *depoisDe, RegistroDocumentos &documentos, QWidget &janela);

    QAction *AcaoAssinar() const { return acao_; }
    // The active document can be signed: its saved file is what is shown.
    bool PodeAssinar() const;
    // Signs the active document's file (the dialog), or says to save it first.
    void Assinar();

private:
    RegistroDocumentos &documentos_;
    QWidget &janela_;
    QAction *acao_;
    // The information pages' source of signatures.
    std::shared_ptr<LeitorAssinaturas> leitor_;
};
