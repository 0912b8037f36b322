#pragma once
// The document and file commands of the main window: a chart window for each document a
// download, a formula or a file makes (the registry's owner gives it its document), opening
// files (the dialog, files dropped on the window, the command line), the junction of the open
// charts and junction files, and the commands that go to the active document (save, copy, the
// chart, table and information views, the zoom steps and the zoom range). The main window wires
// it to its actions.

#include <QObject>
#include <QStringList>

#include <functional>

class JanelaDocumento;
class OrganizacaoJanelas;
class QMdiArea;
class QWidget;
class RegistroDocumentos;
class SessaoRegistrador;
class TFormGrafico;
class TFormJuncao;
struct COLETA;
struct Juncao;
struct RegistroFormula;

class ControladorArquivos : public QObject {
    Q_OBJECT
public:
    // `janela`: the parent of the dialogs and messages; `area`: where the windows go;
    // `sessao`: the logger whose record reads files before 2.05.
    ControladorArquivos(RegistroDocumentos &documentos, QMdiArea &area, OrganizacaoJanelas &organizacao,
                        SessaoRegistrador &sessao, QWidget *janela);

    // A window came or went: the enabling rules follow.
    std::function<void()> AtualizaMenus;

    // A chart window for a new document, active in the workspace; `salvo`: read from its file.
    // Null, after the message, when the registry is full or the chart cannot be built.
    TFormGrafico *NovoGrafico(const QString &nome, const COLETA &coleta, bool salvo);
    // A document made with a formula applied (none when `formula` is null).
    TFormGrafico *NovoGrafico(const QString &nome, const COLETA &coleta, const RegistroFormula *formula,
                              bool salvo);
    void AbrirGrafico(const QString &caminho);
    void AbrirJuncao(const QString &caminho);
    // Files dropped on the main window (or named on its command line): acquisitions and
    // junctions; anything else is left alone.
    void AbreArquivosSoltos(const QStringList &caminhos);
    // A junction window for `juncao`; `doArquivo`: read from a file (saved).
    TFormJuncao *NovaJuncao(const Juncao &juncao, bool doArquivo);
    // At least two child windows, two of them charts: a junction can be made.
    bool VerificaGraficosAbertos() const;

    // The commands of the File and View menus.
    void Abrir();
    void Salvar();
    void Copiar();
    void MostraGrafico();
    void JuntaGraficos();
    void MostraDados();
    void MostraInformacoes();
    void ZoomMais();
    void ZoomMenos();
    void Zoom100();
    void FaixaZoom();

    // The window the document commands go to: the active document window, else the chart of
    // the document activated last.
    JanelaDocumento *DocumentoAlvo() const;

    // Files dragged onto `janela` are accepted and opened as AbreArquivosSoltos does.
    void RecebeArquivosSoltos(QWidget &janela);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Atualiza();

    RegistroDocumentos &documentos_;
    QMdiArea &area_;
    OrganizacaoJanelas &organizacao_;
    SessaoRegistrador &sessao_;
    QWidget *janela_;
};
