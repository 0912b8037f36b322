#pragma once
// What the table, the information and the statistics windows share: each shows one document
// (DocumentoColeta) and belongs to the chart window that owns it, is created hidden with it, is
// hidden instead of closed, and is freed when its chart closes.

#include "DocumentoColeta.h"
#include "JanelaDocumento.h"

#include <QPoint>
#include <QPointer>

class DocumentoColeta;
class QLabel;
class TFormGrafico;

class JanelaCompanheira : public JanelaDocumento {
    Q_OBJECT
public:
    JanelaCompanheira(DocumentoColeta *documento, TFormGrafico *dono, const QString &tituloPainel);

    // The owning chart's slot in the registry (it follows when an earlier chart closes).
    int IndiceVetor() const;
    TFormGrafico *GraficoDono() const override;
    DocumentoColeta *Documento() const { return documento_; }

    // Shows the window where it was before it was hidden. The first time, it opens at the size
    // its content asks for (TamanhoConteudo), cut to the workspace, and wholly inside it.
    void Mostra();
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
    QPointer<TFormGrafico> grafico_;
    QLabel *painel_ = nullptr;
    void CabeNaArea();

    QWidget *corpo_ = nullptr;
    bool oculta_ = true;
    bool jaMostrada_ = false;
};
