#pragma once
// The general information page of a document: the logger, each channel and the acquisition as
// label-value rows, and the user's comment, the one thing edited here (it goes straight into
// the document and marks it unsaved; a comment the document takes elsewhere shows here).

#include "app/views/base/InformacaoColeta.h"
#include "app/views/JanelaCompanheira.h"

#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <vector>

class QTableWidget;

// The comment editor: a line break typed is dropped with a beep; pasted text keeps its words,
// its line breaks become blanks (a beep says so), so the comment stays one line in the file.
class MemoComentario : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void insertFromMimeData(const QMimeData *origem) override;
};

// Where the information page reads a saved file's electronic signatures (the archive): the
// main window installs it at start-up; without it the page lists none. An empty optional with
// the reason in `erro` when they could not be read.
using FonteAssinaturas =
    std::function<std::optional<std::vector<AssinaturaMostrada>>(const QString &caminho, QString *erro)>;
void DefineFonteAssinaturas(FonteAssinaturas fonte);

class TFormInform : public JanelaCompanheira {
    Q_OBJECT
public:
    TFormInform(DocumentoColeta *documento, JanelaDocumento *dono);

    TipoJanela Tipo() const override { return TipoJanela::Informacao; }
    // Prints the page as a text report.
    void Imprime(ImpressaoDocumentos &impressao) override { impressao.Informacao(*this); }

    // Cell (0, row) padded to `largura`, then cell (1, row).
    QString MontaLinhaInform(int linha, int largura) const;
    const std::vector<LinhaInformacao> &Linhas() const { return linhas_; }
    // The signature rows below them (none without a source of signatures or for a document never
    // written to a file); read again each time the page is shown, after a save and a signature.
    const std::vector<LinhaInformacao> &LinhasAssinatura() const { return assinaturas_; }
    void AtualizaAssinaturas();

    QTableWidget *stgInfo = nullptr;
    MemoComentario *mmComentario = nullptr;
    int LinhaImpressao = 0;
    int EstadoComentario = 0;
    QString RestoComentario;

signals:
    // The statistics button was pressed.
    void PedeEstatistica();

protected:
    // The whole grid and a comment box of a few lines.
    QSize TamanhoConteudo() override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // Fills the grid and the comment from the document.
    void Atualiza();
    void MostraComentario();
    void PreencheGrade();
    void AjustaTamanho();
    void AcomodaGrade();
    int AlturaGrade() const;
    static constexpr int AlturaComentario = 120, AlturaMinimaComentario = 70;

    std::vector<LinhaInformacao> linhas_, assinaturas_;
    bool preenchendo_ = false;
    std::optional<QString> motivoComentario_; // the reason given for this spell of editing
};
