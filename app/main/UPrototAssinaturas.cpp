// The main window's electronic signatures: "Arquivo > Assinar…" after the report, signing the
// active document's saved file, and the archive as the information pages' source of signatures.
#include "app/main/UProtot.h"

#include "app/assinatura/DialogoAssinatura.h"
#include "app/auditoria/ExibicaoAssinaturas.h"
#include "app/data/DocumentoColeta.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/UGrafico.h"
#include "app/views/UInform.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The document can be signed: its saved file is what is shown.
bool PodeAssinar(TFormPrinc *principal)
{
    const TFormGrafico *grafico = principal->Documentos().Ativo();
    return grafico && grafico->Documento()->Salvo() && !grafico->Documento()->Arquivo().isEmpty();
}

} // namespace

void InstalaAssinaturas(TFormPrinc *principal)
{
    DefineFonteAssinaturas(
        [](const QString &caminho, QString *erro) { return AssinaturasMostradas(caminho, erro); });
    auto *acao = new QAction(Texto(T43::AssinarMenu), principal);
    acao->setObjectName(QStringLiteral("ItemAssinar"));
    QMenu *arquivo = principal->menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    if (!arquivo)
        return;
    const QList<QAction *> itens = arquivo->actions();
    const qsizetype relatorio = itens.indexOf(principal->Acao("ItemRelatorio"));
    arquivo->insertAction(relatorio >= 0 && relatorio + 1 < itens.size() ? itens[relatorio + 1] : nullptr,
                          acao);
    QObject::connect(arquivo, &QMenu::aboutToShow, acao,
                     [acao, principal] { acao->setEnabled(PodeAssinar(principal)); });
    QObject::connect(acao, &QAction::triggered, principal, [principal] {
        TFormGrafico *grafico = principal->Documentos().Ativo();
        if (!grafico)
            return;
        if (!PodeAssinar(principal)) {
            Mensagem(TipoMensagem::Aviso, Texto(T43::SalveDocumentoAntesAssina), QMessageBox::Ok, principal);
            return;
        }
        if (!AssinaArquivo(grafico->Documento()->Arquivo(), principal))
            return;
        // The information page lists the new signature at once.
        if (TFormInform *inform = principal->Documentos().Companheiras(grafico).Inform)
            inform->AtualizaAssinaturas();
    });
}
