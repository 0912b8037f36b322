#pragma once
// What follows a download and a save, the same in the program and in mirelo-cli. A download's
// acquisition is put in order before it is shown, stored or written; every acquisition file
// written (a save, an automatic store, a file mirelo-cli writes) gets its archive entry.

#include "app/armazenamento/Armazenamento.h"
#include "app/data/Coleta.h"

#include <QString>

#include <functional>

// A download's acquisition as the chart would show it: the extremes in order.
void AposDescarga(COLETA &coleta);

// A download filed by automatic storage (ArmazenaColeta): in `pasta` under `modelo`, with
// `exportacoes`, at the acquisition's download instant (now for one that has none), written by
// `grava` (the record with its marks by default). The archive entry follows through the
// post-store steps InstalaPosGravacao registers.
ResultadoArmazenamento ArmazenaAposDescarga(const COLETA &coleta, const QString &pasta, const QString &modelo,
                                            const QStringList &exportacoes, const GravadorColeta &grava = {});

// How this process tells that the archive could not take a file: the reason, once per run.
using AvisoArquivo = std::function<void(const QString &erro)>;

// Set once at start-up: how the archive's failure is told, and the archive entry of every
// automatic store (RegistraAposArmazenar). Without it a failure is not told.
void InstalaPosGravacao(AvisoArquivo aviso);

// After `caminho` was written from `coleta`: its archive entry (IndexaArquivo, at most the
// archive's connection time-out). The file stands whatever happens there; an archive out of
// reach is told through `aviso` (else the one installed) the first time in this process only,
// and the file is indexed at the next call that reaches the archive. False when not indexed.
bool AposGravar(const QString &caminho, const COLETA &coleta, const AvisoArquivo &aviso = {});
