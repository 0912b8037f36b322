#pragma once
// Printing a document: the chart on one landscape page filling it, the table and the general
// information as text reports, each through the print preview, from which the user prints to a
// printer of the system or to a PDF file. The preview may paint more than once; every paint
// starts from the first line.

#include <QString>

#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;
class TFormDados;
class TFormGrafico;
class TFormInform;

// The preview of what `desenha` paints on `impressora`, captioned `titulo` when given; `desenha`
// returns false when painting failed. False when any paint failed (the caller reports it).
bool VisualizaImpressao(QPrinter &impressora, QWidget *pai, const std::function<bool(QPrinter &)> &desenha,
                        const QString &titulo = QString());

// Resolution a chart page is laid out in (the screen's).
constexpr int ResolucaoGrafico = 96;

// A chart page: landscape with no margins at ResolucaoGrafico, through the preview; the
// printer's page layout and resolution are restored afterwards. Junction windows print through
// this too.
bool ImprimePaginaGrafico(QPrinter &impressora, QWidget *pai, const std::function<bool(QPrinter &)> &desenha);

// Paints the chart of `grafico` over the whole printable area of a printer set up by
// ImprimePaginaGrafico, channel 2 dashed when two channels are drawn (solid again afterwards).
bool DesenhaGrafico(TFormGrafico &grafico, QPrinter &impressora);

// The print commands of a document.
void PrintGrafico(TFormGrafico &grafico, QPrinter &impressora);
void PrintDados(TFormGrafico &grafico, QPrinter &impressora);
void PrintInform(TFormGrafico &grafico, QPrinter &impressora);

// The text reports of the two companion windows (ModoImpressao set by the callers above).
void Print(TFormDados &dados, QPrinter &impressora);
void Print(TFormInform &inform, QPrinter &impressora);
