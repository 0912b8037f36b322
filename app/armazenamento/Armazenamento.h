#pragma once
// Automatic storage of downloads: the [ARMAZENAMENTO] section of the settings file, and the
// one step that files an acquisition in the storage folder under its template's name (never
// over an earlier file: "-2", "-3"... is added), then writes the chosen exports beside it.
// No widgets: the main window, mirelo-cli download and mirelo-cli watch all call it.

#include "app/data/Coleta.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

struct ConfiguracaoArmazenamento {
    bool ativo = false;
    QString pasta;
    QString modeloNome;            // ModeloNomePadrao when the key is missing
    QStringList exportacoes;       // keys of ExportacoesAutomaticas ("csv", "pdf"...)
    bool coletaAoConectar = false; // the main window downloads a logger when its port appears
};

// The section as the settings file holds it now (defaults for missing keys).
ConfiguracaoArmazenamento LeConfiguracaoArmazenamento();

// Checks the settings and writes them. Empty on success; else the message, and nothing is
// written (an unknown placeholder, a missing folder while storage is on, an unknown export).
QString GravaConfiguracaoArmazenamento(const ConfiguracaoArmazenamento &configuracao);

struct ResultadoArmazenamento {
    bool ok = false;
    QString arquivo;              // the stored acquisition file, absolute
    QStringList exportados;       // files written beside it
    QStringList falhasExportacao; // one message per export that failed (the file is stored)
    QStringList sobras;           // what an interrupted store had left in the folder, and its fate
    QString erro;                 // why nothing was stored; names the folder
};

// Writes the acquisition file at `caminho` (itself through a temporary and a rename); false
// with the system's reason in `motivo`. The default writes the record with its marks.
using GravadorColeta = std::function<bool(const std::string &caminho, std::string *motivo)>;

// Files `coleta` below `pasta` under `modelo`'s name. `momentoDescarga` is the day count of
// the download ({downloaded}). The file is complete or absent: it is written to a temporary
// in its own folder and then renamed to the first free name, without ever replacing one.
ResultadoArmazenamento ArmazenaColeta(const COLETA &coleta, const QString &pasta, const QString &modelo,
                                      const QStringList &exportacoes, double momentoDescarga,
                                      const GravadorColeta &grava = {});

// A store killed between writing its temporary and renaming it leaves ".NAME.PID-xxxxxxxx.tmp"
// (or the temporary of that temporary's own safe write) in the folder. Such files of processes that are gone
// (or older than an hour) are handled here: a complete acquisition file is stored under NAME (the first free
// name, as a store would) as a recovered download, anything else is removed. One message per file handled, in
// the interface language. `subpastas`: the folders below as well. ArmazenaColeta does this for
// its own folder first; `mirelo-cli watch` for the whole storage folder when it starts.
QStringList RecuperaSobras(const QString &pasta, bool subpastas);

// Where a download goes when it cannot be stored: a new file in the system's temporary
// folder. Its path, or empty when even that fails.
QString GravaColetaTemporaria(const COLETA &coleta);

// Called after each successful store, in the process that stored it (the program, or the
// mirelo-cli process that downloaded the logger): register once at start-up, e.g. to index
// the new file. Callbacks run in order of registration.
using AoArmazenar = std::function<void(const ResultadoArmazenamento &resultado, const COLETA &coleta)>;
void RegistraAposArmazenar(AoArmazenar chamada);
