#pragma once
// The audit trail written out for an auditor: a CSV file of every field, or a PDF of the records
// as people read them (the instant in the workstation's zone with its offset, who with the
// printed name, where, what, on which logger and acquisition, old and new value, reason). The
// trail window and `mirelo-cli audit export` both write through ExportaTrilha.

#include "app/auditoria/TrilhaAuditoria.h"
#include "app/output/relatorio/RelatorioColeta.h"

#include <QString>

#include <string>
#include <vector>

class QPagedPaintDevice;

// Every field of each record, quoted, CR LF, UTF-8; the first line names the columns.
std::string TextoCsvTrilha(const std::vector<RegistroAuditoria> &registros);

// The filter as one line of the PDF's heading ("todos os registros" without one).
QString DescricaoFiltro(const FiltroAuditoria &filtro);

// What the PDF says besides the records: the filter, and the archive they came from (its address
// without any secret) for the page foot.
struct CabecalhoTrilha {
    QString Filtro;
    QString Banco;
    QDateTime Momento; // when it was made; now when not valid
};

// An archive's address as the page foot names it: an embedded archive by its file, a server as
// given (an address never holds a password).
QString EnderecoNoRodape(const QString &endereco);

// Paints the records on `dispositivo` (landscape pages); the page count, -1 when it failed.
int DesenhaTrilha(QPagedPaintDevice &dispositivo, const std::vector<RegistroAuditoria> &registros,
                  const CabecalhoTrilha &cabecalho);

// Writes `caminho` through a temporary beside it: a PDF when it ends in .pdf, else CSV. A PDF
// needs a QGuiApplication (fonts). Every failure is a message ready to show.
ResultadoRelatorio ExportaTrilha(const QString &caminho, const std::vector<RegistroAuditoria> &registros,
                                 const CabecalhoTrilha &cabecalho);
