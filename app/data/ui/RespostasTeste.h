#pragma once
// The answers tests give in place of the program's modal windows and file dialogs. Each one,
// while set, takes the place of showing its window; empty, the window is shown as usual.
// Tests set what they need and call Reinicia in their fixture, which also forgets the
// message boxes recorded and the answers queued for them (Mensagem.h).

#include <QString>

#include <functional>

class QPrintPreviewDialog;
class TFrmFaixaZoom;
class TFrmFormula;
class TfrmEntradaTexto;
class TfrmExportacao;
class TfrmMotivo;
enum class FormatoExportacao;
struct EscolhaExportacao;
struct GradesExportacao;
struct RespostaAbrir;
struct ResultadoExportacao;

struct RespostasTeste {
    // The formula dialog: sets the controls and returns whether OK was pressed.
    std::function<bool(TFrmFormula &)> Formula;
    // The export dialog: handed over instead of being run modally.
    std::function<void(TfrmExportacao &)> Exportacao;
    // Writes the exported files instead of the export writers.
    std::function<ResultadoExportacao(const QString &caminho, FormatoExportacao formato,
                                      const GradesExportacao &grades, const EscolhaExportacao &escolha)>
        Exportador;
    // The print preview: handed over instead of being run modally.
    std::function<void(QPrintPreviewDialog &)> Visualizacao;
    // The open and save file dialogs: the file chosen (empty: cancelled).
    std::function<RespostaAbrir(const QString &titulo)> DialogoAbrir;
    std::function<QString(const QString &titulo, const QString &proposto)> DialogoSalvar;
    // The text mark dialog: sets the text and returns whether OK was pressed.
    std::function<bool(TfrmEntradaTexto &)> EntradaTexto;
    // The zoom range dialog: sets the limits and returns whether OK was pressed.
    std::function<bool(TFrmFaixaZoom &)> FaixaZoom;
    // The reason a change asks for: sets the text and returns whether OK was pressed (OK counts
    // only while the dialog enables it).
    std::function<bool(TfrmMotivo &)> Motivo;
    // The comment box's beep when a line is refused (empty: the computer's beep).
    std::function<void()> Bipe;

    // Every answer empty again, and no message box recorded or queued.
    static void Reinicia();
};

// The one set of answers of the run.
RespostasTeste &Respostas();
