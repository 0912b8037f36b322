/*
 * Turns acquisitions and junctions into windows of the MDI area and sends the menu commands to the
 * right one. Every chart passes through the longer `NovoGrafico`, which builds it, names it and
 * registers it with its companion windows; `AbrirGrafico` only reads the file first. Junctions
 * come from the open charts or from a file and meet in `NovaJuncao`, which leaves the registry
 * alone. The commands look up their target at the moment they run and do nothing when there is
 * none.
 */
#include "app/main/ControladorArquivos.h"

#include "app/config/ConversaoColeta.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/ui/CursorEspera.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/Sinais.h"
#include "app/junction/ArquivoJuncao.h"
#include "app/junction/UJuncao.h"
#include "app/logger/Datalogger.h"
#include "app/main/OrganizacaoJanelas.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"
#include "app/views/CompanheirasDocumento.h"
#include "app/views/DialogosArquivo.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/UDados.h"
#include "app/views/UGrafico.h"
#include "app/views/UInform.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

ControladorArquivos::ControladorArquivos(RegistroDocumentos &documentos, QMdiArea &area,
                                         OrganizacaoJanelas &organizacao, SessaoRegistrador &sessao,
                                         QWidget *janela)
    : QObject(janela), documentos_(documentos), area_(area), organizacao_(organizacao), sessao_(sessao),
      janela_(janela)
{}

// The callback is optional: until it is set, windows come and go without a menu update.
void ControladorArquivos::Atualiza()
{
    if (AtualizaMenus)
        AtualizaMenus();
}

bool ControladorArquivos::VerificaGraficosAbertos() const
{
    // Charts are counted apart from the other child windows: one chart beside two windows of other
    // kinds gives false, two charts give true.
    int graficos = 0;
    const QList<QMdiSubWindow *> filhas = area_.subWindowList();
    for (QMdiSubWindow *janela : filhas)
        if (JanelaEhGrafico(janela))
            ++graficos;
    return filhas.size() >= 2 && graficos > 1;
}

TFormGrafico *ControladorArquivos::NovoGrafico(const QString &nome, const COLETA &coleta, bool salvo)
{
    return NovoGrafico(nome, coleta, nullptr, salvo);
}

TFormGrafico *ControladorArquivos::NovoGrafico(const QString &nome, const COLETA &coleta,
                                               const RegistroFormula *formula, bool salvo)
{
    // A full registry refuses the document: every registered window stays reachable.
    if (documentos_.Cheio()) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::MemoriaInsuficienteReinicialize), QMessageBox::Ok, janela_);
        return nullptr;
    }
    CursorEspera espera;
    TFormGrafico *grafico = documentos_.CriaGrafico();
    QString nomeDocumento = nome;
    if (formula) {
        // The chart may have recorded an assembly error itself; the general message is given only
        // when it has not.
        if (!grafico->AplicaFormula(coleta, *formula)) {
            if (!grafico->ErroMontagem())
                Mensagem(TipoMensagem::Aviso, Texto(T7::ErroMontagemGrafico), QMessageBox::Ok, janela_);
            // Never shown nor registered: it goes without the question a chart asks before it
            // closes unsaved (there is no document to save).
            grafico->deleteLater();
            return nullptr;
        }
        // A formula chart is named by the title the formula gave its acquisition: a new
        // document, never its source's name (nor the source's file, which it has none of).
        const QString titulo =
            Cp1252ParaQString(QByteArray::fromStdString(grafico->Coleta().Titulo)).trimmed();
        if (!titulo.isEmpty())
            nomeDocumento = titulo;
    } else {
        grafico->InicializaGrafico(coleta);
    }
    // Tested before the window joins the area and the registry, so a chart that failed to build
    // leaves no entry in either.
    if (grafico->ErroMontagem()) {
        grafico->close();
        grafico->deleteLater();
        return nullptr;
    }
    grafico->DefineNome(nomeDocumento);
    grafico->MostraGrafico();
    grafico->ArquivoSalvo(salvo);
    area_.addSubWindow(grafico);
    // A document is three windows: the table, the information page and the statistics wait
    // hidden beside the chart until the user asks for them.
    documentos_.Registra(grafico,
                         CriaCompanheiras(*grafico->Documento(), grafico->Faixa(), *grafico, &area_));
    // Queued, so the menu rules are worked out after the closing chart has finished the code that
    // emitted the signal, not in the middle of it.
    connect(grafico, &TFormGrafico::Fechado, this, &ControladorArquivos::Atualiza, Qt::QueuedConnection);
    organizacao_.Posiciona(grafico);
    grafico->show();
    area_.setActiveSubWindow(grafico);
    Atualiza();
    return grafico;
}

