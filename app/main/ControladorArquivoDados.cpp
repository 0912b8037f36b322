/*
 * Adds three actions to a menu and gives each a window that is made at the first request and shown
 * again at later ones. The windows get no parent here and are held through `QPointer`, so one
 * deleted elsewhere reads as null and is simply made anew.
 */
#include "app/main/ControladorArquivoDados.h"

#include "app/arquivodados/ui/JanelaArquivoDados.h"
#include "app/auditoria/ui/JanelaTrilha.h"
#include "app/estudo/ui/JanelaEstudo.h"
#include "app/textos/Textos.h"

#include <QAction>
#include <QMenu>

namespace {

// `show` alone leaves a window that is already visible behind the others, so it is also raised and
// given the focus.
void MostraNaFrente(QWidget &janela)
{
    janela.show();
    janela.raise();
    janela.activateWindow();
}

} // namespace

ControladorArquivoDados::ControladorArquivoDados(QMenu &menu, QAction *depoisDe, QObject *pai)
    : QObject(pai), acaoArquivo_(new QAction(Texto(T21::ArquivoColetas), this)),
      acaoTrilha_(new QAction(Texto(T42::TrilhaAuditoria2), this)),
      acaoEstudo_(new QAction(Texto(T34::MenuEstudoMapeamento), this))
{
    acaoArquivo_->setObjectName(QStringLiteral("ItemArquivoDados"));
    acaoTrilha_->setObjectName(QStringLiteral("ItemTrilhaAuditoria"));
    acaoEstudo_->setObjectName(QStringLiteral("ItemEstudo"));
    const QList<QAction *> itens = menu.actions();
    const qsizetype i = itens.indexOf(depoisDe);
    // `insertAction` wants the action to insert before, and null appends. Without the `i >= 0`
    // test an absent `depoisDe` (-1) would pick item 0 and put the three at the top.
    QAction *seguinte = i >= 0 && i + 1 < itens.size() ? itens[i + 1] : nullptr;
    menu.insertAction(seguinte, acaoArquivo_);
    menu.insertAction(seguinte, acaoTrilha_);
    menu.insertAction(seguinte, acaoEstudo_);
    connect(acaoArquivo_, &QAction::triggered, this, &ControladorArquivoDados::MostraArquivo);
    connect(acaoTrilha_, &QAction::triggered, this, &ControladorArquivoDados::MostraTrilha);
    connect(acaoEstudo_, &QAction::triggered, this, &ControladorArquivoDados::MostraEstudo);
}

ControladorArquivoDados::~ControladorArquivoDados()
{
    // No parent deletes these windows; one already gone reads as null, and deleting null does
    // nothing.
    delete arquivo_.data();
    delete trilha_.data();
    delete estudo_.data();
}

TFormArquivoDados *ControladorArquivoDados::JanelaArquivo() const
{
    return arquivo_;
}

TFormEstudo *ControladorArquivoDados::JanelaEstudo() const
{
    return estudo_;
}

void ControladorArquivoDados::MostraArquivo()
{
    // `AbreArquivo` is looked up when a file is chosen, so it can be set after the window is made.
    if (!arquivo_)
        arquivo_ = new TFormArquivoDados([this](const QString &caminho) {
            if (AbreArquivo)
                AbreArquivo(caminho);
        });
    MostraNaFrente(*arquivo_);
}

void ControladorArquivoDados::MostraTrilha()
{
    if (!trilha_)
        trilha_ = new TFormTrilhaAuditoria;
    MostraNaFrente(*trilha_);
    // The search runs at each request, also when the window was already open.
    trilha_->btnProcurarClick();
}

void ControladorArquivoDados::MostraEstudo()
{
    if (!estudo_)
        estudo_ = new TFormEstudo;
    MostraNaFrente(*estudo_);
}
