#pragma once
// The general information page without its window: the label-value rows that describe the
// logger, each channel and the acquisition, as the grid, printing and export show them.

#include "app/data/AssinaturaMostrada.h"
#include "app/data/Coleta.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct LinhaInformacao {
    QString Rotulo, Valor;
};

// The name of each input code of a model's channels, by code as a data file keeps it (code 0:
// the channel off); none for a code no family has.
QStringList ListaEntradasModelo(int modelo);

// The interval between readings: "10 s", "1 min 30 s", "01 h 02 min 05 s", "Indefinido" for
// the undefined interval.
QString FormataIntervalo(double segundos);

// 20 rows for one channel, 26 for two.
std::vector<LinhaInformacao> LinhasInformacao(const COLETA &coleta);

// Rows whose label is a bold header: 0, 5, 11, and 17 with two channels.
bool LinhaNegrito(int linha, int totalLinhas);

// The label padded on the right with blanks to `largura` characters, then the value.
QString MontaLinhaInformacao(const LinhaInformacao &linha, int largura);

// The electronic signatures below the acquisition's rows: a header row ("Assinaturas
// eletrônicas"), then for each one its meaning and who signed when (its reason on a row of its
// own), or a row saying there is none, or that they could not be read (`erro`).
std::vector<LinhaInformacao> LinhasAssinaturas(
    const std::optional<std::vector<AssinaturaMostrada>> &assinaturas, const QString &erro = {});
