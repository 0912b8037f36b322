#pragma once
// Printing a document: the chart on one landscape page filling it, the table and the general
// information as text reports, each through the print preview, from which the user prints to a
// printer of the system or to a PDF file. The preview may paint more than once; every paint
// starts from the first line.

#include "app/views/JanelaDocumento.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;
class TFormDados;
class TFormInform;

// The preview of what `desenha` paints on `impressora`, captioned `titulo` when given; `desenha`
// returns false when painting failed. False when any paint failed (the caller reports it).
bool VisualizaImpressao(QPrinter &impressora, QWidget *pai, const std::function<bool(QPrinter &)> &desenha,
                        const QString &titulo = QString());

// Resolution a chart page is laid out in (the screen's).
constexpr int ResolucaoGrafico = 96;

// A chart page: landscape with 10 mm margins at ResolucaoGrafico, the header and footer of
// PaginaGrafico.h and the chart between them, through the preview; the printer's page layout and
// resolution are restored afterwards. Junction windows print through this too.
bool ImprimePaginaGrafico(QPrinter &impressora, QWidget *pai, const CabecalhoPaginaGrafico &cabecalho,
                          const DesenhoGrafico &desenha);
// One paint of that page on `impressora` as it is set.
bool DesenhaPaginaGrafico(QPrinter &impressora, const CabecalhoPaginaGrafico &cabecalho,
                          const DesenhoGrafico &desenha,
                          const QDateTime &momento = QDateTime::currentDateTime());

// The text reports of a document's table and information windows.
void Print(TFormDados &dados, QPrinter &impressora);
void Print(TFormInform &inform, QPrinter &impressora);

// The print command of a document window on one printer: a chart page through
// ImprimePaginaGrafico, the text reports through the preview; a failure is told.
class ImpressaoPadrao : public ImpressaoDocumentos {
public:
    explicit ImpressaoPadrao(QPrinter &impressora) : impressora_(impressora) {}
    void PaginaGrafico(QWidget *janela, const CabecalhoPaginaGrafico &cabecalho,
                       const DesenhoGrafico &desenha) override;
    void Tabela(TFormDados &dados) override { Print(dados, impressora_); }
    void Informacao(TFormInform &inform) override { Print(inform, impressora_); }

private:
    QPrinter &impressora_;
};
