#include "app/documentos/HistoricoDocumento.h"

#include "app/data/ArquivoColeta.h"
#include "app/documentos/ComandosDocumento.h"

HistoricoDocumento &HistoricoDocumento::De(DocumentoColeta &documento)
{
    if (auto *h = documento.findChild<HistoricoDocumento *>(QString(), Qt::FindDirectChildrenOnly))
        return *h;
    return *new HistoricoDocumento(documento);
}

HistoricoDocumento::HistoricoDocumento(DocumentoColeta &documento)
    : QObject(&documento), documento_(documento), salvoNoLimpo_(documento.Salvo())
{
    connect(&documento_, &DocumentoColeta::SalvoAlterado, this, &HistoricoDocumento::SalvoAlterado);
    connect(&pilha_, &QUndoStack::cleanChanged, this, &HistoricoDocumento::LimpoAlterado);
}

HistoricoDocumento::~HistoricoDocumento()
{
    // The stack empties as it goes, with the document already gone.
    disconnect(&pilha_, nullptr, this, nullptr);
}

void HistoricoDocumento::SalvoAlterado(bool salvo)
{
    if (emComando_)
        return;
    if (salvo) {
        // Written: this is the state the file holds.
        salvoNoLimpo_ = true;
        pilha_.setClean();
    } else if (pilha_.isClean()) {
        // Unsaved by something besides an edit (a new download into the window, a store that
        // failed): going back to here brings no saved state back.
        salvoNoLimpo_ = false;
    }
}

void HistoricoDocumento::LimpoAlterado(bool limpo)
{
    documento_.DefineSalvo(limpo && salvoNoLimpo_);
}

bool HistoricoDocumento::DefineMarca(size_t leitura, int canal, const std::string &texto,
                                     const FonteMarcas &fonte, int32_t corFundo)
{
    if ((canal != 1 && canal != 2) || leitura >= documento_.Leituras().size())
        return false;
    auto *c = new ComandoMarca(*this, leitura, canal, texto, fonte, corFundo);
    if (c->Nulo())
        delete c;
    else
        pilha_.push(c);
    return true;
}

void HistoricoDocumento::DefineComentario(const std::string &bytes)
{
    if (bytes != documento_.Comentario())
        pilha_.push(new ComandoComentario(*this, bytes));
}

void HistoricoDocumento::DefineFormula1(const DocumentoColeta::CanalFormula &formula,
                                        const std::vector<double> &valores)
{
    pilha_.push(new ComandoFormula(*this, formula, valores));
}

void HistoricoDocumento::Publica(EventoDocumento evento)
{
    evento.Documento = &documento_;
    emit Alteracao(evento);
}
