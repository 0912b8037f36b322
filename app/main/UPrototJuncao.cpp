// The main window's part in junctions: building one from the open charts and opening junction
// files.

#include "app/main/UProtot.h"

#include "app/main/OrganizacaoJanelas.h"

#include "app/junction/ArquivoJuncao.h"
#include "app/data/ui/CursorEspera.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"
#include "app/views/UGrafico.h"
#include "app/junction/UJuncao.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QMdiArea>

// Opens junction windows from two sources that meet in NovaJuncao: the open charts, whose
// acquisitions become the nodes of a new junction, and a junction file. Both paths first fill a
// Juncao and report a refusal or read error before any window exists, so a failure leaves the
// workspace as it was. NovaJuncao builds the chart before adding the window to the MDI area, then
// places, shows and activates it.
TFormJuncao *TFormPrinc::NovaJuncao(const Juncao &juncao, bool doArquivo)
{
    auto *janela = new TFormJuncao();
    janela->MontaGrafico(juncao, doArquivo);
    mdi_->addSubWindow(janela);
    organizacao_->Posiciona(janela);
    janela->show();
    mdi_->setActiveSubWindow(janela);
    UpdateMenuItems();
    return janela;
}

void TFormPrinc::ItemJuncaoClick()
{
    if (!VerificaGraficosAbertos()) {
        Mensagem(TipoMensagem::Erro, Texto(T14::NumeroInsuficienteGraficosAbertos), QMessageBox::Ok, this);
        return;
    }
    // The most recently active chart first, as the user last looked at them.
    QList<QMdiSubWindow *> ordem = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Qt lists the last activated window at the end, hence the reversal; the nodes are handed to
    // MontaJuncao in this order.
    std::reverse(ordem.begin(), ordem.end());
    std::vector<Nodo_Juncao> nodos;
    for (QMdiSubWindow *janela : ordem)
        if (auto *grafico = qobject_cast<TFormGrafico *>(janela)) {
            // Windows that are not charts are skipped by the cast. The name is added separately
            // because the node is built from the acquisition alone.
            nodos.push_back(NodoDaColeta(grafico->Coleta()));
            nodos.back().Documento = grafico->NomeDocumento().toStdString();
        }
    Juncao juncao;
    const RecusaJuncao recusa = MontaJuncao(std::move(nodos), juncao);
    if (recusa != RecusaJuncao::Nenhuma) {
        // Too few acquisitions is shown as an error, the other refusals as warnings.
        Mensagem(recusa == RecusaJuncao::Insuficiente ? TipoMensagem::Erro : TipoMensagem::Aviso,
                 Texto(MensagemRecusa(recusa)), QMessageBox::Ok, this);
        return;
    }
    NovaJuncao(juncao, false);
}

void TFormPrinc::AbrirJuncao(const QString &caminho)
{
    Juncao juncao;
    int codigo;
    {
        // The inner block ends the wait cursor before a message box can appear.
        CursorEspera espera;
        codigo = LeArquivoJuncao(QFile::encodeName(caminho).toStdString(), juncao);
    }
    if (codigo != JuncaoLida) {
        Mensagem(TipoMensagem::Aviso, MensagemArquivo(codigo), QMessageBox::Ok, this);
        return;
    }
    // The file keeps no document names: its acquisitions are named by their place in it.
    const QString arquivo = QFileInfo(caminho).fileName();
    // Numbering starts at 1: the second acquisition of a file called "teste" is named "teste #2".
    for (size_t i = 0; i < juncao.Nodos.size(); ++i)
        juncao.Nodos[i].Documento = (arquivo + QStringLiteral(" #") + QString::number(i + 1)).toStdString();
    if (TFormJuncao *janela = NovaJuncao(juncao, true))
        janela->DefineArquivo(QFileInfo(caminho).absoluteFilePath());
}
