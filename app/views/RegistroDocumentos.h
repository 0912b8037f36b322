#pragma once
// The chart windows of a main window's open documents, a view over the documents' owner
// (DocumentosAbertos, which keeps the slots, their order and the active document): the chart
// window of each slot, the document window (chart, companion or junction) activated last, and
// the windows beside each chart. A chart that closes or is destroyed leaves its slot and the
// later ones move down one.

#include "app/documentos/DocumentosAbertos.h"
#include "app/views/CompanheirasDocumento.h"
#include "formula/RegistroFormula.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class JanelaDocumento;
class QWidget;
class DocumentoColeta;
class TFormGrafico;

constexpr int LimiteGraficos = LimiteDocumentos;

// The formula dialog's answer: the library is missing, or the formula chosen (none when the
// dialog was cancelled or nothing is to be applied).
struct RespostaFormula {
    bool Indisponivel = false;
    std::optional<RegistroFormula> Escolhido;
};
// The formula dialog, shown over `pai` with `contexto` (the chart's readings and channels); the
// main window gives it, so the views need not know the dialog.
using DialogoFormula = std::function<RespostaFormula(QWidget *pai, const RegistroFormula &contexto)>;

class RegistroDocumentos : public QObject {
    Q_OBJECT
public:
    explicit RegistroDocumentos(QObject *parent = nullptr);

    int Quantidade() const { return int(graficos_.size()); }
    bool Cheio() const { return Quantidade() >= LimiteGraficos; }
    // The chart in slot `indice`; null outside 0 … Quantidade() − 1.
    TFormGrafico *Grafico(int indice) const;
    // The slot of `grafico`; −1 for a chart not registered.
    int Indice(const TFormGrafico *grafico) const;
    const std::vector<TFormGrafico *> &Graficos() const { return graficos_; }

    // A chart window (child of `pai`) given a new document of the owner; it takes a slot with
    // Registra once built. The document is freed after the window is destroyed.
    TFormGrafico *CriaGrafico(QWidget *pai = nullptr);

    // Takes the next slot, with the windows beside the chart, and makes the chart the active
    // one. False, with nothing changed, when the registry is full or the chart is registered
    // already.
    bool Registra(TFormGrafico *grafico, const CompanheirasDocumento &companheiras = {});
    // The windows beside a registered chart (none for another).
    CompanheirasDocumento Companheiras(const TFormGrafico *grafico) const;
    // Leaves the registry (nothing for a chart not registered). When it was the active one, the
    // chart in the last slot becomes active.
    void Remove(const TFormGrafico *grafico);

    // The chart of the document activated last (null when none is open).
    TFormGrafico *Ativo() const;

    // The open documents themselves: their slots, the active one, their changes.
    DocumentosAbertos &Abertos() { return abertos_; }
    const DocumentosAbertos &Abertos() const { return abertos_; }
    // The document window activated last, a junction too (null once it is gone).
    JanelaDocumento *JanelaAtiva() const { return janelaAtiva_; }
    // `janela` became the active child window: a registered chart, or the chart it stands beside,
    // becomes the active document.
    void Ativa(JanelaDocumento *janela);

    const DialogoFormula &Formula() const { return dialogoFormula_; }
    void DefineFormula(DialogoFormula dialogo) { dialogoFormula_ = std::move(dialogo); }

signals:
    // A chart took or left a slot.
    void Alterado();

private:
    struct Janelas {
        TFormGrafico *grafico;
        const DocumentoColeta *documento;
        CompanheirasDocumento companheiras;
    };
    const Janelas *JanelasDe(const DocumentoColeta *documento) const;
    // The slots changed: the charts follow the documents' order.
    void Segue();

    DocumentosAbertos abertos_;
    std::vector<Janelas> janelas_;
    // The charts in slot order.
    std::vector<TFormGrafico *> graficos_;
    QPointer<JanelaDocumento> janelaAtiva_;
    DialogoFormula dialogoFormula_;
};
