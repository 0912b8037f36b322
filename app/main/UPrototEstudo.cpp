// The main window's way into mapping studies: "Arquivo > Estudo de mapeamento...", after the
// archive item, opening the study window (a window of its own, which goes with the main one).
#include "app/main/UProtot.h"

#include "app/estudo/ui/JanelaEstudo.h"
#include "app/textos/Textos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <memory>

void InstalaEstudo(TFormPrinc *principal)
{
    auto *acao = new QAction(Texto(T34::MenuEstudoMapeamento), principal);
    acao->setObjectName(QStringLiteral("ItemEstudo"));
    QMenu *arquivo = principal->menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    if (!arquivo)
        return;
    const QList<QAction *> itens = arquivo->actions();
    QAction *arquivoDados = principal->findChild<QAction *>(QStringLiteral("ItemArquivoDados"));
    const qsizetype depois = itens.indexOf(arquivoDados ? arquivoDados : principal->Acao("ItemSalvar"));
    arquivo->insertAction(depois >= 0 && depois + 1 < itens.size() ? itens[depois + 1] : nullptr, acao);
    auto janela = std::make_shared<QPointer<TFormEstudo>>();
    QObject::connect(principal, &QObject::destroyed, principal, [janela] { delete janela->data(); });
    QObject::connect(acao, &QAction::triggered, principal, [janela] {
        if (!*janela)
            *janela = new TFormEstudo;
        (*janela)->show();
        (*janela)->raise();
        (*janela)->activateWindow();
    });
}
