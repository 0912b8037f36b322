// The main window's part in documents: creating chart windows, opening files (dialog,
// dropped files, command line), and the document commands forwarded to the active window.

#include "app/main/UProtot.h"

#include "app/main/OrganizacaoJanelas.h"
#include "app/data/ArquivoColeta.h"
#include "app/config/ConversaoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/ui/CursorEspera.h"
#include "app/logger/Datalogger.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/Sinais.h"
#include "app/views/DialogosArquivo.h"
#include "app/views/CompanheirasDocumento.h"
#include "app/textos/Textos.h"
#include "app/views/UDados.h"
#include "app/views/UGrafico.h"
#include "app/views/UInform.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>

// Turns acquisitions into chart documents and sends the document commands to the right window.
// Paths from the dialog or a drop go to AbrirGrafico or AbrirJuncao; AbrirGrafico reads the file
// and NovoGrafico builds the chart, registers it with its companions and activates it. Later
// commands find their window through DocumentoAlvo or the registry's active chart. This first
// check is true from two charts on: one chart beside a table counts one and gives false.
bool TFormPrinc::VerificaGraficosAbertos() const
{
    int graficos = 0;
    const QList<QMdiSubWindow *> filhas = mdi_->subWindowList();
    for (QMdiSubWindow *janela : filhas)
        if (JanelaEhGrafico(janela))
            ++graficos;
    return filhas.size() >= 2 && graficos > 1;
}

TFormGrafico *TFormPrinc::NovoGrafico(const QString &nome, const COLETA &coleta, bool salvo)
{
    return NovoGrafico(nome, coleta, nullptr, salvo);
}

// Returns null when the registry is full or the chart cannot be built, so callers must test the
// result. With a formula, the chart derives its own acquisition from `coleta`; without one it
// shows `coleta` as given.
TFormGrafico *TFormPrinc::NovoGrafico(const QString &nome, const COLETA &coleta,
                                      const RegistroFormula *formula, bool salvo)
{
    // A full registry refuses the document: every registered window stays reachable.
    if (documentos_->Cheio()) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::MemoriaInsuficienteReinicialize), QMessageBox::Ok, this);
        return nullptr;
    }
    CursorEspera espera;
    auto *grafico = new TFormGrafico(documentos_);
    QString nomeDocumento = nome;
    if (formula) {
        if (!grafico->AplicaFormula(coleta, *formula)) {
            // The message appears here only if the chart has not set ErroMontagem; the check
            // further down also closes such a chart without a message.
            if (!grafico->ErroMontagem())
                Mensagem(TipoMensagem::Aviso, Texto(T7::ErroMontagemGrafico), QMessageBox::Ok, this);
            grafico->close();
            grafico->deleteLater();
            return nullptr;
        }
        // A formula chart is named by the title the formula gave its acquisition: a new
        // document, never its source's name (nor the source's file, which it has none of).
        const QString titulo =
            Cp1252ParaQString(QByteArray::fromStdString(grafico->Coleta().Titulo)).trimmed();
        // A title of blanks is empty once trimmed, and the name passed in then stays.
        if (!titulo.isEmpty())
            nomeDocumento = titulo;
    } else {
        grafico->InicializaGrafico(coleta);
    }
    if (grafico->ErroMontagem()) {
        grafico->close();
        grafico->deleteLater();
        return nullptr;
    }
    grafico->DefineNome(nomeDocumento);
    grafico->MostraGrafico();
    grafico->ArquivoSalvo(salvo);
    mdi_->addSubWindow(grafico);
    // A document is three windows: the table, the information page and the statistics wait
    // hidden beside the chart until the user asks for them.
    documentos_->Registra(grafico, CriaCompanheiras(*grafico->Documento(), grafico->Faixa(), *grafico, mdi_));
    // Queued, so the menu rules run from the event loop after the handler that emitted Fechado has
    // returned.
    connect(grafico, &TFormGrafico::Fechado, this, &TFormPrinc::UpdateMenuItems, Qt::QueuedConnection);
    organizacao_->Posiciona(grafico);
    grafico->show();
    mdi_->setActiveSubWindow(grafico);
    UpdateMenuItems();
    return grafico;
}

