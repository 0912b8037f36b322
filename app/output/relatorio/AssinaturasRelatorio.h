#pragma once
// The summary report's electronic signatures: each signature of the acquisition (meaning,
// printed name and login, instant with its offset, reason, whether it holds for this file) as a
// row of the flow of pages.

#include "app/data/AssinaturaMostrada.h"
#include "app/output/relatorio/PaginasRelatorio.h"

#include <vector>

// The blocks of the signatures: a title kept with its first row, then one block a row (the title
// repeated on the next page), so a long list flows.
void BlocosAssinaturasEletronicas(const PaginasRelatorio::Folha &f,
                                  const std::vector<AssinaturaMostrada> &assinaturas,
                                  std::vector<PaginasRelatorio::Bloco> &blocos);
