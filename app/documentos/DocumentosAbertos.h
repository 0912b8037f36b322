#pragma once
// The open acquisition documents, without windows: it makes and holds each document, numbers
// the slots in opening order (at most LimiteDocumentos), keeps the document activated last, which
// every document command goes to, each one's visible time range as plain data, and the one signal
// every change of any of them passes (the commands of its history). A document that closes or is
// destroyed leaves its slot and the later ones move down one. Windows are given a document by
// their owner and follow these signals; a document made here goes only after its windows.

#include "app/documentos/EventoDocumento.h"
#include "app/documentos/FaixaVisivel.h"

#include <QObject>

#include <vector>

class DocumentoColeta;
class HistoricoDocumento;

constexpr int LimiteDocumentos = 200;

class DocumentosAbertos : public QObject {
    Q_OBJECT
public:
    explicit DocumentosAbertos(QObject *parent = nullptr);
    ~DocumentosAbertos() override;

    // A new empty document held by the owner, in no slot until Abre; it lives until Libera (or
    // the owner goes).
    DocumentoColeta *Cria();
    // The last window over `documento` went: it leaves its slot and, when it was made here, is
    // freed once the events of the moment are handled (so a window being destroyed with it, or
    // a companion freed later in the same turn, never sees it go first).
    void Libera(DocumentoColeta *documento);

    int Quantidade() const { return int(abertos_.size()); }
    bool Cheio() const { return Quantidade() >= LimiteDocumentos; }
    // The document in slot `indice`; null outside 0 … Quantidade() − 1.
    DocumentoColeta *Documento(int indice) const;
    // The slot of `documento`; −1 for one not open here.
    int Indice(const DocumentoColeta *documento) const;

    // Takes the next slot and makes the document the active one. False, with nothing changed,
    // when every slot is taken or the document is open already.
    bool Abre(DocumentoColeta *documento);
    // Leaves its slot (nothing for a document not open here). When it was the active one, the
    // document in the last slot becomes active.
    void Fecha(const DocumentoColeta *documento);

    // The document activated last (null when none is open).
    DocumentoColeta *Ativo() const { return ativo_; }
    // An open document becomes the active one (nothing for another).
    void Ativa(DocumentoColeta *documento);

    // The visible range of an open document (empty for another); setting it moves its chart
    // and tells the windows that follow it.
    FaixaTempo Faixa(const DocumentoColeta *documento) const;
    void DefineFaixa(const DocumentoColeta *documento, const FaixaTempo &faixa);

signals:
    // A document took or left a slot.
    void Alterado();
    // Another document (or none) is the active one.
    void AtivoAlterado(DocumentoColeta *ativo);
    void FaixaAlterada(DocumentoColeta *documento, const FaixaTempo &faixa);
    // Every command of an open document's history, done or undone.
    void Alteracao(const EventoDocumento &evento);

private:
    struct Aberto {
        DocumentoColeta *documento;
        QMetaObject::Connection destruido, alteracao, faixa;
    };
    void DefineAtivo(DocumentoColeta *documento);

    std::vector<Aberto> abertos_;
    DocumentoColeta *ativo_ = nullptr;
};
