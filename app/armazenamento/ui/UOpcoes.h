#pragma once
// The options dialog: one tab per subject. Its storage page edits [ARMAZENAMENTO]: storage on
// or off, the folder, the name template (with an example of the name it gives) and the
// exports written beside each stored download. OK checks and writes the settings; a refused
// template keeps the dialog open with the message.

#include "app/armazenamento/Armazenamento.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class PaginaArmazenamento : public QWidget {
    Q_OBJECT
public:
    explicit PaginaArmazenamento(QWidget *pai = nullptr);

    void Mostra(const ConfiguracaoArmazenamento &configuracao);
    ConfiguracaoArmazenamento Configuracao() const;

    QCheckBox *ckbAtivo = nullptr;
    QLineEdit *edtPasta = nullptr;
    QPushButton *btnProcurar = nullptr;
    QLineEdit *edtModelo = nullptr;
    QPushButton *btnPadrao = nullptr;
    QLabel *lblExemplo = nullptr;
    QList<QCheckBox *> ckbExportacoes; // in the order of ExportacoesAutomaticas()

private:
    void AtualizaExemplo();
    void Habilita();
    bool coletaAoConectar_ = false;
};

class TfrmOpcoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpcoes(QWidget *pai = nullptr);

    QTabWidget *paginas = nullptr;
    PaginaArmazenamento *pagArmazenamento = nullptr;

    // Checks and writes every page; false (after the message) when a page refuses.
    bool Grava();
    void accept() override;
};