void ControladorArquivos::AbrirGrafico(const QString &caminho)
{
    // `NovoGrafico` makes this test too; here it spares reading a file that could not be shown.
    if (documentos_.Cheio()) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::MemoriaInsuficienteReinicialize), QMessageBox::Ok, janela_);
        return;
    }
    COLETA coleta;
    int codigo;
    {
        CursorEspera espera;
        const std::string local = QFile::encodeName(caminho).toStdString();
        // Files before 2.05 keep their extremes as counts: they take the rules of the logger
        // record held now.
        codigo = LeArquivoColeta(local, coleta, ConversorDaConfiguracao(sessao_.Datalogger()));
        // The reader of the old format runs only after the first one refuses the file. When both
        // fail, the message comes from the second one's code.
        if (codigo != ArquivoLido)
            codigo = LeArquivoColetaAntigo(local, coleta);
    }
    // `espera` ended with the block above, before this message box opens.
    if (codigo != ArquivoLido) {
        Mensagem(TipoMensagem::Aviso, MensagemArquivo(codigo), QMessageBox::Ok, janela_);
        return;
    }
    // The document gets its path only once the chart exists. The path is made absolute so that a
    // later change of the working directory does not move it.
    if (TFormGrafico *grafico = NovoGrafico(QFileInfo(caminho).fileName(), coleta, true))
        grafico->Documento()->DefineArquivo(QFileInfo(caminho).absoluteFilePath());
}

void ControladorArquivos::AbreArquivosSoltos(const QStringList &caminhos)
{
    // The files are opened one after the other; one that cannot be read gives its message and the
    // loop goes on to the next.
    for (const QString &caminho : caminhos) {
        if (caminho.contains(QLatin1String(".mrl")))
            AbrirGrafico(caminho);
        if (caminho.contains(QLatin1String(".mrj")))
            AbrirJuncao(caminho);
    }
}

void ControladorArquivos::RecebeArquivosSoltos(QWidget &janela)
{
    // Qt delivers drag and drop events only to a widget that accepts drops; the filter then brings
    // them to `eventFilter` before the widget sees them.
    janela.setAcceptDrops(true);
    janela.installEventFilter(this);
}

bool ControladorArquivos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::DragEnter) {
        auto *entrada = static_cast<QDragEnterEvent *>(evento);
        // A drag without URLs is not accepted, but it is still consumed here, so the widget's own
        // handler does not get it.
        if (entrada->mimeData()->hasUrls())
            entrada->acceptProposedAction();
        return true;
    }
    if (evento->type() == QEvent::Drop) {
        auto *soltura = static_cast<QDropEvent *>(evento);
        QStringList caminhos;
        // Only URLs of local files have a path to open; a link dragged from a browser is passed
        // over.
        for (const QUrl &url : soltura->mimeData()->urls())
            if (url.isLocalFile())
                caminhos << url.toLocalFile();
        soltura->acceptProposedAction();
        AbreArquivosSoltos(caminhos);
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void ControladorArquivos::Abrir()
{
    int filtro = 0;
    const QString caminho =
        EscolheArquivoAbrir(janela_, Texto(T14::TituloAbrirArquivo), Texto(T14::FiltroMrlMrj), &filtro);
    if (caminho.isEmpty())
        return;
    // The filter chosen in the dialog decides the reader, not the name of the file: 1 is a
    // junction, anything else an acquisition.
    if (filtro == 1)
        AbrirJuncao(caminho);
    else
        AbrirGrafico(caminho);
}

JanelaDocumento *ControladorArquivos::DocumentoAlvo() const
{
    // The cast gives null both when no child window is active and when the active one is no
    // document window, and either way the registry answers. The result can still be null, so
    // callers test it.
    if (auto *ativa = qobject_cast<JanelaDocumento *>(area_.activeSubWindow()))
        return ativa;
    return documentos_.Ativo();
}

void ControladorArquivos::Salvar()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->Salva();
}

void ControladorArquivos::Copiar()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->Copia();
}

void ControladorArquivos::MostraGrafico()
{
    if (TFormGrafico *grafico = documentos_.Ativo()) {
        // `showNormal` brings back a minimized chart, which activation alone would leave as an
        // icon.
        grafico->showNormal();
        area_.setActiveSubWindow(grafico);
    }
}

