#pragma once
// The main window: a multiple-document frame with the menus, the tool bar, the workspace, the
// enabling rules of every command and the wiring; the commands of each area (documents and
// files, ports, downloads, storage, service, print, language, archive and study) live in a
// controller of their own (app/main/Controlador*.h) that it creates and wires to its actions.
// It owns the logger session (the port, the one TDatalogger and the busy flag) for the whole run.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;
class RegistroDocumentos;
class TFrmProgress;
class TFormSplash;
class OrganizacaoJanelas;
class SessaoRegistrador;
class ControladorArmazenamento;
class ControladorArquivoDados;
class ControladorAssinaturas;
class ControladorArquivos;
class ControladorDescargas;
class ControladorIdioma;
class ControladorImpressao;
class ControladorPortas;
class ControladorServico;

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

    // The enabling rules of every command, as the session, the port and the windows are.
    void UpdateMenuItems();

    // The registry of the open documents (their slots, the active one, their chart windows).
    RegistroDocumentos &Documentos() const { return *documentos_; }
    // The document and file commands: new charts, opening files and junctions, save, copy,
    // the views and the zoom of the active document.
    ControladorArquivos &Arquivos() const { return *arquivos_; }
    // The port menu, the port in use and the ports that come and go.
    ControladorPortas &Portas() const { return *portas_; }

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
    void showEvent(QShowEvent *event) override;

private:
    void AtualizaCruzMouse();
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
    void CriaControladores();
    void HabilitaComando(const char *nome, bool habilita);
    void MarcaOrganizacao(QAction *marcada);
    void InstalaArmazenamento();
    void CriaDesfazer();

    SessaoRegistrador *sessao_ = nullptr;
    OrganizacaoJanelas *organizacao_ = nullptr;
    RegistroDocumentos *documentos_ = nullptr;
    ControladorArquivos *arquivos_ = nullptr;
    ControladorPortas *portas_ = nullptr;
    ControladorDescargas *descargas_ = nullptr;
    ControladorImpressao *impressao_ = nullptr;
    ControladorArmazenamento *armazenamento_ = nullptr;
    ControladorServico *servico_ = nullptr;
    ControladorIdioma *idioma_ = nullptr;
    ControladorArquivoDados *arquivoDados_ = nullptr;
    ControladorAssinaturas *assinaturas_ = nullptr;
    QMdiArea *mdi_ = nullptr;
    QMenu *menuJanela_ = nullptr;
    QHash<QString, QAction *> acoes_;
    QHash<QAction *, QToolButton *> botoes_;
    QToolButton *spbDebug_ = nullptr;
    QAction *acaoDebug_ = nullptr;
    TFrmProgress *progresso_ = nullptr;
    QPointer<TFormSplash> splash_;

    QTimer tSplash_;
    QTimer tFechamentoPendente_;
    QString versao_;
    QString dataCompilacao_;
    bool atualizandoMenus_ = false;
    bool mostrado_ = false;
};
