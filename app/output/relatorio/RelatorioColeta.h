#pragma once
// The summary report of an acquisition, for a quality manager to sign: a vector PDF (A4 or
// Letter by the computer's locale) with the logger and the period, the chart, the statistics of
// each channel, the alarm excursions, the information that matters, the comment, the formula
// result, the electronic signatures, signature lines for ink and, on every page, the file with
// its SHA-256, "Página n de N" and the program's version. An optional appendix holds the table of readings.
//
// No widgets: the main window's print preview, mirelo-cli and the automatic exports all call it.

#include "app/data/AssinaturaMostrada.h"
#include "app/data/Coleta.h"
#include "app/data/EstatisticaColeta.h"

#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;

struct OpcoesRelatorio {
    FaixaEstatistica Faixa; // readings reported (the chart's visible range); all by default
    bool Tabela = false;    // the table of readings as an appendix
    QString NomeDocumento;  // the name in the footer; the file name of ArquivoColeta when empty
    QString ArquivoColeta;  // the saved acquisition file whose SHA-256 the footer gives; empty: not saved
    std::optional<QPageSize::PageSizeId> Papel; // A4 or Letter by the locale when not given
    QDateTime Momento;                          // when the report was made; now when not valid
    double EnergiaAtivacaoKJ = EnergiaAtivacaoPadrao;
    // The acquisition's electronic signatures, read from the archive for ArquivoColeta: none by
    // default (the report says so); std::nullopt when they could not be read, ErroAssinaturas
    // saying why. The ink lines go when one of them holds for this file.
    std::optional<std::vector<AssinaturaMostrada>> Assinaturas = std::vector<AssinaturaMostrada>{};
    QString ErroAssinaturas;
};

struct ResultadoRelatorio {
    bool Ok = false;
    QString Mensagem; // why it failed, ready to show ("Erro na gravação do arquivo" and the reason)
    int Paginas = 0;
};

// Paints a report on a PDF writer (resolution, creator and `titulo` set) with `desenha`, which
// returns its page count, and writes the bytes to `caminho` through a temporary beside it. A
// read-only file is left alone; every failure is a message ready to show.
ResultadoRelatorio GravaPdfRelatorio(const QString &caminho, const QString &titulo,
                                     const std::function<int(QPdfWriter &)> &desenha);

// Writes the report to `caminho` through a temporary beside it; the old file is replaced only
// by a complete new one. Needs a QGuiApplication (fonts).
ResultadoRelatorio GeraRelatorio(const COLETA &coleta, const QString &caminho,
                                 const OpcoesRelatorio &opcoes = {});

// Paints the report on any paged device (a printer, the print preview, a PDF writer) whose page
// layout the caller has set (DefinePaginaRelatorioColeta). The pages painted, or -1 when the
// device refused painting or a new page.
int DesenhaRelatorioColeta(QPagedPaintDevice &dispositivo, const COLETA &coleta,
                           const OpcoesRelatorio &opcoes);

// The report's page: the paper of the options or of the locale, portrait, its margins.
void DefinePaginaRelatorioColeta(QPagedPaintDevice &dispositivo, const OpcoesRelatorio &opcoes);

// Letter where it is the usual paper (the Americas' letter countries, the Philippines), else A4.
QPageSize::PageSizeId PapelDoLocal(const QLocale &local);

// What a report's file name ends in, whatever the interface language: the name the report window
// proposes and the report automatic storage writes beside each stored file, so a folder filed in
// English and one filed in Portuguese, and the scripts that read them, agree. ASCII, so the
// name travels to any file system and archive.
inline constexpr const char *SufixoRelatorio = "_relatorio.pdf";

// The file name the report proposes for the document named `nomeDocumento`: the name without
// its extension, made a valid file name, with SufixoRelatorio ("Câmara 2_relatorio.pdf"), so it
// never proposes the file an export of the table as PDF proposes ("Câmara 2.pdf").
QString NomeArquivoRelatorio(const QString &nomeDocumento);

// SHA-256 of a file as 64 lower-case hex digits; empty when it cannot be read.
QString Sha256Arquivo(const QString &caminho);
