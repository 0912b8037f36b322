// The service commands of the main window: the live monitor, calibration and the diagnostic
// windows.

#include "app/main/UProtot.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/logger/Datalogger.h"
#include "app/formula/FormulasPrograma.h"
#include "app/data/ui/Mensagem.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"
#include "app/service/UCalibracao.h"
#include "app/service/UComandos.h"
#include "app/service/UFramesRecebidos.h"
#include "app/service/UMonitor.h"
#include "app/service/UParametros.h"
#include "app/main/UProgres.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

void TFormPrinc::ItemMonitorarClick()
{
    ReservaRegistrador reserva(*sessao_, ComandoRegistrador::Monitor);
    if (!reserva)
        return;
    COLETA observada;
    {
        TFrmMonitor monitor(sessao_->Datalogger(), *formulas_, this);
        if (!monitor.FalhaAbertura)
            monitor.exec();
        if (monitor.ckbGuardar->isChecked() && monitor.Monitor.LeiturasObservadas() > 0)
            observada = monitor.Monitor.ColetaObservada(AgoraEmDias());
    }
    if (observada.Leituras)
        NovoGrafico(Cp1252ParaQString(QByteArray::fromStdString(observada.Titulo)), observada, false);
    AtualizaCruzMouse();
}

void TFormPrinc::CriaJanelasDiagnostico()
{
    frmFramesRecebidos_ = new TfrmFramesRecebidos(this);
    frmParametros_ = new TfrmParametros(this);
    frmComandos_ = new TfrmComandos(sessao_->Datalogger(), *frmParametros_, this);
    frmComandos_->Ocupado = [this] { return sessao_->ComandoEmCurso(); };
    // The link library's frame notifications, as the application's message hook received them.
    connect(&sessao_->Datalogger(), &TDatalogger::QuadroRegistrado, this,
            [this](unsigned, const QByteArray &registro) {
                frmFramesRecebidos_->MensagemAplicacao(sessao_->Datalogger(), registro);
            });
}

void TFormPrinc::spbDebugClick()
{
    for (QWidget *janela : {static_cast<QWidget *>(frmFramesRecebidos_),
                            static_cast<QWidget *>(frmParametros_), static_cast<QWidget *>(frmComandos_)}) {
        janela->show();
        janela->raise();
    }
}

void TFormPrinc::SalvaQuadros()
{
    if (sessao_->ModoDepuracao() || sessao_->GravaQuadros())
        frmFramesRecebidos_->Quadros.Grava(CaminhoArquivoQuadros());
}

void TFormPrinc::actCalibracaoExecute()
{
    // The dialog talks to the logger from its first moment. Like every logger command it does
    // nothing without an open port or while another command runs (its shortcut has no menu item
    // to show it disabled).
    if (!sessao_->PortaEstaAberta())
        return;
    ReservaRegistrador reserva(*sessao_, ComandoRegistrador::Calibracao);
    if (!reserva)
        return;
    {
        TfrmCalibracao calibracao(sessao_->Datalogger(), listaEntradas_, this);
        calibracao.MostraProgresso = [this](const QString &texto, int maximo) {
            progresso_->lblMensagem->setText(texto);
            progresso_->barProgresso->setRange(0, maximo);
            progresso_->show();
        };
        calibracao.AtualizaProgresso = [this](int posicao) {
            progresso_->barProgresso->setValue(std::min(posicao, progresso_->barProgresso->maximum()));
        };
        calibracao.FechaProgresso = [this] { progresso_->close(); };
        if (calibracao.Abre())
            calibracao.exec();
    }
    AtualizaCruzMouse();
}
