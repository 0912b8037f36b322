#include "app/auditoria/AuditoriaDocumentos.h"

#include "app/data/DocumentoColeta.h"
#include "app/documentos/DocumentosAbertos.h"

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
    return a;
}

void InstalaAuditoriaDocumentos(DocumentosAbertos &abertos)
{
    QObject::connect(&abertos, &DocumentosAbertos::Alteracao, &abertos,
                     [](const EventoDocumento &e) { AnotaAuditoria(AcaoDeDocumento(e)); });
}
