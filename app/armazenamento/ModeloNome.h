#pragma once
// The name template of automatic storage: placeholders in braces filled from an acquisition,
// e.g. "{serial}/{serial}_{first:yyyyMMdd-HHmmss}". A "/" in the template (or in a date
// format) makes sub-folders; a value never does. Characters a file name cannot hold on this
// system or on a FAT/NTFS stick the files may travel on become "_".

#include "app/data/Coleta.h"

#include <QString>
#include <QStringList>

inline const QString ModeloNomePadrao = QStringLiteral("{serial}/{serial}_{first:yyyyMMdd-HHmmss}");
inline const QString FormatoDataPadrao = QStringLiteral("yyyyMMdd-HHmmss");

// "{serial}", "{title}", "{model}", "{first:FORMAT}", "{last:FORMAT}", "{downloaded:FORMAT}".
QStringList MarcadoresValidos();

// Empty when the template may be used; else the message to show (an unknown placeholder with
// the list of valid ones, an unclosed brace, an absolute path or "..").
QString ValidaModeloNome(const QString &modelo);

// The values a template takes from one download.
struct DadosNome {
    int numeroSerie = 0;
    QString titulo;
    QString modelo;      // the model's name ("Marlo RHT")
    double primeira = 0; // day counts (DataHora.h); 0 = none
    double ultima = 0;
    double descarga = 0;
};
DadosNome DadosDaColeta(const COLETA &coleta, double momentoDescarga);

struct NomeExpandido {
    QString relativo; // path below the storage folder, without extension; empty on failure
    QString erro;     // message when the template cannot be used or yields an empty name
};

// The path the template gives for these values, every segment cleaned of forbidden
// characters and cut, between whole characters, to the bytes a name may take (a folder 255,
// the file's own name fewer, so that its temporary and its exports fit); empty segments are
// dropped.
NomeExpandido ExpandeModeloNome(const QString &modelo, const DadosNome &dados);

// A value or a literal piece made fit for a file name ("/" included when `barraProibida`).
QString LimpaNomeArquivo(const QString &texto, bool barraProibida);
