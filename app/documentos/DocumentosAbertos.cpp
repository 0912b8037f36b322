/*
 * Keeps the list of open documents and which one is active, and passes their signals on to
 * listeners. Abre adds an entry with three connections, for destruction, history changes and
 * visible range; Fecha cuts them and removes the entry. Changes of the active document go through
 * DefineAtivo. The visible range itself is kept in each document's FaixaVisivel, not in the list.
 */
#include "app/documentos/DocumentosAbertos.h"

#include "app/data/DocumentoColeta.h"
#include "app/documentos/HistoricoDocumento.h"

#include <algorithm>
#include <functional>

DocumentosAbertos::DocumentosAbertos(QObject *parent) : QObject(parent) {}

DocumentosAbertos::~DocumentosAbertos()
{
    // The documents held here go with the owner as its children: none of them calls back into
    // a slot list that is gone.
    for (Aberto &a : abertos_)
        for (QMetaObject::Connection &c : {std::ref(a.destruido), std::ref(a.alteracao), std::ref(a.faixa)})
            disconnect(c);
    abertos_.clear();
}

DocumentoColeta *DocumentosAbertos::Cria()
{
    return new DocumentoColeta(this);
}

void DocumentosAbertos::Libera(DocumentoColeta *documento)
{
    if (!documento)
        return;
    // Closing comes first, so listeners are told while the document still exists. deleteLater then
    // delays the deletion until control returns to the event loop, and a document with another
    // parent is only closed.
    Fecha(documento);
    if (documento->parent() == this)
        documento->deleteLater();
}

DocumentoColeta *DocumentosAbertos::Documento(int indice) const
{
    return indice >= 0 && indice < Quantidade() ? abertos_[size_t(indice)].documento : nullptr;
}

int DocumentosAbertos::Indice(const DocumentoColeta *documento) const
{
    const auto it = std::find_if(abertos_.begin(), abertos_.end(),
                                 [documento](const Aberto &a) { return a.documento == documento; });
    return it == abertos_.end() ? -1 : int(it - abertos_.begin());
}

bool DocumentosAbertos::Abre(DocumentoColeta *documento)
{
    if (!documento || Cheio() || Indice(documento) >= 0)
        return false;
    Aberto a{documento, {}, {}, {}};
    FaixaVisivel &faixa = FaixaVisivel::De(*documento);
    a.faixa = connect(&faixa, &FaixaVisivel::Alterada, this,
                      [this, documento, &faixa] { emit FaixaAlterada(documento, faixa.Faixa()); });
    // destroyed comes from the QObject destructor, when the DocumentoColeta part is already gone.
    // Fecha may therefore only compare this pointer, never read through it.
    a.destruido = connect(documento, &QObject::destroyed, this, [this, documento] { Fecha(documento); });
    a.alteracao = connect(&HistoricoDocumento::De(*documento), &HistoricoDocumento::Alteracao, this,
                          &DocumentosAbertos::Alteracao);
    // Listed before it becomes active, so a slot on AtivoAlterado already finds the document
    // through Indice.
    abertos_.push_back(a);
    DefineAtivo(documento);
    emit Alterado();
    return true;
}

void DocumentosAbertos::Fecha(const DocumentoColeta *documento)
{
    const int i = Indice(documento);
    if (i < 0)
        return;
    // The connections are stored in the entry, so they have to be cut before it is erased.
    disconnect(abertos_[size_t(i)].destruido);
    disconnect(abertos_[size_t(i)].alteracao);
    disconnect(abertos_[size_t(i)].faixa);
    abertos_.erase(abertos_.begin() + i);
    // After the erase, back() is a document that remains. With A, B and C open and B active,
    // closing B activates C, while closing A leaves B active. Closing the last one announces null.
    if (ativo_ == documento)
        DefineAtivo(abertos_.empty() ? nullptr : abertos_.back().documento);
    emit Alterado();
}

void DocumentosAbertos::Ativa(DocumentoColeta *documento)
{
    if (Indice(documento) >= 0)
        DefineAtivo(documento);
}

void DocumentosAbertos::DefineAtivo(DocumentoColeta *documento)
{
    if (documento == ativo_)
        return;
    ativo_ = documento;
    emit AtivoAlterado(ativo_);
}

FaixaTempo DocumentosAbertos::Faixa(const DocumentoColeta *documento) const
{
    const int i = Indice(documento);
    // A document that is not open gives a default range instead of an error.
    return i < 0 ? FaixaTempo{} : FaixaVisivel::De(*abertos_[size_t(i)].documento).Faixa();
}

void DocumentosAbertos::DefineFaixa(const DocumentoColeta *documento, const FaixaTempo &faixa)
{
    const int i = Indice(documento);
    // The const pointer serves only to find the entry, whose own pointer allows the change.
    // FaixaAlterada is not emitted here; it follows from the connection made in Abre.
    if (i >= 0)
        FaixaVisivel::De(*abertos_[size_t(i)].documento).Define(faixa);
}