void ControladorArquivos::MostraDados()
{
    // With no active document the lookup is made with null, and the test then relies on a null
    // `Dados` in the answer.
    if (TFormDados *dados = documentos_.Companheiras(documentos_.Ativo()).Dados)
        dados->MostraAtiva();
}

void ControladorArquivos::MostraInformacoes()
{
    if (TFormInform *inform = documentos_.Companheiras(documentos_.Ativo()).Inform)
        inform->MostraAtiva();
}

void ControladorArquivos::ZoomMais()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->AplicaPassoZoom(PassoZoomDocumento::Mais);
}

void ControladorArquivos::ZoomMenos()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->AplicaPassoZoom(PassoZoomDocumento::Menos);
}

void ControladorArquivos::Zoom100()
{
    if (JanelaDocumento *alvo = DocumentoAlvo())
        alvo->AplicaPassoZoom(PassoZoomDocumento::Original);
}

void ControladorArquivos::FaixaZoom()
{
    // Charts only: a junction has no zoom range.
    if (documentos_.Ativo() && !JanelaEhJuncao(area_.activeSubWindow()))
        documentos_.Ativo()->ConfigFaixaZoom();
}

TFormJuncao *ControladorArquivos::NovaJuncao(const Juncao &juncao, bool doArquivo)
{
    // Made without a parent: `addSubWindow` hands the window over to the area, which owns it from
    // then on.
    auto *janela = new TFormJuncao();
    janela->MontaGrafico(juncao, doArquivo);
    area_.addSubWindow(janela);
    organizacao_.Posiciona(janela);
    janela->show();
    area_.setActiveSubWindow(janela);
    Atualiza();
    return janela;
}

void ControladorArquivos::JuntaGraficos()
{
    if (!VerificaGraficosAbertos()) {
        Mensagem(TipoMensagem::Erro, Texto(T14::NumeroInsuficienteGraficosAbertos), QMessageBox::Ok, janela_);
        return;
    }
    // The most recently active chart first, as the user last looked at them.
    QList<QMdiSubWindow *> ordem = area_.subWindowList(QMdiArea::ActivationHistoryOrder);
    // The history order ends with the window activated last, hence the reversal: charts activated
    // as A, B, C become C, B, A.
    std::reverse(ordem.begin(), ordem.end());
    std::vector<Nodo_Juncao> nodos;
    for (QMdiSubWindow *janela : ordem)
        if (auto *grafico = qobject_cast<TFormGrafico *>(janela)) {
            nodos.push_back(NodoDaColeta(grafico->Coleta()));
            nodos.back().Documento = grafico->NomeDocumento().toStdString();
        }
    Juncao juncao;
    const RecusaJuncao recusa = MontaJuncao(std::move(nodos), juncao);
    // Enough open charts do not ensure a junction: `MontaJuncao` can still refuse them, and then
    // no window is made. Too few is shown as an error, the other refusals as warnings.
    if (recusa != RecusaJuncao::Nenhuma) {
        Mensagem(recusa == RecusaJuncao::Insuficiente ? TipoMensagem::Erro : TipoMensagem::Aviso,
                 Texto(MensagemRecusa(recusa)), QMessageBox::Ok, janela_);
        return;
    }
    NovaJuncao(juncao, false);
}

void ControladorArquivos::AbrirJuncao(const QString &caminho)
{
    Juncao juncao;
    int codigo;
    {
        CursorEspera espera;
        codigo = LeArquivoJuncao(QFile::encodeName(caminho).toStdString(), juncao);
    }
    if (codigo != JuncaoLida) {
        Mensagem(TipoMensagem::Aviso, MensagemArquivo(codigo), QMessageBox::Ok, janela_);
        return;
    }
    // The file keeps no document names: its acquisitions are named by their place in it.
    const QString arquivo = QFileInfo(caminho).fileName();
    // Counted from 1 for the reader: the two acquisitions of "ensaio.mrj" become "ensaio.mrj #1"
    // and "ensaio.mrj #2". The names must be set before `NovaJuncao` builds the chart from them.
    for (size_t i = 0; i < juncao.Nodos.size(); ++i)
        juncao.Nodos[i].Documento = (arquivo + QStringLiteral(" #") + QString::number(i + 1)).toStdString();
    if (TFormJuncao *janela = NovaJuncao(juncao, true))
        janela->DefineArquivo(QFileInfo(caminho).absoluteFilePath());
}
