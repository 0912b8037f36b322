// The main window's way into the archive of acquisitions: "Arquivo > Arquivo de coletas...",
// after the save item, opening the archive window; a file opened from it becomes a document.
// "Trilha de auditoria..." follows it, opening the trail window on the same archive.
#include "app/main/UProtot.h"

#include "app/arquivodados/ui/JanelaArquivoDados.h"
#include "app/auditoria/ui/JanelaTrilha.h"
#include "app/textos/Textos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <memory>

void InstalaArquivoDados(TFormPrinc *principal)
{
    auto *acao = new QAction(Texto(T21::ArquivoColetas), principal);
    acao->setObjectName(QStringLiteral("ItemArquivoDados"));
    QMenu *arquivo = principal->menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    if (!arquivo)
        return;
    const QList<QAction *> itens = arquivo->actions();
    const qsizetype salvar = itens.indexOf(principal->Acao("ItemSalvar"));
    arquivo->insertAction(salvar >= 0 && salvar + 1 < itens.size() ? itens[salvar + 1] : nullptr, acao);
    // A window of its own, not a dialog over the main window, so the documents opened from it
    // can come in front of it; it goes with the main window.
    auto janela = std::make_shared<QPointer<TFormArquivoDados>>();
    QObject::connect(principal, &QObject::destroyed, principal, [janela] { delete janela->data(); });
    QObject::connect(acao, &QAction::triggered, principal, [principal, janela] {
        if (!*janela)
            *janela = new TFormArquivoDados([principal](const QString &caminho) {
                principal->AbrirGrafico(caminho);
                principal->raise();
                principal->activateWindow();
            });
        (*janela)->show();
        (*janela)->raise();
        (*janela)->activateWindow();
    });

    // The audit trail of the same archive, right after it.
    auto *trilha = new QAction(Texto(T42::TrilhaAuditoria2), principal);
    trilha->setObjectName(QStringLiteral("ItemTrilhaAuditoria"));
    const QList<QAction *> depois = arquivo->actions();
    const qsizetype aqui = depois.indexOf(acao);
    arquivo->insertAction(aqui + 1 < depois.size() ? depois[aqui + 1] : nullptr, trilha);
    auto janelaTrilha = std::make_shared<QPointer<TFormTrilhaAuditoria>>();
    QObject::connect(principal, &QObject::destroyed, principal,
                     [janelaTrilha] { delete janelaTrilha->data(); });
    QObject::connect(trilha, &QAction::triggered, principal, [janelaTrilha] {
        if (!*janelaTrilha)
            *janelaTrilha = new TFormTrilhaAuditoria;
        (*janelaTrilha)->show();
        (*janelaTrilha)->raise();
        (*janelaTrilha)->activateWindow();
        (*janelaTrilha)->btnProcurarClick();
    });
}
