#pragma once
// Base of the main window's child windows that show documents: each says its kind and takes
// the document commands, so the main window forwards them to the active window without knowing
// its class. A window without a command leaves it as a no-op.

#include "app/views/TipoJanela.h"

#include <QMdiSubWindow>
#include <QString>

#include <functional>

struct COLETA;
class QCPPainter;
class QPrinter;
class QRect;
class TFormDados;
class TFormGrafico;
class TFormInform;

// What the header and footer of a printed chart page tell.
struct CabecalhoPaginaGrafico {
    QString Titulo;    // the window's caption
    QString Documento; // the acquisition's title and the logger's serial (from `Coleta` when empty)
    const COLETA *Coleta = nullptr;
    QString Periodo; // first and last reading
    QString Arquivo; // the file, or the document's name when it has none
};

// What paints a chart in a rectangle of a page: false when it failed.
using DesenhoGrafico = std::function<bool(QCPPainter &, const QRect &)>;

// What prints a document window's page or report; the main window hands one to Imprime.
class ImpressaoDocumentos {
public:
    virtual ~ImpressaoDocumentos() = default;
    // One landscape chart page with its header and footer; `desenha` paints the chart between
    // them.
    virtual void PaginaGrafico(QWidget *janela, const CabecalhoPaginaGrafico &cabecalho,
                               const DesenhoGrafico &desenha) = 0;
    // The text reports of a document's table and information.
    virtual void Tabela(TFormDados &dados) = 0;
    virtual void Informacao(TFormInform &inform) = 0;
};

// Zoom steps of the document commands.
enum class PassoZoomDocumento { Menos = -1, Original = 0, Mais = 1 };

class JanelaDocumento : public QMdiSubWindow {
    Q_OBJECT
public:
    using QMdiSubWindow::QMdiSubWindow;
    virtual TipoJanela Tipo() const = 0;
    // The window became the active one.
    virtual void Ativado() {}
    // The chart window of the acquisition document this window shows (none for a junction).
    virtual TFormGrafico *GraficoDono() const { return nullptr; }

    // The save command (dialog, writing); true when the file was written.
    virtual bool Salva() { return false; }
    // The copy command: the chart as a picture.
    virtual void Copia() {}
    // Zoom in, out or back to 100 %.
    virtual void AplicaPassoZoom(PassoZoomDocumento passo) { Q_UNUSED(passo); }
    // The print command.
    virtual void Imprime(ImpressaoDocumentos &impressao) { Q_UNUSED(impressao); }

signals:
    // The window has closed for good (it is freed next); the windows that follow it close too.
    void Fechado();
};

// The kind of a child window: Nenhuma for none, Outra for a window that shows no document.
TipoJanela TipoDaJanela(const QMdiSubWindow *janela);
