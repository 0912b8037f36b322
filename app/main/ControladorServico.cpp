/*
 * Runs the service dialogs and diagnostic windows over one logger session. The monitor and
 * calibration each take a reservation first and give up if it is refused. Their dialog lives in an
 * inner block, so it is destroyed before AposComando runs. The diagnostic windows are built once
 * by the constructor, which also connects the logger's frame signal to the frames window.
 */
#include "app/main/ControladorServico.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/logger/Datalogger.h"
#include "app/formula/FormulasPrograma.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/service/Quadros.h"
#include "app/service/UCalibracao.h"
#include "app/service/UComandos.h"
#include "app/service/UFramesRecebidos.h"
#include "app/service/UMonitor.h"
#include "app/service/UParametros.h"
#include "app/views/base/InformacaoColeta.h"
#include "app/main/UProgres.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

ControladorServico::ControladorServico(SessaoRegistrador &sessao, const SessaoFormulas &formulas,
                                       TFrmProgress &progresso, QWidget *janela)
    : QObject(janela), sessao_(sessao), formulas_(formulas), progresso_(progresso), janela_(janela)
{
    // The bound must stay equal to the size of listaEntradas_, which calibration receives whole.
    for (int modelo = 0; modelo < 17; ++modelo)
        listaEntradas_[modelo] = ListaEntradasModelo(modelo);
    frmFramesRecebidos_ = new TfrmFramesRecebidos(janela_);
    frmParametros_ = new TfrmParametros(janela_);
    // Needs frmParametros_ already built, since it is dereferenced here.
    frmComandos_ = new TfrmComandos(sessao_.Datalogger(), *frmParametros_, janela_);
    // Asks the session at each call, so the window sees the current state and not the one at
    // construction.
    frmComandos_->Ocupado = [this] { return sessao_.ComandoEmCurso(); };
    // The link library's frame notifications, as the application's message hook received them.
    connect(&sessao_.Datalogger(), &TDatalogger::QuadroRegistrado, this,
            [this](unsigned, const QByteArray &registro) {
                frmFramesRecebidos_->MensagemAplicacao(sessao_.Datalogger(), registro);
            });
}

void ControladorServico::Monitorar()
{
    ReservaRegistrador reserva(sessao_, ComandoRegistrador::Monitor);
    if (!reserva)
        return;
    // Declared outside the block because the observation must outlive the dialog it is taken from.
    COLETA observada;
    {
        TFrmMonitor monitor(sessao_.Datalogger(), formulas_, janela_);
        if (!monitor.FalhaAbertura)
            monitor.exec();
        // Also reached when opening failed and exec was skipped; a ticked box with no readings
        // leaves observada untouched.
        if (monitor.ckbGuardar->isChecked() && monitor.Monitor.LeiturasObservadas() > 0)
            observada = monitor.Monitor.ColetaObservada(AgoraEmDias());
    }
    if (observada.Leituras && NovoDocumento)
        NovoDocumento(Cp1252ParaQString(QByteArray::fromStdString(observada.Titulo)), observada);
    // Runs with or without a kept observation, while reserva is still in scope.
    if (AposComando)
        AposComando();
}

void ControladorServico::MostraDiagnostico()
{
    for (QWidget *janela : {static_cast<QWidget *>(frmFramesRecebidos_),
                            static_cast<QWidget *>(frmParametros_), static_cast<QWidget *>(frmComandos_)}) {
        janela->show();
        janela->raise();
    }
}

void ControladorServico::DefineRegistroQuadros(bool registra)
{
    frmFramesRecebidos_->RegistraQuadros = registra;
}

void ControladorServico::SalvaQuadros()
{
    if (sessao_.ModoDepuracao() || sessao_.GravaQuadros())
        frmFramesRecebidos_->Quadros.Grava(CaminhoArquivoQuadros());
}

void ControladorServico::Calibrar()
{
    // The dialog talks to the logger from its first moment. Like every logger command it does
    // nothing without an open port or while another command runs (its shortcut has no menu item
    // to show it disabled).
    if (!sessao_.PortaEstaAberta())
        return;
    ReservaRegistrador reserva(sessao_, ComandoRegistrador::Calibracao);
    if (!reserva)
        return;
    {
        TfrmCalibracao calibracao(sessao_.Datalogger(), listaEntradas_, janela_);
        // The three callbacks are set before Abre, so they are in place for whatever the dialog
        // does while opening.
        calibracao.MostraProgresso = [this](const QString &texto, int maximo) {
            progresso_.lblMensagem->setText(texto);
            progresso_.barProgresso->setRange(0, maximo);
            progresso_.show();
        };
        calibracao.AtualizaProgresso = [this](int posicao) {
            // QProgressBar ignores a value above its maximum, so with a maximum of 10 a position
            // of 12 is shown as 10.
            progresso_.barProgresso->setValue(std::min(posicao, progresso_.barProgresso->maximum()));
        };
        calibracao.FechaProgresso = [this] { progresso_.close(); };
        if (calibracao.Abre())
            calibracao.exec();
    }
    if (AposComando)
        AposComando();
}
