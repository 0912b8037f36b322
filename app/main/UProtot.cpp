/*
 * Builds the main window and wires it together. Actions are created first and kept by name in
 * acoes_; menus and tool buttons are made from them, and controllers do the work behind them,
 * calling back through function members set here. The session, the document registry and the MDI
 * area are shared among those controllers. State changes lead to UpdateMenuItems, which gathers an
 * EstadoMenus, asks the rules and enables actions, and the tool buttons follow their actions.
 * Closing waits for a running logger command, lets documents refuse, then releases the port and
 * saves the geometry.
 */
#include "app/main/UProtot.h"

#include "app/armazenamento/Armazenamento.h"
#include "app/textos/TextosAdicionais.h"
#include "app/auditoria/AuditoriaDocumentos.h"
#include "app/auditoria/MotivoAlteracao.h"

#include "app/data/ui/Ajuda.h"
#include "app/main/DicasStatus.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/Auxiliares.h"
#include "app/data/ui/DialogoMotivo.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/Sinais.h"
#include "app/main/TamanhoJanela.h"
#include "app/formula/FormulasPrograma.h"
#include "app/data/ui/Icones.h"
#include "app/views/base/InformacaoColeta.h"
#include "app/main/OrganizacaoJanelas.h"
#include "app/data/base/PastaPrograma.h"
#include "app/views/RegistroDocumentos.h"
#include "app/documentos/HistoricoDocumento.h"
#include "app/main/RegrasMenu.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"
#include "app/main/UAbout.h"
#include "app/main/ControladorArmazenamento.h"
#include "app/main/ControladorArquivoDados.h"
#include "app/main/ControladorArquivos.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/ControladorIdioma.h"
#include "app/main/ControladorImpressao.h"
#include "app/main/ControladorPortas.h"
#include "app/main/ControladorServico.h"
#include "app/views/UGrafico.h"
#include "app/main/UProgres.h"
#include "app/main/Usplash.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QUndoGroup>
#include <QToolBar>
#include <QToolButton>

// Declared here rather than through a header. The constructor calls it once the actions, menus and
// controllers exist, before the tool bar is made.
void InstalaAssinaturas(TFormPrinc *principal);

namespace {

// Menu items: object name, text.
struct DefinicaoItem {
    const char *nome;
    T1::Nome texto;
};

// The names are the keys of acoes_, used by the menus, the tool bar, the connections and the
// rules, so a renamed item must change in all of them. The text is limited to group T1; items with
// texts from other groups, such as ItemRelatorio and ItemDesfazer, are created separately.
constexpr DefinicaoItem Itens[] = {
    {"ItemAbrir", T1::Abrir},
    {"ItemSalvar", T1::Salvar},
    {"ItemConfigImp", T1::ConfigurarImpressora},
    {"ItemImprimir", T1::Imprimir},
    {"ItemExportar", T1::Exportar},
    {"ItemSair", T1::Sair},
    {"ItemCopiar", T1::Copiar},
    {"ItemGrafico", T1::Grafico},
    {"ItemFaixaZoom", T1::FaixaZoom},
    {"ItemFormula", T1::Formula},
    {"ItemZoomMais", T1::ZoomMais},
    {"ItemZoomMenos", T1::ZoomMenos},
    {"ItemZoom100", T1::CemPorcento},
    {"ItemDados", T1::TabelaAquisicoes},
    {"ItemInformacoesGerais", T1::InformacoesGerais},
    {"ItemJuncao", T1::JuncaoGraficos},
    {"ItemColetarDados", T1::ColetarDados},
    {"ItemConfigurar", T1::Configurar},
    {"ItemMonitorar", T1::Monitorar},
    {"ItemParar", T1::Parar},
    {"ItemCascata", T1::Cascata},
    {"ItemOrganizarIcones", T1::OrganizarIcones},
    {"ItemVerticalmente", T1::OrganizarVerticalmente},
    {"ItemHorizontalmente", T1::OrganizarHorizontalmente},
    {"ItemRestaurar", T1::RestaurarTodasJanelas},
    {"ItemMinimizar", T1::MinimizarTodasJanelas},
    {"ItemFechar", T1::FecharTodasJanelas},
    {"ItemConteudo", T1::Conteudo},
    {"ItemSobre", T1::Sobre},
};

// Tool bar, left to right: button name, hint, the menu item it stands for, and
// its icon's freedesktop names (the theme's first, else the built-in set's).
struct DefinicaoBotao {
    const char *nome;
    T2::Nome dica;
    // Must name an action already in acoes_: the tool bar code uses the looked-up pointer without
    // testing it.
    const char *item;
    // An initializer_list does not own its elements. Here the backing arrays live as long as the
    // table, because Botoes is a namespace-scope aggregate initialised in place; filling this
    // field from a temporary list later would leave it dangling.
    std::initializer_list<const char *> icones;
};

// Use a menu item for one button at most: botoes_ is keyed by action, so a second button would
// replace the first there and the first would lose its tool tip and its enabled state.
const DefinicaoBotao Botoes[] = {
    {"SpeedButtonAbrir", T2::AbrirArquivo, "ItemAbrir", {"document-open"}},
    {"SpeedButtonSalvar", T2::SalvarArquivo, "ItemSalvar", {"document-save"}},
    {"SpeedButtonImprimir", T2::ImprimirArquivo, "ItemImprimir", {"document-print"}},
    {"SpeedButtonExportar", T2::ExportarArquivo, "ItemExportar", {"document-export", "document-send"}},
    {"SpeedButtonCopiar", T2::CopiarAreaTransferencia, "ItemCopiar", {"edit-copy"}},
    {"SpeedButtonInformacoes",
     T2::VisualizarInformacoesGerais,
     "ItemInformacoesGerais",
     {"dialog-information", "document-properties"}},
    {"SpeedButtonGrafico", T2::VisualizarGrafico, "ItemGrafico", {"office-chart-line"}},
    {"SpeedButtonDados",
     T2::VisualizarTabelaAquisicoes,
     "ItemDados",
     {"x-office-spreadsheet", "view-list-details"}},
    {"SpeedButtonFaixaZoom", T2::FaixaZoom, "ItemFaixaZoom", {"zoom-select", "zoom-fit-best"}},
    {"SpeedButtonZoomMais", T2::ZoomMais, "ItemZoomMais", {"zoom-in"}},
    {"SpeedButtonZoomMenos", T2::ZoomMenos, "ItemZoomMenos", {"zoom-out"}},
    {"SpeedButtonZoom100", T2::GraficoOriginal, "ItemZoom100", {"zoom-original"}},
    {"SpeedButtonSobreporGraficos", T2::JuncaoGraficos, "ItemJuncao", {"office-chart-line-stacked"}},
    {"SpeedButtonConectar", T2::ConfigurarAquisicoes, "ItemConfigurar", {"configure", "preferences-system"}},
    {"SpeedButtonParar", T2::PararAquisicoes, "ItemParar", {"media-playback-stop", "process-stop"}},
    {"SpeedButtonColetar", T2::ColetarAquisicoes, "ItemColetarDados", {"document-import", "folder-download"}},
    {"SpeedButtonMonitorar", T2::MonitorarAquisicoes, "ItemMonitorar", {"utilities-system-monitor"}},
    {"SpeedButtonHelp", T2::Ajuda, "ItemConteudo", {"help-contents"}},
};

QStringList Nomes(std::initializer_list<const char *> nomes)
{
    QStringList lista;
    for (const char *nome : nomes)
        lista << QString::fromLatin1(nome);
    return lista;
}

} // namespace

