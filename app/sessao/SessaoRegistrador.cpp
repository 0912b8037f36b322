/*
 * Owns the logger object and keeps the running command and the port state consistent around it.
 * Port changes go through `MudaEstadoPorta`, with 0 for open and -1 for closed. `CedePorta` and
 * `RetomaPorta` form a pair that gives the port up and takes it back. The name and caption lists
 * run in parallel, matched by index.
 */
#include "app/sessao/SessaoRegistrador.h"

#include "app/logger/Datalogger.h"

#include <QFileInfo>

SessaoRegistrador::SessaoRegistrador(QObject *pai)
    : QObject(pai), datalogger_(std::make_unique<TDatalogger>())
{}

SessaoRegistrador::~SessaoRegistrador()
{
    // A port still open ends its link and lets the link library go with the session.
    datalogger_->FechaComunicacao(true);
}

// Only a caller that got true should call `TerminaComando`, which ends the running command without
// asking whose it is.
bool SessaoRegistrador::IniciaComando(ComandoRegistrador comando)
{
    if (ComandoEmCurso() || comando == ComandoRegistrador::Nenhum)
        return false;
    comando_ = comando;
    emit ComandoMudou(comando_);
    return true;
}

void SessaoRegistrador::TerminaComando()
{
    if (!ComandoEmCurso())
        return;
    comando_ = ComandoRegistrador::Nenhum;
    emit ComandoMudou(comando_);
}

void SessaoRegistrador::MudaEstadoPorta(int estado, const QString &caminho)
{
    // Repeating the same state and path signals nothing. The members are set before the signal, so
    // a slot sees the new state.
    if (estado == estadoPorta_ && caminho == portaAberta_)
        return;
    estadoPorta_ = estado;
    portaAberta_ = caminho;
    emit PortaMudou(estadoPorta_ == 0, portaAberta_);
}

bool SessaoRegistrador::AbrePorta(const QString &caminho)
{
    // The link library must not be stopped under an exchange that is still waiting.
    if (ComandoEmCurso())
        return false;
    // The old port is closed and announced before the new one is tried, so a failed opening leaves
    // no port open.
    if (PortaEstaAberta()) {
        datalogger_->FechaComunicacao(false);
        MudaEstadoPorta(-1, portaAberta_);
    }
    if (caminho.isEmpty() || !datalogger_->AbreComunicacao(caminho)) {
        MudaEstadoPorta(-1, QString());
        return false;
    }
    MudaEstadoPorta(0, caminho);
    return true;
}

void SessaoRegistrador::FechaPorta(bool libera)
{
    // With `libera` the close is passed on even when no port is open. The path is kept, unlike in
    // `EsquecePorta`.
    if (PortaEstaAberta() || libera)
        datalogger_->FechaComunicacao(libera);
    MudaEstadoPorta(-1, portaAberta_);
}

void SessaoRegistrador::EsquecePorta()
{
    if (PortaEstaAberta())
        datalogger_->FechaComunicacao(false);
    portaCedida_.clear();
    MudaEstadoPorta(-1, QString());
}

void SessaoRegistrador::CedePorta()
{
    // A second call before `RetomaPorta`, with the port already closed, forgets the remembered
    // path.
    portaCedida_ = PortaEstaAberta() ? portaAberta_ : QString();
    if (PortaEstaAberta()) {
        datalogger_->FechaComunicacao(false);
        MudaEstadoPorta(-1, portaAberta_);
    }
}

bool SessaoRegistrador::RetomaPorta()
{
    // Copied and cleared first, so a failed reopening is not tried again by the next call. True
    // also covers having nothing to reopen.
    const QString porta = portaCedida_;
    portaCedida_.clear();
    if (porta.isEmpty() || PortaEstaAberta())
        return true;
    if (datalogger_->AbreComunicacao(porta)) {
        MudaEstadoPorta(0, porta);
        return true;
    }
    MudaEstadoPorta(-1, QString());
    return false;
}

void SessaoRegistrador::DefinePortas(const QStringList &nomes, const QStringList &legendas)
{
    nomesPortas_ = nomes;
    legendasPortas_ = legendas;
}

void SessaoRegistrador::AtualizaPortas(const QStringList &nomes, const QStringList &legendas,
                                       const std::function<bool(const QString &)> &existe)
{
    const QStringList antes = nomesPortas_;
    const QStringList legendasAntes = legendasPortas_;
    nomesPortas_ = nomes;
    legendasPortas_ = legendas;
    while (legendasPortas_.size() < nomesPortas_.size())
        legendasPortas_ << QString();
    for (const QString &mantida : {PortaEstaAberta() ? portaAberta_ : QString(), portaCedida_}) {
        if (mantida.isEmpty() || nomesPortas_.contains(mantida)
            || !(existe ? existe(mantida) : QFileInfo::exists(mantida)))
            continue;
        // Before the first port that followed it in the old order and is still listed.
        const qsizetype era = antes.indexOf(mantida);
        // With A, B, C before, A, C now and B open, the search starts after B, finds C at 1 and
        // inserts B there: A, B, C. A port absent from the old list goes to the end, without a
        // caption.
        qsizetype onde = nomesPortas_.size();
        for (qsizetype i = era >= 0 ? era + 1 : antes.size(); i < antes.size(); ++i)
            if (const qsizetype j = nomesPortas_.indexOf(antes.at(i)); j >= 0) {
                onde = j;
                break;
            }
        nomesPortas_.insert(onde, mantida);
        legendasPortas_.insert(onde, era >= 0 ? legendasAntes.value(era) : QString());
    }
}

int SessaoRegistrador::AcrescentaPorta(const QString &caminho, const QString &legenda)
{
    const qsizetype existente = nomesPortas_.indexOf(caminho);
    if (existente >= 0)
        return int(existente);
    // Padding keeps the new caption at the index of its name, even when fewer captions than names
    // were given.
    while (legendasPortas_.size() < nomesPortas_.size())
        legendasPortas_ << QString();
    nomesPortas_ << caminho;
    legendasPortas_ << legenda;
    return int(nomesPortas_.size()) - 1;
}

QString SessaoRegistrador::LegendaPorta(const QString &caminho) const
{
    const qsizetype i = nomesPortas_.indexOf(caminho);
    const QString legenda = i >= 0 ? legendasPortas_.value(i) : QString();
    return legenda.isEmpty() ? caminho : legenda;
}
