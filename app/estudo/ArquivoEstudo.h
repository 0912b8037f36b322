#pragma once
// The study file (`.mre`): UTF-8 text, one "key=value" a line, in sections, described in the
// README. It names each acquisition by its path (relative to the study file when it lies in
// the same folder or below it) and the SHA-256 of its bytes, so a study opens again anywhere
// the folder is copied to and says when an acquisition changed since.

#include "app/estudo/Estudo.h"

#include <QString>
#include <QStringList>

// The first line of every study file.
inline constexpr const char *CabecalhoArquivoEstudo = "MIRELO-ESTUDO 1";

// The file's bytes for the study saved at `caminho` (paths made relative to its folder).
QByteArray TextoArquivoEstudo(const Estudo &estudo, const QString &caminho);

// Writes the study through a temporary beside the file. False with the reason in `erro`.
bool GravaArquivoEstudo(const Estudo &estudo, const QString &caminho, QString &erro);

// Reads a study file; relative paths become paths from the study file's folder. False with a
// message naming the file and the line in `erro`; keys it does not know are skipped, so a
// newer program's file still opens.
bool LeArquivoEstudo(const QString &caminho, Estudo &estudo, QString &erro);

// Instants as the study file and mirelo-cli write them: "2024-03-01T10:00:00", and back
// (seconds optional, "YYYY-MM-DD" alone is midnight).
QString InstanteIso(double dias);
bool LeInstanteIso(const QString &texto, double &dias);

// A duration as "SECONDS", "HH:MM", "HH:MM:SS", or with a unit: "90s", "15m", "2h".
bool LeDuracao(const QString &texto, double &segundos);

// An event as "T[+DURATION][:TEXT]": T as 2024-03-01T10:00[:00], DURATION as LeDuracao reads it
// ("+15m", "+600", "+00:10"), then the description ("2024-03-01T10:02+10m:Porta aberta").
bool LeEventoTexto(const QString &texto, EventoEstudo &evento);