TFormPrinc::TFormPrinc(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Mirelo II"));
    setObjectName(QStringLiteral("FormPrinc"));

    // Children go in the order they were made: the workspace, with every window over a document,
    // before the registry whose owner holds the documents.
    mdi_ = new QMdiArea(this);
    // Passed by reference to the printing, file and download controllers, so it has to exist
    // before them.
    documentos_ = new RegistroDocumentos(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdi_->setBackground(palette().brush(QPalette::Dark)); // the palette's, light or dark
    setCentralWidget(mdi_);
    organizacao_ = new OrganizacaoJanelas(mdi_, this);
    impressao_ = new ControladorImpressao(*documentos_, *mdi_, *this);
    // The end of a print job recomputes the rules instead of simply enabling the item, since the
    // document may have gone in the meantime.
    impressao_->ImpressaoMudou = [this](bool imprimindo) {
        if (imprimindo)
            HabilitaComando("ItemImprimir", false);
        else
            UpdateMenuItems();
    };
    // Created before the controllers that keep a reference to it; the destructor deletes it by
    // hand, ahead of the other children.
    sessao_ = new SessaoRegistrador(this);
    arquivos_ = new ControladorArquivos(*documentos_, *mdi_, *organizacao_, *sessao_, this);
    arquivos_->AtualizaMenus = [this] { UpdateMenuItems(); };
    arquivos_->RecebeArquivosSoltos(*this);
    statusBar()->setSizeGripEnabled(true);

    // The order matters. Menus look up actions by name; CriaMenus creates portas_, which
    // CriaControladores then hooks up; Language needs the menus, the tool buttons and spbDebug_ in
    // place. CriaAcoes itself connects straight to arquivos_, so that controller comes earlier
    // still.
    CriaAcoes();
    CriaMenus();
    CriaControladores();
    InstalaAssinaturas(this);
    CriaBarraFerramentas();
    Language();
    new DicasStatus(this);

    versao_ = VersaoPrograma();
    dataCompilacao_ = QLocale().monthName(11, QLocale::ShortFormat) + QStringLiteral(" 2007");

    // Calls the hook by hand to start with the four logger commands disabled. It works only after
    // CriaControladores has set the hook.
    portas_->ComandosMudaram(false);
    // The enabling rules and the port menu follow the session.
    connect(sessao_, &SessaoRegistrador::ComandoMudou, this, [this] { UpdateMenuItems(); });
    connect(sessao_, &SessaoRegistrador::PortaMudou, this, [this] { UpdateMenuItems(); });
    InstalaArmazenamento();
    // Qt sends a null window when no subwindow is active. The cast then gives null, the registry's
    // active document is left alone, and the menus are still updated.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *janela) {
        if (auto *documento = qobject_cast<JanelaDocumento *>(janela)) {
            documentos_->Ativa(documento);
            documento->Ativado();
        }
        UpdateMenuItems();
    });
    // Coming back from another program sends the active document through its activation steps
    // again.
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState estado) {
        if (estado == Qt::ApplicationActive)
            AtualizaCruzMouse();
    });
    // The main window's help context; F1 anywhere opens the nearest context's page.
    DefineContextoAjuda(this, 100);
    InstalaTeclaAjuda();

    // One progress window serves both the download and the service controller.
    progresso_ = new TFrmProgress(this);
    descargas_ = new ControladorDescargas(*sessao_, *documentos_, *progresso_, this);
    descargas_->NovoDocumento = [this](const QString &nome, const COLETA &coleta,
                                       const RegistroFormula *formula) {
        return arquivos_->NovoGrafico(nome, coleta, formula, false);
    };
    // armazenamento_ was set by InstalaArmazenamento above; the lambda reads the member when
    // called.
    descargas_->Armazena = [this](TFormGrafico *grafico) { armazenamento_->ArmazenaDescarga(grafico); };
    descargas_->AposComando = [this] { AtualizaCruzMouse(); };
    descargas_->AtualizaMenus = [this] { UpdateMenuItems(); };
    // Connected here and not in CriaAcoes because the receiver object did not exist yet at that
    // point.
    connect(Acao("ItemFormula"), &QAction::triggered, descargas_, &ControladorDescargas::Formula);
    // Takes the formulas held by descargas_, so it has to be created after it.
    servico_ = new ControladorServico(*sessao_, descargas_->Formulas(), *progresso_, this);
    servico_->NovoDocumento = [this](const QString &titulo, const COLETA &coleta) {
        arquivos_->NovoGrafico(titulo, coleta, false);
    };
    servico_->AposComando = [this] { AtualizaCruzMouse(); };
    // Started by the first showEvent, one second ahead of the splash; FormShow stops it in debug
    // mode.
    tSplash_.setSingleShot(true);
    tSplash_.setInterval(1000);
    connect(&tSplash_, &QTimer::timeout, this, [this] {
        splash_ = new TFormSplash(versao_, dataCompilacao_, this);
        // The splash frees itself when closed, so nothing here deletes it.
        splash_->setAttribute(Qt::WA_DeleteOnClose);
        splash_->Apresenta(this);
    });
    // Polls for the end of the logger command that made closeEvent refuse. The timer stops before
    // close() is called, because closeEvent starts it again if another command is running by then.
    tFechamentoPendente_.setInterval(100);
    connect(&tFechamentoPendente_, &QTimer::timeout, this, [this] {
        if (!sessao_->ComandoEmCurso()) {
            tFechamentoPendente_.stop();
            close();
        }
    });

    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    const GeometriaJanela geometria = GeometriaInicial(ArquivoIniPrograma(), tela);
    // The normal size and place are set even for a window that starts maximised, so that restoring
    // it has a rectangle to return to.
    resize(geometria.Retangulo.size());
    move(geometria.Retangulo.topLeft());
    if (geometria.Maximizada)
        setWindowState(windowState() | Qt::WindowMaximized);
    // First full run of the rules, now that the objects UpdateMenuItems reads have been created.
    UpdateMenuItems();
}

