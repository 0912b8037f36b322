#include "app/views/RegistroDocumentos.h"

#include "app/views/JanelaDocumento.h"
#include "app/views/UGrafico.h"

#include <algorithm>

RegistroDocumentos::RegistroDocumentos(QObject *parent) : QObject(parent) {}

TFormGrafico *RegistroDocumentos::Grafico(int indice) const
{
    return indice >= 0 && indice < Quantidade() ? graficos_[size_t(indice)] : nullptr;
}

int RegistroDocumentos::Indice(const TFormGrafico *grafico) const
{
    const auto it = std::find(graficos_.begin(), graficos_.end(), grafico);
    return grafico && it != graficos_.end() ? int(it - graficos_.begin()) : -1;
}

bool RegistroDocumentos::Registra(TFormGrafico *grafico, const CompanheirasDocumento &companheiras)
{
    if (!grafico || Cheio() || Indice(grafico) >= 0)
        return false;
    graficos_.push_back(grafico);
    companheiras_.push_back(companheiras);
    ativo_ = grafico;
    // A chart leaves when it has closed, or when it is destroyed without closing.
    connect(grafico, &TFormGrafico::Fechado, this, [this, grafico] { Remove(grafico); });
    connect(grafico, &QObject::destroyed, this, [this, grafico] { Remove(grafico); });
    emit Alterado();
    return true;
}

void RegistroDocumentos::Remove(const TFormGrafico *grafico)
{
    const int indice = Indice(grafico);
    if (indice < 0)
        return;
    graficos_.erase(graficos_.begin() + indice);
    companheiras_.erase(companheiras_.begin() + indice);
    if (ativo_ == grafico)
        ativo_ = graficos_.empty() ? nullptr : graficos_.back();
    emit Alterado();
}

CompanheirasDocumento RegistroDocumentos::Companheiras(const TFormGrafico *grafico) const
{
    const int indice = Indice(grafico);
    return indice >= 0 ? companheiras_[size_t(indice)] : CompanheirasDocumento{};
}

void RegistroDocumentos::Ativa(JanelaDocumento *janela)
{
    if (!janela)
        return;
    janelaAtiva_ = janela;
    if (TFormGrafico *dono = janela->GraficoDono(); Indice(dono) >= 0)
        ativo_ = dono;
}
