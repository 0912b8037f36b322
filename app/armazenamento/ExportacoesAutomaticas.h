#pragma once
// The files written beside each stored acquisition, as the storage page offers them. Each
// entry is one line of the table in ExportacoesAutomaticas.cpp: a new format (the summary
// report, say) is added there and nowhere else.

#include "app/data/Coleta.h"
#include "app/textos/NomesTextos.h"

#include <QString>

#include <span>

struct ExportacaoAutomatica {
    const char *chave;  // its word in [ARMAZENAMENTO] EXPORTACOES ("csv")
    const char *sufixo; // added to the stored file's name without ".mrl" (".csv")
    const char *rotulo; // the check box's caption ("CSV"), Portuguese where it is a word
    // Writes `caminho` (through a temporary beside it); empty on success, else the reason.
    QString (*escreve)(const COLETA &coleta, const QString &caminho);
    T37::Nome texto{}; // the caption's text when it is a word; none (T37::Nome{}): a format's name
};

// The caption in the interface language ("Report (PDF)"; a format's name as it is).
QString RotuloExportacao(const ExportacaoAutomatica &e);

std::span<const ExportacaoAutomatica> ExportacoesAutomaticas();
const ExportacaoAutomatica *ProcuraExportacao(const QString &chave);