void TFormPrinc::AbrirGrafico(const QString &caminho)
{
    // NovoGrafico makes the same test, but only after the file would have been read.
    if (documentos_->Cheio()) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::MemoriaInsuficienteReinicialize), QMessageBox::Ok, this);
        return;
    }
    COLETA coleta;
    int codigo;
    {
        // The block ends the wait cursor before an error message can open.
        CursorEspera espera;
        const std::string local = QFile::encodeName(caminho).toStdString();
        // Files before 2.05 keep their extremes as counts: they take the rules of the logger
        // record held now.
        codigo = LeArquivoColeta(local, coleta, ConversorDaConfiguracao(Datalogger()));
        // The older format is tried only after the first reader fails. If both fail, the message
        // comes from this second code.
        if (codigo != ArquivoLido)
            codigo = LeArquivoColetaAntigo(local, coleta);
    }
    if (codigo != ArquivoLido) {
        Mensagem(TipoMensagem::Aviso, MensagemArquivo(codigo), QMessageBox::Ok, this);
        return;
    }
    // The chart shows the bare file name, as "a.mrl" for "dados/a.mrl", while the document keeps
    // the absolute path, which holds if the working directory changes.
    if (TFormGrafico *grafico = NovoGrafico(QFileInfo(caminho).fileName(), coleta, true))
        grafico->Documento()->DefineArquivo(QFileInfo(caminho).absoluteFilePath());
}

void TFormPrinc::AbreArquivosSoltos(const QStringList &caminhos)
{
    for (const QString &caminho : caminhos) {
        if (caminho.contains(QLatin1String(".mrl")))
            AbrirGrafico(caminho);
        if (caminho.contains(QLatin1String(".mrj")))
            AbrirJuncao(caminho);
    }
}

void TFormPrinc::ItemAbrirClick()
{
    int filtro = 0;
    const QString caminho =
        EscolheArquivoAbrir(this, Texto(T14::TituloAbrirArquivo), Texto(T14::FiltroMrlMrj), &filtro);
    if (caminho.isEmpty())
        return;
    // The filter picked in the dialog decides, not the extension: 1 opens a junction, any other
    // index a chart file.
    if (filtro == 1)
        AbrirJuncao(caminho);
    else
        AbrirGrafico(caminho);
}

// The active subwindow wins if it is a document window, so a table in front takes the save, copy
// or zoom itself. Otherwise the registry's active chart does; with no document the result can be
// null.
JanelaDocumento *TFormPrinc::DocumentoAlvo() const
{
    if (auto *ativa = qobject_cast<JanelaDocumento *>(mdi_->activeSubWindow()))
        return ativa;
    return documentos_->Ativo();
}

void TFormPrinc::ItemSalvarClick()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->Salva();
}

void TFormPrinc::ItemCopiarClick()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->Copia();
}

void TFormPrinc::ItemGraficoClick()
{
    if (TFormGrafico *grafico = documentos_->Ativo()) {
        // Brings a minimized chart back to normal size before activating it.
        grafico->showNormal();
        mdi_->setActiveSubWindow(grafico);
    }
}

void TFormPrinc::ItemDadosClick()
{
    if (TFormDados *dados = documentos_->Companheiras(documentos_->Ativo()).Dados)
        dados->MostraAtiva();
}

void TFormPrinc::ItemInformacoesGeraisClick()
{
    if (TFormInform *inform = documentos_->Companheiras(documentos_->Ativo()).Inform)
        inform->MostraAtiva();
}

void TFormPrinc::ItemZoomMaisClick()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->AplicaPassoZoom(PassoZoomDocumento::Mais);
}

void TFormPrinc::ItemZoomMenosClick()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->AplicaPassoZoom(PassoZoomDocumento::Menos);
}

void TFormPrinc::ItemZoom100Click()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->AplicaPassoZoom(PassoZoomDocumento::Original);
}
