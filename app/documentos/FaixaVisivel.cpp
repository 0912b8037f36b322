/*
 * Finds or makes the one range object held as a document's direct child and announces its changes.
 */
#include "app/documentos/FaixaVisivel.h"

#include "app/data/DocumentoColeta.h"

FaixaVisivel &FaixaVisivel::De(DocumentoColeta &documento)
{
    if (auto *f = documento.findChild<FaixaVisivel *>(QString(), Qt::FindDirectChildrenOnly))
        return *f;
    return *new FaixaVisivel(&documento);
}

void FaixaVisivel::Define(const FaixaTempo &faixa)
{
    // A follower that sets back the range it was just told ends here, so no signal loop starts.
    if (faixa == faixa_)
        return;
    faixa_ = faixa;
    emit Alterada();
}
