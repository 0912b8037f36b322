#include "app/auditoria/AuditoriaDocumentos.h"

#include "app/data/DocumentoColeta.h"
#include "app/documentos/DocumentosAbertos.h"

#include <QTimer>

#include <optional>

AcaoAuditoria AcaoDeDocumento(const EventoDocumento &e)
{
    QString acao;
    switch (e.OQue) {
    case EventoDocumento::Tipo::Marca:
        acao = QStringLiteral("document.mark");
        break;
    case EventoDocumento::Tipo::Comentario:
        acao = QStringLiteral("document.comment");
        break;
    case EventoDocumento::Tipo::Formula:
        acao = QStringLiteral("document.formula");
        break;
    }
    if (e.Desfeito)
        acao += QStringLiteral(".undo");
    const QString arquivo = e.Documento ? e.Documento->Arquivo() : QString();
    std::optional<int> serie;
    if (e.Documento)
        serie = e.Documento->Coleta().NumeroSerie;
    // A document not saved yet has no file: the record names the logger only.
    AcaoAuditoria a = arquivo.isEmpty() ? AcaoAuditoria{acao, serie, {}, {}, {}, {}, {}}
                                        : AcaoSobreArquivo(acao, arquivo, serie);
    QString onde;
    if (e.OQue == EventoDocumento::Tipo::Marca)
        onde = QStringLiteral("reading %1, channel %2: ").arg(e.Leitura + 1).arg(e.Canal);
    a.Anterior = onde + e.Anterior;
    a.Novo = onde + e.Novo;
    // The reason given for this change, kept now: a run of typing is written later.
    a.Motivo = MotivoAuditoria();
    return a;
}

namespace {

// Typing in the comment publishes an event a key. The trail keeps one record for a run of typing
// in one document: the text before the first key and after the last, written when the typing
// pauses, when another change comes, or when the documents' owner goes.
class ComentarioEmCurso : public QObject {
public:
    explicit ComentarioEmCurso(QObject *dono) : QObject(dono)
    {
        pausa_.setSingleShot(true);
        pausa_.setInterval(1500);
        connect(&pausa_, &QTimer::timeout, this, &ComentarioEmCurso::Grava);
    }
    ~ComentarioEmCurso() override { Grava(); }

    // True when the event was taken into the run (nothing else to record for it now).
    bool Acolhe(const EventoDocumento &e)
    {
        const bool digitando = e.OQue == EventoDocumento::Tipo::Comentario && !e.Desfeito;
        if (acao_ && (!digitando || e.Documento != documento_))
            Grava();
        if (!digitando)
            return false;
        if (acao_) {
            acao_->Novo = e.Novo;
        } else {
            // Values, not the document: it may be closed before the record is written.
            acao_ = AcaoDeDocumento(e);
            documento_ = e.Documento;
        }
        pausa_.start();
        return true;
    }

    void Grava()
    {
        pausa_.stop();
        if (!acao_)
            return;
        const AcaoAuditoria acao = *acao_;
        acao_.reset();
        documento_ = nullptr;
        AnotaAuditoria(acao);
    }

private:
    QTimer pausa_;
    std::optional<AcaoAuditoria> acao_;
    const DocumentoColeta *documento_ = nullptr;
};

} // namespace

void InstalaAuditoriaDocumentos(DocumentosAbertos &abertos)
{
    auto *comentario = new ComentarioEmCurso(&abertos);
    comentario->setObjectName(QStringLiteral("auditoriaComentario"));
    QObject::connect(&abertos, &DocumentosAbertos::Alteracao, comentario,
                     [comentario](const EventoDocumento &e) {
                         if (!comentario->Acolhe(e))
                             AnotaAuditoria(AcaoDeDocumento(e));
                     });
}

void ConcluiAuditoriaDocumentos(DocumentosAbertos &abertos)
{
    if (auto *comentario = abertos.findChild<ComentarioEmCurso *>(QStringLiteral("auditoriaComentario"),
                                                                  Qt::FindDirectChildrenOnly))
        comentario->Grava();
}
