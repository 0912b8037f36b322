// The main window's way into the archive of acquisitions: "Arquivo > Arquivo de coletas...",
// after the save item, opening the archive window; a file opened from it becomes a document.
#include "app/main/UProtot.h"

#include "app/arquivodados/ui/JanelaArquivoDados.h"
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
}
