#pragma once
// What the table and the information window share: each belongs to one chart window, is
// created hidden with it, is hidden instead of closed, and is freed when its chart closes.

#include "JanelaDocumento.h"

#include <QPoint>
#include <QPointer>

class QLabel;
class TFormGrafico;

class JanelaCompanheira : public JanelaDocumento {
    Q_OBJECT
public:
    JanelaCompanheira(TFormGrafico *grafico, const QString &tituloPainel);

    // The chart's slot in VetorGrafico (it follows the registry when an earlier chart closes).
    int IndiceVetor() const;
    TFormGrafico *Grafico() const { return grafico_; }

    // Shows the window where it was before it was hidden. The first time, it opens at the size
    // its content asks for (TamanhoConteudo), cut to the workspace, and wholly inside it.
    void Mostra();
    // Remembers the position and hides the window.
    void OcultaJanela();
    bool Oculta() const { return oculta_; }

    // Activation makes this document the one every command goes to.
    void Ativado() override;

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
    QPointer<TFormGrafico> grafico_;
    QLabel *painel_ = nullptr;
    void CabeNaArea();

    QWidget *corpo_ = nullptr;
    bool oculta_ = true;
    bool jaMostrada_ = false;
};
