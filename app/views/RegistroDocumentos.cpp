/*
 * Pairs each open document with its chart and companion windows, and keeps the chart list in the
 * documents' slot order. Slot changes happen in DocumentosAbertos; its Alterado signal leads to
 * Segue, which rebuilds graficos_ from janelas_ and then announces the change. Registra and Remove
 * therefore update janelas_ before they ask the owner to open or close a document.
 */
#include "app/views/RegistroDocumentos.h"

#include "app/views/JanelaDocumento.h"
#include "app/views/UGrafico.h"

#include <algorithm>

RegistroDocumentos::RegistroDocumentos(QObject *parent) : QObject(parent)
{
    connect(&abertos_, &DocumentosAbertos::Alterado, this, &RegistroDocumentos::Segue);
}

void RegistroDocumentos::Segue()
{
    // A document gone by itself takes its chart's entry with it.
    std::erase_if(janelas_, [this](const Janelas &j) { return abertos_.Indice(j.documento) < 0; });
    // Rebuilt whole, so an index in graficos_ follows the owner's order; a document without an
    // entry in janelas_ adds no chart.
    graficos_.clear();
    for (int i = 0; i < abertos_.Quantidade(); ++i)
        if (const Janelas *j = JanelasDe(abertos_.Documento(i)))
            graficos_.push_back(j->grafico);
    emit Alterado();
}

// The pointer leads into janelas_ and holds only until that vector changes.
const RegistroDocumentos::Janelas *RegistroDocumentos::JanelasDe(const DocumentoColeta *documento) const
{
    const auto it = std::find_if(janelas_.begin(), janelas_.end(),
                                 [documento](const Janelas &j) { return j.documento == documento; });
    return it == janelas_.end() ? nullptr : &*it;
}

TFormGrafico *RegistroDocumentos::Grafico(int indice) const
{
    return indice >= 0 && indice < Quantidade() ? graficos_[size_t(indice)] : nullptr;
}

int RegistroDocumentos::Indice(const TFormGrafico *grafico) const
{
    // A null chart gives −1 as well, which lets Ativa pass an owner without checking it first.
    const auto it = std::find(graficos_.begin(), graficos_.end(), grafico);
    return grafico && it != graficos_.end() ? int(it - graficos_.begin()) : -1;
}

TFormGrafico *RegistroDocumentos::Ativo() const
{
    const Janelas *j = JanelasDe(abertos_.Ativo());
    return j ? j->grafico : nullptr;
}

TFormGrafico *RegistroDocumentos::CriaGrafico(QWidget *pai)
{
    DocumentoColeta *documento = abertos_.Cria();
    // Only the document is created here; the chart has no entry in janelas_ until Registra
    // succeeds.
    auto *grafico = new TFormGrafico(*documento, this, pai);
    // Closing the window closes the document (Remove, by its Fechado); the window gone, the
    // document goes after it, registered or not (a chart that could not be built).
    connect(grafico, &QObject::destroyed, &abertos_, [this, documento] { abertos_.Libera(documento); });
    return grafico;
}

bool RegistroDocumentos::Registra(TFormGrafico *grafico, const CompanheirasDocumento &companheiras)
{
    if (!grafico || Cheio() || Indice(grafico) >= 0)
        return false;
    DocumentoColeta *documento = grafico->Documento();
    // The entry goes in before Abre so that Segue can find the chart when the owner reports the
    // new slot. If Abre refuses, the entry is taken out again.
    janelas_.push_back({grafico, documento, companheiras});
    if (!abertos_.Abre(documento)) {
        janelas_.pop_back();
        return false;
    }
    // A chart leaves when it has closed, or when it is destroyed without closing.
    connect(grafico, &TFormGrafico::Fechado, this, [this, grafico] { Remove(grafico); });
    connect(grafico, &QObject::destroyed, this, [this, grafico] { Remove(grafico); });
    return true;
}

// Compares the address only and takes the document from the entry, never from the chart, which may
// already be in destruction. A second call, as when Fechado is followed by destroyed, finds no
// entry and does nothing.
void RegistroDocumentos::Remove(const TFormGrafico *grafico)
{
    const auto it = std::find_if(janelas_.begin(), janelas_.end(),
                                 [grafico](const Janelas &j) { return j.grafico == grafico; });
    if (it == janelas_.end())
        return;
    // Copied before the erase, which invalidates the iterator.
    const DocumentoColeta *documento = it->documento;
    janelas_.erase(it);
    abertos_.Fecha(documento);
}

CompanheirasDocumento RegistroDocumentos::Companheiras(const TFormGrafico *grafico) const
{
    const auto it = std::find_if(janelas_.begin(), janelas_.end(),
                                 [grafico](const Janelas &j) { return j.grafico == grafico; });
    return it != janelas_.end() ? it->companheiras : CompanheirasDocumento{};
}

void RegistroDocumentos::Ativa(JanelaDocumento *janela)
{
    if (!janela)
        return;
    // Recorded for any window, while the active document changes only when the window's owner
    // chart is registered.
    janelaAtiva_ = janela;
    if (TFormGrafico *dono = janela->GraficoDono(); Indice(dono) >= 0)
        abertos_.Ativa(dono->Documento());
}
