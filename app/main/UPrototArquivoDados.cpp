// The main window's way into the archive of acquisitions: "Arquivo > Arquivo de coletas...",
// after the save item, opening the archive window; a file opened from it becomes a document.
#include "UProtot.h"

#include "JanelaArquivoDados.h"
#include "Textos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void InstalaArquivoDados(TFormPrinc *principal)
{
    auto *acao = new QAction(Texto(21, 8), principal);
    acao->setObjectName(QStringLiteral("ItemArquivoDados"));
    QMenu *arquivo = principal->menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    if (!arquivo)
        return;
    const QList<QAction *> itens = arquivo->actions();
    const qsizetype salvar = itens.indexOf(principal->Acao("ItemSalvar"));
    arquivo->insertAction(salvar >= 0 && salvar + 1 < itens.size() ? itens[salvar + 1] : nullptr, acao);
    QObject::connect(acao, &QAction::triggered, principal, [principal] {
        auto *janela = principal->findChild<TFormArquivoDados *>(QStringLiteral("FormArquivoDados"));
        if (!janela)
            janela = new TFormArquivoDados(
                [principal](const QString &caminho) { principal->AbrirGrafico(caminho); }, principal);
        janela->show();
        janela->raise();
        janela->activateWindow();
    });
}
