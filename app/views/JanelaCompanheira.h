#pragma once
// What the table, the information and the statistics windows share: each shows one document
// (DocumentoColeta) and follows it by its signals, takes its caption from the document's name,
// is created hidden beside the chart window of the document, is hidden instead of closed, and
// is freed when that window closes or goes.

#include "app/data/DocumentoColeta.h"
#include "app/views/JanelaDocumento.h"

#include <QPoint>
#include <QPointer>

class QLabel;
class TFormGrafico;

class JanelaCompanheira : public JanelaDocumento {
    Q_OBJECT
public:
    // `dono`: the chart window of the document, which takes its commands (save, copy, zoom); the
    // companion closes when it closes. `tituloPainel` heads the window and ends its caption.
    JanelaCompanheira(DocumentoColeta *documento, JanelaDocumento *dono, const QString &tituloPainel);

    TFormGrafico *GraficoDono() const override;
    DocumentoColeta *Documento() const { return documento_; }

    // Shows the window where it was before it was hidden. The first time, it opens at the size
    // its content asks for (TamanhoConteudo), cut to the workspace, and wholly inside it.
    void Mostra();
    // Shows the window and makes it the active one of its workspace.
    void MostraAtiva();
    // Remembers the position and hides the window.
    void OcultaJanela();

    // The document commands go to the owning chart.
    bool Salva() override;
    void Copia() override;
    void AplicaPassoZoom(PassoZoomDocumento passo) override;

    QLabel *Painel() const { return painel_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Puts the content below the coloured panel.
    void DefineConteudo(QWidget *conteudo);
    // The size the content (below the panel) needs to be shown whole; invalid to keep the
    // window's size.
    virtual QSize TamanhoConteudo() { return {}; }
    // The window's size for a content of `conteudo`: the panel, the frame and the title bar added.
    QSize TamanhoJanela(const QSize &conteudo) const;

    QPoint posicaoSalva_;

private:
    QPointer<DocumentoColeta> documento_;
    QPointer<JanelaDocumento> dono_;
    QLabel *painel_ = nullptr;
    QString tituloPainel_;
    void CabeNaArea();
    void Nomeia();
    // The owner closed: the companion closes for good.
    void Libera();

    QWidget *corpo_ = nullptr;
    bool oculta_ = true;
    bool jaMostrada_ = false;
    bool liberando_ = false;
};
