/*
 * Adds the signing item to a menu and signs the file of the active document. One
 * `LeitorAssinaturas` is shared with the signature source registered here, and it has to forget
 * what it holds after a signing, before the page is refreshed.
 */
#include "app/main/ControladorAssinaturas.h"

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

ControladorAssinaturas::ControladorAssinaturas(QMenu &menu, QAction *depoisDe, RegistroDocumentos &documentos,
                                               QWidget &janela)
    : QObject(&janela), documentos_(documentos), janela_(janela),
      acao_(new QAction(Texto(T43::AssinarMenu), this)), leitor_(std::make_shared<LeitorAssinaturas>())
{
    // A server out of reach is waited for once, not each time an information page is shown.
    DefineFonteAssinaturas(
        [leitor = leitor_](const QString &caminho, QString *erro) { return (*leitor)(caminho, erro); });
    acao_->setObjectName(QStringLiteral("ItemAssinar"));
    const QList<QAction *> itens = menu.actions();
    const qsizetype i = itens.indexOf(depoisDe);
    menu.insertAction(i >= 0 && i + 1 < itens.size() ? itens[i + 1] : nullptr, acao_);
    // The item's state is only as fresh as the last opening of the menu, so `Assinar` tests again.
    connect(&menu, &QMenu::aboutToShow, this, [this] { acao_->setEnabled(PodeAssinar()); });
    connect(acao_, &QAction::triggered, this, &ControladorAssinaturas::Assinar);
}

bool ControladorAssinaturas::PodeAssinar() const
{
    const TFormGrafico *grafico = documentos_.Ativo();
    // Both are needed: with unsaved changes the file would differ from what is shown, and without
    // a path there is nothing to sign.
    return grafico && grafico->Documento()->Salvo() && !grafico->Documento()->Arquivo().isEmpty();
}

void ControladorAssinaturas::Assinar()
{
    TFormGrafico *grafico = documentos_.Ativo();
    if (!grafico)
        return;
    if (!PodeAssinar()) {
        Mensagem(TipoMensagem::Aviso, Texto(T43::SalveDocumentoAntesAssina), QMessageBox::Ok, &janela_);
        return;
    }
    // False leaves the reader and the page as they were.
    if (!AssinaArquivo(grafico->Documento()->Arquivo(), &janela_))
        return;
    leitor_->Esquece();
    // The information page lists the new signature at once.
    if (TFormInform *inform = documentos_.Companheiras(grafico).Inform)
        inform->AtualizaAssinaturas();
}
