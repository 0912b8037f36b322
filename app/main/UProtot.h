#pragma once
// The main window: a multiple-document frame with the menus, the tool bar, the serial-port
// menu, the enabling rules of every command and the documents; the commands of each area live in
// a controller of their own (app/main/Controlador*.h) that it creates and wires to its actions.
// It owns the logger session (the port, the one TDatalogger and the busy flag) for the whole run.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class JanelaDocumento;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;
class RegistroDocumentos;
class TDatalogger;
class TFormGrafico;
class TFrmProgress;
class TFormSplash;
class TFormJuncao;
class OrganizacaoJanelas;
class SessaoRegistrador;
class VigiaPortas;
class ControladorArmazenamento;
class ControladorDescargas;
class ControladorImpressao;
class ControladorServico;
struct COLETA;
struct Juncao;
struct RegistroFormula;

class TFormPrinc : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrinc(QWidget *parent = nullptr);
    ~TFormPrinc() override;

    // Start-up steps that read the settings file and the command line (the window's FormShow).
    // `portaInicial` (from the "--porta" option) takes the place of [COMUNICACAO] PORTA.
    void FormShow(const QStringList &argumentos, const QString &portaInicial = QString());

    // The logger session every logger command reserves: the port, the logger, the busy flag.
    SessaoRegistrador &Sessao() { return *sessao_; }
    // The downloads and the formula question, with the formulas of the run.
    ControladorDescargas &Descargas() const { return *descargas_; }

    // Enabling rules and their companions.
    void UpdateMenuItems();
    void HabilitaBotoesComunicacao();
    // Opens the port of the port menu at `indice` (nothing while a logger command runs); when
    // it does not open, `avisa` shows why.
    void ItemCOMnClick(int indice, bool avisa = true);

    // Documents: the registry of the open ones.
    RegistroDocumentos &Documentos() const { return *documentos_; }
    TFormGrafico *NovoGrafico(const QString &nome, const COLETA &coleta, bool salvo);
    // A document made with a formula applied (none when `formula` is null); refused, like any
    // new document, when the registry is full.
    TFormGrafico *NovoGrafico(const QString &nome, const COLETA &coleta, const RegistroFormula *formula,
                              bool salvo);
    void AbrirGrafico(const QString &caminho);
    void AbrirJuncao(const QString &caminho);
    bool VerificaGraficosAbertos() const;
    void AbreArquivosSoltos(const QStringList &caminhos);
    // A junction window for `juncao`; `doArquivo`: read from a file (saved).
    TFormJuncao *NovaJuncao(const Juncao &juncao, bool doArquivo);

    // Commands.
    void ItemAbrirClick();
    void ItemSalvarClick();
    void ItemCopiarClick();
    void ItemGraficoClick();
    void ItemJuncaoClick();
    void ItemDadosClick();
    void ItemInformacoesGeraisClick();
    void ItemZoomMaisClick();
    void ItemZoomMenosClick();
    void ItemZoom100Click();

    // Automatic storage: "Coletar de todos", the download of a logger when its port appears, the
    // filing of a downloaded document.
    ControladorArmazenamento &Armazenamento() const { return *armazenamento_; }

    // The service commands and the diagnostic windows (created with the main window, hidden
    // until spbDebug shows them).
    ControladorServico &Servico() const { return *servico_; }

    // Print, print set-up, export and the report, with the one printer every print uses.
    ControladorImpressao &Impressao() const { return *impressao_; }

    QMdiArea *AreaDocumentos() const { return mdi_; }
    TFrmProgress *Progresso() const { return progresso_; }

    // Every action by its name (tests and other windows look commands up through it).
    QAction *Acao(const char *nome) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TDatalogger &Datalogger();
    void AtualizaCruzMouse();
    void DesabilitaBotoesComunicacao();
    void Language();
    void ItemCascataClick();
    void ItemVerticalmenteClick();
    void ItemHorizontalmenteClick();
    void ItemOrganizarIconesClick();
    void ItemRestaurarClick();
    void ItemMinimizarClick();
    void ItemFecharClick();
    void ItemSobreClick();
    void ItemConteudoClick();
    void CriaAcoes();
    void CriaMenus();
    void CriaBarraFerramentas();
    // "Idioma" in the help menu: the five languages, the chosen one written to the settings file.
    void CriaMenuIdioma(QMenu *menu);
    // `mantemPorta`: a new listing keeps the port in use (or let go for a while) in its place.
    void MontaMenuPorta(bool mantemPorta = false);
    // The port menu from the session's port names ("Nenhuma" when there is none).
    void ConstroiAcoesPorta();
    // Ports that come and go while the program runs: the menu follows them, the port in use
    // that went away is closed (its commands go grey) and opened again when it comes back.
    void IniciaVigiaMenuPorta();
    void AtualizaMenuPorta();
    // The port menu's check marks as the session's port is.
    void MarcaPortaAberta();
    void HabilitaComando(const char *nome, bool habilita);
    QList<QMdiSubWindow *> JanelasFilhas() const;
    void MarcaOrganizacao(QAction *marcada);
    void InstalaArmazenamento();
    void CriaDesfazer();
    // The window the document commands go to: the active document window, else the chart of
    // the document activated last.
    JanelaDocumento *DocumentoAlvo() const;

    SessaoRegistrador *sessao_ = nullptr;
    OrganizacaoJanelas *organizacao_ = nullptr;
    RegistroDocumentos *documentos_ = nullptr;
    ControladorDescargas *descargas_ = nullptr;
    ControladorImpressao *impressao_ = nullptr;
    ControladorArmazenamento *armazenamento_ = nullptr;
    QMdiArea *mdi_ = nullptr;
    QMenu *menuPorta_ = nullptr;
    QMenu *menuJanela_ = nullptr;
    QList<QAction *> acoesPorta_;
    QHash<QString, QString> dicasPorta_; // why a listed port does not open now, by its name
    QHash<QString, QAction *> acoes_;
    QHash<QAction *, QToolButton *> botoes_;
    QToolButton *spbDebug_ = nullptr;
    QAction *acaoDebug_ = nullptr;
    TFrmProgress *progresso_ = nullptr;
    ControladorServico *servico_ = nullptr;
    QPointer<TFormSplash> splash_;
    VigiaPortas *vigiaMenuPorta_ = nullptr;
    QTimer tAtualizaPortas_;
    bool vigiaMenuIniciada_ = false;
    bool atualizaPortasPendente_ = false; // a change seen while a logger command ran
    QString portaPerdida_;                // the port in use whose device went away

    QTimer tSplash_;
    QTimer tFechamentoPendente_;
    QString versao_;
    QString dataCompilacao_;
    bool atualizandoMenus_ = false;
    bool comunicacaoHabilitada_ = false; // the logger commands, as the port left them
    bool fechamentoPendente_ = false;
    bool mostrado_ = false;
};
