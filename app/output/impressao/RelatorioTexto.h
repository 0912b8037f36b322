#pragma once
// The text report of the table and the general information, painted on any paged device (a
// printer, the print preview, a PDF writer): A4 portrait with 10 mm margins, a page header with
// a framed title (with the document's title and serial), the date and time and the column header
// line, one fixed-pitch line per detail, and a page footer with a rule and "n / N". Band heights are the
// report's pixels at 96 dpi, scaled to the device.

#include "app/output/impressao/LinhasRelatorio.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;

struct DefinicaoRelatorio {
    ModoRelatorio Modo = ModoRelatorio::Tabela;
    QString Titulo;                 // the window's panel caption
    QString Documento;              // the document's title and the logger's serial, under the caption
    QString Cabecalho;              // column header line (the table's row 0); empty for the information
    std::function<void()> Reinicia; // before each run
    std::function<std::optional<QString>()> ProximaLinha; // need-data, once per detail line
};

// Band heights in pixels at 96 dpi.
constexpr int AlturaTituloTabela = 100;
constexpr int AlturaTituloInformacao = 70;
constexpr int AlturaLinhaDetalhe = 20;
constexpr int AlturaRodape = 50;

// A4 portrait, millimetres, 10 mm on every side.
void DefinePaginaRelatorio(QPagedPaintDevice &dispositivo);

// Detail lines that fit on one page of `dispositivo` in mode `modo` (at least one).
int LinhasPorPagina(const QPagedPaintDevice &dispositivo, ModoRelatorio modo);

// One run of the report from its first line. Returns the pages painted: 0 for an empty report
// (nothing is painted), -1 when the device refused painting or a new page.
int DesenhaRelatorio(QPagedPaintDevice &dispositivo, const DefinicaoRelatorio &relatorio,
                     const QDateTime &momento = QDateTime::currentDateTime());