TFormPrinc::~TFormPrinc()
{
    // The children go after this part of the object: their activation signals must not reach it.
    disconnect(mdi_, nullptr, this, nullptr);
    // qApp outlives the window, and its state changes would call into an object half destroyed.
    disconnect(qApp, nullptr, this, nullptr);
    // A signal sent while the session is being deleted would otherwise run UpdateMenuItems, which
    // reads sessao_.
    disconnect(sessao_, nullptr, this, nullptr);
    // A port still open (the window was destroyed without closing) ends its link here, and the
    // logger goes before the windows that show its frames.
    delete sessao_;
    sessao_ = nullptr;
}

QAction *TFormPrinc::Acao(const char *nome) const
{
    // Gives null for an unknown name. HabilitaComando tests for that, while the code that builds
    // menus and connections relies on the name having been inserted before.
    return acoes_.value(QString::fromLatin1(nome));
}

void TFormPrinc::CriaDesfazer()
{
    // Undo and redo go to the active document's history; the group follows the active one.
    auto *pilhas = new QUndoGroup(this);
    auto cria = [this](const char *nome, const QKeySequence &tecla) {
        auto *acao = new QAction(this);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setShortcut(tecla);
        // Stays disabled until the group reports, through the canUndoChanged and canRedoChanged
        // connections below, that the active stack has something to undo or redo.
        acao->setEnabled(false);
        acoes_.insert(acao->objectName(), acao);
        return acao;
    };
    QAction *desfazer = cria("ItemDesfazer", QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *refazer = cria("ItemRefazer", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Taking a command back (or doing it again) is a change of its own: it may need a reason.
    connect(desfazer, &QAction::triggered, pilhas, [pilhas] {
        // A false result leaves the history untouched. The value stays in scope for the whole if
        // statement, so it is still alive while undo() runs.
        if (const auto motivo = AntesDeAlterar(Texto(T42::DesfazerUltimaAlteracao)))
            pilhas->undo();
    });
    connect(refazer, &QAction::triggered, pilhas, [pilhas] {
        if (const auto motivo = AntesDeAlterar(Texto(T42::RefazerAlteracaoDesfeita)))
            pilhas->redo();
    });
    connect(pilhas, &QUndoGroup::canUndoChanged, desfazer, &QAction::setEnabled);
    connect(pilhas, &QUndoGroup::canRedoChanged, refazer, &QAction::setEnabled);
    InstalaAuditoriaDocumentos(documentos_->Abertos());
    // Hands the question in as a function, so the code that asks for a reason does not depend on
    // the dialog.
    InstalaPerguntaMotivo([](const QString &alteracao) { return PedeMotivo(alteracao); });
    connect(&documentos_->Abertos(), &DocumentosAbertos::AtivoAlterado, pilhas,
            [pilhas](DocumentoColeta *ativo) {
                // With no active document the group gets a null stack, which disables both
                // actions. Adding a stack the group already has does nothing, so repeated
                // activation is harmless to it. The group does not own the stacks, and Qt takes a
                // deleted one out by itself.
                QUndoStack *pilha = ativo ? &HistoricoDocumento::De(*ativo).Pilha() : nullptr;
                if (pilha)
                    pilhas->addStack(pilha);
                pilhas->setActiveStack(pilha);
            });
}

void TFormPrinc::CriaAcoes()
{
    for (const DefinicaoItem &item : Itens) {
        auto *acao = new QAction(this);
        acao->setObjectName(QString::fromLatin1(item.nome));
        acoes_.insert(acao->objectName(), acao);
    }
    // Has to come before CriaMenus, which puts the undo and redo actions in the edit menu.
    CriaDesfazer();
    // The three arrangement items are checkable without an action group; MarcaOrganizacao is what
    // keeps a single one checked.
    Acao("ItemCascata")->setCheckable(true);
    Acao("ItemCascata")->setChecked(true);
    Acao("ItemVerticalmente")->setCheckable(true);
    Acao("ItemHorizontalmente")->setCheckable(true);

    connect(Acao("ItemAbrir"), &QAction::triggered, arquivos_, &ControladorArquivos::Abrir);
    connect(Acao("ItemSalvar"), &QAction::triggered, arquivos_, &ControladorArquivos::Salvar);
    // Goes through closeEvent, so leaving by the menu asks the same questions as closing the
    // window.
    connect(Acao("ItemSair"), &QAction::triggered, this, &QWidget::close);
    connect(Acao("ItemCopiar"), &QAction::triggered, arquivos_, &ControladorArquivos::Copiar);
    connect(Acao("ItemImprimir"), &QAction::triggered, this, [this] { impressao_->Imprimir(); });
    connect(Acao("ItemConfigImp"), &QAction::triggered, this, [this] { impressao_->ConfiguraImpressora(); });
    connect(Acao("ItemExportar"), &QAction::triggered, this, [this] { impressao_->Exportar(); });
    connect(Acao("ItemGrafico"), &QAction::triggered, arquivos_, &ControladorArquivos::MostraGrafico);
    connect(Acao("ItemJuncao"), &QAction::triggered, arquivos_, &ControladorArquivos::JuntaGraficos);
    connect(Acao("ItemFaixaZoom"), &QAction::triggered, arquivos_, &ControladorArquivos::FaixaZoom);
    connect(Acao("ItemDados"), &QAction::triggered, arquivos_, &ControladorArquivos::MostraDados);
    connect(Acao("ItemInformacoesGerais"), &QAction::triggered, arquivos_,
            &ControladorArquivos::MostraInformacoes);
    connect(Acao("ItemZoomMais"), &QAction::triggered, arquivos_, &ControladorArquivos::ZoomMais);
    connect(Acao("ItemZoomMenos"), &QAction::triggered, arquivos_, &ControladorArquivos::ZoomMenos);
    connect(Acao("ItemZoom100"), &QAction::triggered, arquivos_, &ControladorArquivos::Zoom100);
    // descargas_ and servico_ are created after this method runs. The lambdas read the members at
    // the click, whereas passing the pointers to connect now would bind nothing.
    connect(Acao("ItemColetarDados"), &QAction::triggered, this, [this] { descargas_->ColetarDados(); });
    connect(Acao("ItemConfigurar"), &QAction::triggered, this, [this] { descargas_->Configurar(); });
    connect(Acao("ItemParar"), &QAction::triggered, this, [this] { descargas_->Parar(); });
    connect(Acao("ItemMonitorar"), &QAction::triggered, this, [this] { servico_->Monitorar(); });
    connect(Acao("ItemCascata"), &QAction::triggered, this, &TFormPrinc::ItemCascataClick);
    connect(Acao("ItemVerticalmente"), &QAction::triggered, this, &TFormPrinc::ItemVerticalmenteClick);
    connect(Acao("ItemHorizontalmente"), &QAction::triggered, this, &TFormPrinc::ItemHorizontalmenteClick);
    connect(Acao("ItemOrganizarIcones"), &QAction::triggered, this, &TFormPrinc::ItemOrganizarIconesClick);
    connect(Acao("ItemRestaurar"), &QAction::triggered, this, &TFormPrinc::ItemRestaurarClick);
    connect(Acao("ItemMinimizar"), &QAction::triggered, this, &TFormPrinc::ItemMinimizarClick);
    connect(Acao("ItemFechar"), &QAction::triggered, this, &TFormPrinc::ItemFecharClick);
    connect(Acao("ItemSobre"), &QAction::triggered, this, &TFormPrinc::ItemSobreClick);
    connect(Acao("ItemConteudo"), &QAction::triggered, this, &TFormPrinc::ItemConteudoClick);

    // Calibration (service only): no menu, a hidden shortcut.
    auto *calibracao = new QAction(this);
    calibracao->setObjectName(QStringLiteral("actCalibracao"));
    calibracao->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    calibracao->setShortcutContext(Qt::ApplicationShortcut);
    // An action's shortcut works only once the action belongs to a widget; as this one is in no
    // menu, it is added to the window itself. The application-wide context makes it work from the
    // program's other windows too.
    addAction(calibracao);
    connect(calibracao, &QAction::triggered, this, [this] { servico_->Calibrar(); });
    acoes_.insert(calibracao->objectName(), calibracao);

    Acao("ItemFormula")->setEnabled(false);

    // The summary report of the active document, after the export.
    auto *relatorio = new QAction(this);
    // Kept out of Itens because its text is in group T22. UpdateMenuItems decides its state
    // separately from the rule table.
    relatorio->setObjectName(QStringLiteral("ItemRelatorio"));
    acoes_.insert(relatorio->objectName(), relatorio);
    connect(relatorio, &QAction::triggered, this, [this] { impressao_->Relatorio(); });
}

void TFormPrinc::CriaMenus()
{
    // A null entry in the list stands for a separator. Menus are created without a title, which
    // Language fills in by looking up the object name set here.
    auto cria = [this](const char *nome, std::initializer_list<const char *> itens) {
        QMenu *menu = menuBar()->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(nome));
        for (const char *item : itens) {
            if (!item)
                menu->addSeparator();
            else
                menu->addAction(Acao(item));
        }
        return menu;
    };
    cria("WindowArquivo", {"ItemAbrir", "ItemSalvar", nullptr, "ItemConfigImp", "ItemImprimir",
                           "ItemExportar", "ItemRelatorio", nullptr, "ItemSair"});
    cria("WindowEditar", {"ItemDesfazer", "ItemRefazer", nullptr, "ItemCopiar"});
    QMenu *visualizar = cria("WindowVisualizar", {"ItemGrafico", "ItemInformacoesGerais", "ItemDados"});
    QMenu *zoom = visualizar->addMenu(QString());
    zoom->setObjectName(QStringLiteral("ItemZoom"));
    zoom->addAction(Acao("ItemFaixaZoom"));
    zoom->addAction(Acao("ItemZoomMais"));
    zoom->addAction(Acao("ItemZoomMenos"));
    zoom->addAction(Acao("ItemZoom100"));
    // The submenu is registered by its menu action, so the whole of it can be enabled or disabled
    // by name like a plain item.
    acoes_.insert(QStringLiteral("ItemZoom"), zoom->menuAction());
    visualizar->addSeparator();
    visualizar->addAction(Acao("ItemFormula"));
    visualizar->addAction(Acao("ItemJuncao"));
    cria("WindowsMarlo", {"ItemColetarDados", "ItemConfigurar", "ItemMonitorar", "ItemParar"});
    QMenu *porta = menuBar()->addMenu(QString());
    porta->setObjectName(QStringLiteral("ItemPorta"));
    // Created here because it needs its menu; its hooks are set later, in CriaControladores.
    portas_ = new ControladorPortas(*sessao_, *porta, this);
    menuJanela_ =
        cria("WindowJanela", {"ItemCascata", "ItemOrganizarIcones", "ItemVerticalmente",
                              "ItemHorizontalmente", "ItemRestaurar", "ItemMinimizar", "ItemFechar"});
    // The window list is rebuilt at each opening, so it needs no upkeep as windows come and go.
    connect(menuJanela_, &QMenu::aboutToShow, this, [this] { organizacao_->MontaLista(menuJanela_); });
    QMenu *ajuda = cria("WindowAjuda", {"ItemConteudo", nullptr});
    // Given the menu at this point, between the first separator and the next, so that what it
    // appends falls between the contents item and the about item.
    idioma_ = new ControladorIdioma(*ajuda, this);
    acoes_.insert(idioma_->Menu()->objectName(), idioma_->Menu()->menuAction());
    ajuda->addSeparator();
    ajuda->addAction(Acao("ItemSobre"));
}

void TFormPrinc::CriaControladores()
{
    // The logger commands follow the port; the status bar tells a port pulled out.
    portas_->ComandosMudaram = [this](bool habilitados) {
        // Each of these also gets its state from UpdateMenuItems if the rule table lists it, so a
        // change to this set has to agree with the rules.
        for (const char *nome : {"ItemConfigurar", "ItemParar", "ItemColetarDados", "ItemMonitorar"})
            HabilitaComando(nome, habilitados);
    };
    portas_->AtualizaMenus = [this] { UpdateMenuItems(); };
    // An empty message means there is nothing to tell, and clears the status bar.
    portas_->MostraEstado = [this](const QString &mensagem) {
        if (mensagem.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(mensagem);
    };
    // The archive and the study, after the save item; a file opened from the archive becomes a
    // document in front of it.
    QMenu *arquivo = menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    // The menu is found by the object name given in CriaMenus and used without a test: renaming it
    // there breaks this line.
    arquivoDados_ = new ControladorArquivoDados(*arquivo, Acao("ItemSalvar"), this);
    arquivoDados_->AbreArquivo = [this](const QString &caminho) {
        arquivos_->AbrirGrafico(caminho);
        // The request comes from the archive's side, so the main window is brought to the front to
        // show the document just opened.
        raise();
        activateWindow();
    };
}

void TFormPrinc::CriaBarraFerramentas()
{
    QToolBar *barra = addToolBar(QStringLiteral("Ferramentas"));
    barra->setObjectName(QStringLiteral("PanelFerramentas"));
    barra->setMovable(false);
    barra->setIconSize(QSize(24, 24));
    for (const DefinicaoBotao &def : Botoes) {
        auto *botao = new QToolButton(barra);
        botao->setObjectName(QString::fromLatin1(def.nome));
        QAction *acao = Acao(def.item);
        // Setting the icon on the action makes the menu item carry the same one as the button.
        acao->setIcon(IconeTema(Nomes(def.icones)));
        botao->setIcon(acao->icon());
        botao->setAutoRaise(true);
        // The button triggers the action instead of adopting it as its default action, which keeps
        // the button's own hint from group T2. Both paths end in the same triggered signal.
        connect(botao, &QToolButton::clicked, acao, &QAction::trigger);
        botoes_.insert(acao, botao);
        barra->addWidget(botao);
        // With the present table the separators follow the 13th and the 17th button, leaving the
        // document commands, the four logger commands and the help button as groups.
        if (def.dica == T2::JuncaoGraficos || def.dica == T2::MonitorarAquisicoes)
            barra->addSeparator();
    }
    spbDebug_ = new QToolButton(barra);
    spbDebug_->setObjectName(QStringLiteral("spbDebug"));
    spbDebug_->setText(QStringLiteral("D"));
    spbDebug_->setIcon(IconeTema({QStringLiteral("tools-report-bug"), QStringLiteral("utilities-terminal")}));
    spbDebug_->setAutoRaise(true);
    connect(spbDebug_, &QToolButton::clicked, this, [this] { servico_->MostraDiagnostico(); });
    // A widget in a tool bar is shown and hidden through the action addWidget returns, not through
    // the widget, so that action is kept. FormShow makes it visible in debug mode.
    acaoDebug_ = barra->addWidget(spbDebug_);
    acaoDebug_->setVisible(false);
    // Every command button but the first and the last two starts disabled.
    for (auto it = botoes_.begin(); it != botoes_.end(); ++it)
        it.value()->setEnabled(it.key()->isEnabled());
    // enabledChanged reports changes only, which is why the loop above first copies the present
    // state. From here on code should enable the action and leave the button alone.
    for (auto it = botoes_.begin(); it != botoes_.end(); ++it)
        connect(it.key(), &QAction::enabledChanged, it.value(), &QWidget::setEnabled);
}

void TFormPrinc::Language()
{
    // The text groups already hold the chosen language (the start-up steps applied it).
    for (const DefinicaoItem &item : Itens)
        Acao(item.nome)->setText(Texto(item.texto));
    // The search goes through nested children, so it also finds ItemZoom, which sits inside the
    // view menu. The result is used untested, so the names must match those given in CriaMenus.
    auto menu = [this](const char *nome) { return menuBar()->findChild<QMenu *>(QString::fromLatin1(nome)); };
    Acao("ItemRelatorio")->setText(Texto(T22::Relatorio));
    Acao("ItemDesfazer")->setText(Texto(T38::Desfazer));
    Acao("ItemRefazer")->setText(Texto(T38::Refazer));
    menu("WindowArquivo")->setTitle(Texto(T1::Arquivo));
    menu("WindowEditar")->setTitle(Texto(T1::Editar));
    menu("WindowVisualizar")->setTitle(Texto(T1::Visualizar));
    menu("ItemZoom")->setTitle(Texto(T1::Zoom));
    menu("WindowsMarlo")->setTitle(Texto(T1::Registrador));
    menu("ItemPorta")->setTitle(Texto(T1::Porta));
    menuJanela_->setTitle(Texto(T1::Janela));
    menu("WindowAjuda")->setTitle(Texto(T1::Ajuda));
    for (const DefinicaoBotao &def : Botoes) {
        // Needs the buttons already made, hence the call after CriaBarraFerramentas in the
        // constructor.
        QToolButton *botao = botoes_.value(Acao(def.item));
        botao->setToolTip(Texto(def.dica));
        botao->setStatusTip(Texto(def.dica));
    }
    spbDebug_->setToolTip(Texto(T2::Debug));
}

void TFormPrinc::InstalaArmazenamento()
{
    armazenamento_ = new ControladorArmazenamento(*sessao_, this);
    armazenamento_->AbreArquivo = [this](const QString &caminho) { arquivos_->AbrirGrafico(caminho); };
    armazenamento_->NovoDocumento = [this](const QString &titulo, const COLETA &coleta) {
        arquivos_->NovoGrafico(titulo, coleta, false);
    };
    armazenamento_->PortaPerdida = [this] { portas_->PortaPerdida(); };
    armazenamento_->ColetaConcluida = [this] { UpdateMenuItems(); };
    armazenamento_->MostraEstado = [this](const QString &mensagem) { statusBar()->showMessage(mensagem); };
    // These three actions are created after Language has run and are not in its table, so they
    // take their texts here.
    auto *opcoes = new QAction(Texto(T17::Opcoes), this);
    opcoes->setObjectName(QStringLiteral("ItemOpcoes"));
    auto *todos = new QAction(Texto(T20::ColetarTodos), this);
    todos->setObjectName(QStringLiteral("ItemColetarTodos"));
    auto *aoConectar = new QAction(Texto(T20::ColetarConectarRegistrador), this);
    aoConectar->setObjectName(QStringLiteral("ItemColetaAoConectar"));
    aoConectar->setCheckable(true);
    for (QAction *acao : {opcoes, todos, aoConectar})
        acoes_.insert(acao->objectName(), acao);
    connect(opcoes, &QAction::triggered, armazenamento_, &ControladorArmazenamento::Opcoes);
    connect(todos, &QAction::triggered, armazenamento_, &ControladorArmazenamento::ColetarTodos);
    connect(aoConectar, &QAction::toggled, armazenamento_, &ControladorArmazenamento::ColetaAoConectar);

    if (auto *arquivo = menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"))) {
        // Both insertions go before the exit item, in this order, which gives options, separator,
        // exit.
        arquivo->insertAction(Acao("ItemSair"), opcoes);
        arquivo->insertSeparator(Acao("ItemSair"));
    }
    if (auto *registrador = menuBar()->findChild<QMenu *>(QStringLiteral("WindowsMarlo"))) {
        const QList<QAction *> itens = registrador->actions();
        const qsizetype i = itens.indexOf(Acao("ItemColetarDados"));
        // insertAction places an item before another, so this looks for the successor of
        // ItemColetarDados. In the order CriaMenus uses, i is 0 and the new item goes before
        // ItemConfigurar. If the item is last or absent, the pointer is null and the action is
        // appended.
        QAction *depois = i >= 0 && i + 1 < itens.size() ? itens.at(i + 1) : nullptr;
        registrador->insertAction(depois, todos);
        registrador->addSeparator();
        registrador->addAction(aoConectar);
    }
    // Comes after the toggled connection on purpose to mind: a saved true changes the state and
    // calls ColetaAoConectar during start-up, while a saved false matches the initial state and
    // sends no signal.
    aoConectar->setChecked(LeConfiguracaoArmazenamento().coletaAoConectar);
}

void TFormPrinc::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events repeat, for instance after minimising; the flag ties the splash to the first
    // one.
    if (!mostrado_) {
        mostrado_ = true;
        if (!sessao_->ModoDepuracao())
            tSplash_.start();
    }
}

void TFormPrinc::FormShow(const QStringList &argumentos, const QString &portaInicial)
{
    ArquivoIni ini = ArquivoIniPrograma();
    // The comparison is exact: any text other than "FALSE", including "false", turns the mode on.
    // The same goes for the frame recording below.
    sessao_->DefineModoDepuracao(cfg::LeTexto(ini, cfg::Depuracao) != "FALSE");
    sessao_->DefineGravaQuadros(cfg::LeTexto(ini, cfg::GravaQuadros) != "FALSE");
    if (sessao_->ModoDepuracao()) {
        // showEvent may have started the timer before the mode was known. Stopping it here keeps
        // the splash away whichever of the two ran first.
        tSplash_.stop();
        acaoDebug_->setVisible(true);
    }
    // Either setting is enough to record frames.
    servico_->DefineRegistroQuadros(sessao_->ModoDepuracao() || sessao_->GravaQuadros());

    portas_->Inicia(QString::fromStdString(cfg::LeTexto(ini, cfg::Porta)), portaInicial);

    // [GERAL] VERSAO, MES and ANO are written by the start-up steps.
    descargas_->CarregaFormulas();

    if (argumentos.size() > 1) {
        // Entry 0 is the program itself. Just the first real argument is looked at, and one with
        // neither extension opens nothing.
        const QString primeiro = argumentos.at(1);
        // Files copied from Windows often carry upper-case extensions, and the file manager
        // matches the file types without regard to case.
        if (primeiro.contains(QLatin1String(".mrl"), Qt::CaseInsensitive))
            arquivos_->AbrirGrafico(primeiro);
        else if (primeiro.contains(QLatin1String(".mrj"), Qt::CaseInsensitive))
            arquivos_->AbrirJuncao(primeiro);
    }
}

void TFormPrinc::HabilitaComando(const char *nome, bool habilita)
{
    // A name with no action is passed over, so the rules may list an item the window has not
    // created.
    QAction *acao = Acao(nome);
    if (!acao)
        return;
    // While a job is printing, the print item stays disabled whatever the rules say. Without this,
    // a menu update during the job would undo what the ImpressaoMudou hook did.
    const bool imprimindo = impressao_->Imprimindo() && acao->objectName() == QLatin1String("ItemImprimir");
    acao->setEnabled(habilita && !imprimindo);
}

void TFormPrinc::UpdateMenuItems()
{
    // Runs from activation changes; a message box inside would change activation again.
    if (atualizandoMenus_)
        return;
    // A nested call returns at once and is not repeated later; the outer call finishes with the
    // state it has gathered.
    atualizandoMenus_ = true;

    EstadoMenus estado;
    estado.PortaAberta = portas_->ComandosHabilitados();
    estado.ComandoEmCurso = sessao_->ComandoEmCurso();
    estado.GraficosRegistrados = documentos_->Quantidade();
    // Counts subwindows of every kind, while GraficosRegistrados comes from the registry; the two
    // chart counts are taken from different sources and passed on separately.
    const QList<QMdiSubWindow *> filhas = mdi_->subWindowList();
    estado.JanelasFilhas = int(filhas.size());
    for (QMdiSubWindow *janela : filhas)
        if (JanelaEhGrafico(janela))
            ++estado.GraficosFilhos;
    estado.Ativa = TipoDaJanela(mdi_->activeSubWindow());

    // When there is no answer, FormulaDisponivel keeps its default, false.
    if (const std::optional<bool> disponivel = descargas_->FormulaDisponivel())
        estado.FormulaDisponivel = *disponivel;

    const std::set<std::string> habilitados = ItensHabilitados(estado);
    // Walks the complete rule list and not just the enabled set, because an item missing from the
    // set has to be disabled.
    for (const std::string &nome : ItensRegrasMenu())
        HabilitaComando(nome.c_str(), habilitados.count(nome) > 0);
    // The report needs a document: its chart, table or information window active.
    const bool documento = estado.Ativa == TipoJanela::Grafico || estado.Ativa == TipoJanela::Tabela
                           || estado.Ativa == TipoJanela::Informacao;
    // Both tests are needed: the registry can still hold an active document while another kind of
    // window, or none, is in front.
    HabilitaComando("ItemRelatorio", documento && documentos_->Ativo() != nullptr);

    atualizandoMenus_ = false;
}

void TFormPrinc::AtualizaCruzMouse()
{
    // Repeats by hand what the subWindowActivated handler does, for moments when the active window
    // stays the same and no signal comes, such as the end of a command or of the about box.
    if (QMdiSubWindow *ativa = mdi_->activeSubWindow()) {
        if (auto *documento = qobject_cast<JanelaDocumento *>(ativa)) {
            documentos_->Ativa(documento);
            documento->Ativado();
        }
    }
    UpdateMenuItems();
}

void TFormPrinc::MarcaOrganizacao(QAction *marcada)
{
    // Clicking a checkable action flips it, so clicking the arrangement already in force would
    // uncheck it; setting all three restores the mark. setChecked does not emit triggered, so the
    // click handlers do not run again.
    for (const char *nome : {"ItemCascata", "ItemVerticalmente", "ItemHorizontalmente"})
        Acao(nome)->setChecked(Acao(nome) == marcada);
}

void TFormPrinc::ItemCascataClick()
{
    organizacao_->Cascata();
    MarcaOrganizacao(Acao("ItemCascata"));
    UpdateMenuItems();
}

void TFormPrinc::ItemVerticalmenteClick()
{
    // LadoALado takes true for this vertical arrangement and false for the horizontal one below.
    organizacao_->LadoALado(true);
    MarcaOrganizacao(Acao("ItemVerticalmente"));
    UpdateMenuItems();
}

void TFormPrinc::ItemHorizontalmenteClick()
{
    organizacao_->LadoALado(false);
    MarcaOrganizacao(Acao("ItemHorizontalmente"));
    UpdateMenuItems();
}

void TFormPrinc::ItemOrganizarIconesClick()
{
    // Arranging icons, like restoring and minimising all windows, leaves the arrangement mark as
    // it was.
    organizacao_->OrganizaIcones();
    UpdateMenuItems();
}

void TFormPrinc::ItemRestaurarClick()
{
    organizacao_->RestauraTodas();
    UpdateMenuItems();
}

void TFormPrinc::ItemMinimizarClick()
{
    organizacao_->MinimizaTodas();
    UpdateMenuItems();
}

void TFormPrinc::ItemFecharClick()
{
    // Charts last first; each asks its own question and may stay open.
    for (int i = documentos_->Quantidade() - 1; i >= 0; --i)
        if (TFormGrafico *grafico = documentos_->Grafico(i))
            grafico->close();
    // subWindowList returns a list of its own, taken after the charts were closed, so closing
    // windows inside the loop does not disturb the iteration. A window that refuses to close does
    // not stop the others, unlike in closeEvent.
    for (QMdiSubWindow *janela : mdi_->subWindowList())
        if (JanelaEhJuncao(janela))
            janela->close();
    UpdateMenuItems();
}

void TFormPrinc::ItemSobreClick()
{
    TFormAbout sobre(versao_, this);
    // Blocks until the dialog closes; the active document then goes through its activation steps
    // again.
    sobre.exec();
    AtualizaCruzMouse();
}

void TFormPrinc::ItemConteudoClick()
{
    AbreAjuda(100, this);
}

void TFormPrinc::closeEvent(QCloseEvent *event)
{
    // A logger command waiting for an answer keeps the link library busy: close once it ends.
    if (sessao_->ComandoEmCurso()) {
        // The request is put off, not lost: the timer calls close() again once the session is
        // idle, and the whole of this method then runs from the top.
        event->ignore();
        tFechamentoPendente_.start();
        return;
    }
    // Every document asks its own question; one answer of Cancel stops the shut-down.
    for (int i = documentos_->Quantidade() - 1; i >= 0; --i) {
        // Going from the last index down keeps the remaining indexes valid when a closed chart
        // leaves the registry. A refusal keeps the program open, but charts closed before it stay
        // closed.
        TFormGrafico *grafico = documentos_->Grafico(i);
        if (grafico && !grafico->close()) {
            event->ignore();
            return;
        }
    }
    for (QMdiSubWindow *janela : mdi_->subWindowList()) {
        if (JanelaEhJuncao(janela) && !janela->close()) {
            event->ignore();
            return;
        }
    }
    // From here on no document can refuse. Stopping the progress and closing the port any earlier
    // would leave a window that stays open after a Cancel without its port.
    tSplash_.stop();
    descargas_->ParaProgresso();
    sessao_->FechaPorta(true);
    servico_->SalvaQuadros();
    {
        ArquivoIni ini = ArquivoIniPrograma();
        // normalGeometry matters for a minimised or full-screen window, whose current geometry is
        // not the one to restore; if it is not valid, the current one is used. For a maximised
        // window GravaGeometria ignores the rectangle.
        GravaGeometria(ini, normalGeometry().isValid() ? normalGeometry() : geometry(), isMaximized());
    }
    event->accept();
}
