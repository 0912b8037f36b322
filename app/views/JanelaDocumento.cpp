/*
 * Tells a child window's kind: null first, then a checked cast, then Tipo.
 */
#include "app/views/JanelaDocumento.h"

TipoJanela TipoDaJanela(const QMdiSubWindow *janela)
{
    if (!janela)
        return TipoJanela::Nenhuma;
    const auto *documento = qobject_cast<const JanelaDocumento *>(janela);
    return documento ? documento->Tipo() : TipoJanela::Outra;
}
