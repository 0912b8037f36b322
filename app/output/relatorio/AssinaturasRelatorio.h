#pragma once
// The summary report's electronic signatures: each signature of the acquisition (meaning,
// printed name and login, instant with its offset, reason) as a row of the flow of pages, or a
// line saying there is none or that they could not be read.

#include "app/data/AssinaturaMostrada.h"
#include "app/output/relatorio/PaginasRelatorio.h"

#include <optional>
#include <vector>

// The blocks of the signatures: a title kept with its first row, then one block a row, so a long
// list flows to the next page. `assinaturas` empty: none; std::nullopt: not read, `erro` says why.
void BlocosAssinaturasEletronicas(const PaginasRelatorio::Folha &f,
                                  const std::optional<std::vector<AssinaturaMostrada>> &assinaturas,
                                  const QString &erro, std::vector<PaginasRelatorio::Bloco> &blocos);
