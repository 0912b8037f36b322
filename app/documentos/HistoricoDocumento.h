#pragma once

#include "app/data/DocumentoColeta.h"
#include "app/documentos/EventoDocumento.h"

#include <QObject>
#include <QUndoStack>

// The history of one document: every edit goes through here as a command on the document's
// undo stack, and each command, done or undone, is published as one event. The document is
// unsaved while the stack is away from the state last saved (or, for a document never saved,
// from where it began).
class HistoricoDocumento : public QObject {
    Q_OBJECT
public:
    // The history of `documento`, made on first use as its child (and gone with it).
    static HistoricoDocumento &De(DocumentoColeta &documento);
    ~HistoricoDocumento() override;

    DocumentoColeta &Documento() const { return documento_; }
    QUndoStack &Pilha() { return pilha_; }

    // The text mark of one channel (1 or 2) on one reading with the channel's marks font and
    // background (Windows colour number); an empty text removes the mark. Nothing is done when
    // nothing would change. False for a reading or channel that does not exist.
    bool DefineMarca(size_t leitura, int canal, const std::string &texto, const FonteMarcas &fonte,
                     int32_t corFundo);
    // The comment in Windows-1252 bytes; typing in a row is one step to undo.
    void DefineComentario(const std::string &bytes);
    // The first formula channel (a formula that writes its result into this document).
    void DefineFormula1(const DocumentoColeta::CanalFormula &formula, const std::vector<double> &valores);

    // For the commands: runs one step of a command on the document and publishes it.
    template <typename F>
    void Aplica(F &&passo, EventoDocumento evento)
    {
        emComando_ = true;
        passo(documento_);
        emComando_ = false;
        Publica(std::move(evento));
    }

signals:
    void Alteracao(const EventoDocumento &evento);

private:
    explicit HistoricoDocumento(DocumentoColeta &documento);
    void Publica(EventoDocumento evento);
    void SalvoAlterado(bool salvo);
    void LimpoAlterado(bool limpo);

    DocumentoColeta &documento_;
    QUndoStack pilha_;
    // Whether the document was saved at the stack's clean state.
    bool salvoNoLimpo_ = false;
    // A command is changing the document: the saved state is the stack's to say.
    bool emComando_ = false;
};
