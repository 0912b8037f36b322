#pragma once
// The study report, for the quality staff to sign: a vector PDF laid out as the summary report
// of an acquisition is (PaginasRelatorio.h) with the study's identity and period, its criteria,
// the plan, the overlay chart of every logger with the acceptance band and the events, the
// per-logger table, the hot and cold spots, the spread over time, the events with their
// recoveries, the verdicts, what was left out, every acquisition with its SHA-256 and the
// signature lines. The per-logger table also goes to a CSV file.

#include "app/estudo/CalculoEstudo.h"
#include "app/estudo/Estudo.h"
#include "app/output/relatorio/RelatorioColeta.h"

#include <QDateTime>
#include <QPageSize>
#include <QString>

#include <optional>

class QPagedPaintDevice;

struct OpcoesRelatorioEstudo {
    QString NomeEstudo;    // the footer's name (the study file's name); the title when empty
    QString ArquivoEstudo; // the saved study file whose SHA-256 the footer gives; empty: not saved
    std::optional<QPageSize::PageSizeId> Papel; // A4 or Letter by the locale when not given
    QDateTime Momento;                          // when the report was made; now when not valid
    bool CorPelaMaxima = false;                 // the plan coloured by maximum instead of mean
};

// Needs a QGuiApplication (fonts). Written through a temporary beside `caminho`.
ResultadoRelatorio GeraRelatorioEstudo(const Estudo &estudo, const ResultadoEstudo &resultado,
                                       const QString &caminho, const OpcoesRelatorioEstudo &opcoes = {});

// Paints the report on any paged device whose layout DefinePaginaRelatorioColeta set; the pages
// painted, or -1.
int DesenhaRelatorioEstudo(QPagedPaintDevice &dispositivo, const Estudo &estudo,
                           const ResultadoEstudo &resultado, const OpcoesRelatorioEstudo &opcoes);

// The per-logger table as CSV (UTF-8 with a byte-order mark, ";", CR LF, decimal point), one
// row per logger and channel; and written safely to a file (false with the reason in `erro`).
QByteArray CsvPorLogger(const Estudo &estudo, const ResultadoEstudo &resultado);
bool GravaCsvPorLogger(const Estudo &estudo, const ResultadoEstudo &resultado, const QString &caminho,
                       QString &erro);

// "Aprovado", "Reprovado", "Não avaliado" in the interface language.
QString TextoVeredito(Veredito v);
