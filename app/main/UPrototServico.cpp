// The service commands of the main window: the live monitor, calibration and the diagnostic
// windows.

#include "UProtot.h"

#include "Cp1252Qt.h"
#include "DataHora.h"
#include "Datalogger.h"
#include "Mensagem.h"
#include "Textos.h"
#include "UCalibracao.h"
#include "UComandos.h"
#include "UFramesRecebidos.h"
#include "UMonitor.h"
#include "UParametros.h"
#include "UProgres.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

void TFormPrinc::ItemMonitorarClick()
{
    if (ComandoEmCurso)
        return;
    ComandoEmCurso = true;
    COLETA observada;
    {
        TFrmMonitor monitor(*datalogger_, this);
        if (!monitor.FalhaAbertura)
            monitor.exec();
        if (monitor.ckbGuardar->isChecked() && monitor.Monitor.LeiturasObservadas() > 0)
            observada = monitor.Monitor.ColetaObservada(AgoraEmDias());
    }
    if (observada.Leituras)
        NovoGrafico(Cp1252ParaQString(QByteArray::fromStdString(observada.Titulo)), observada, false);
    AtualizaCruzMouse();
    ComandoEmCurso = false;
}

void TFormPrinc::CriaJanelasDiagnostico()
{
    frmFramesRecebidos_ = new TfrmFramesRecebidos(this);
    frmParametros_ = new TfrmParametros(this);
    frmComandos_ = new TfrmComandos(*datalogger_, *frmParametros_, this);
    frmComandos_->Ocupado = [this] { return ComandoEmCurso; };
    // The link library's frame notifications, as the application's message hook received them.
    connect(datalogger_.get(), &TDatalogger::QuadroRegistrado, this,
            [this](unsigned, const QByteArray &registro) {
                frmFramesRecebidos_->MensagemAplicacao(*datalogger_, registro);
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
    if (ModoDepuracao || GravaQuadros)
        frmFramesRecebidos_->Quadros.Grava(CaminhoArquivoQuadros());
}

void TFormPrinc::actCalibracaoExecute()
{
    // The dialog talks to the logger from its first moment. Like every logger command it does
    // nothing without an open port or while another command runs (its shortcut has no menu item
    // to show it disabled).
    if (EstadoPorta != 0 || ComandoEmCurso)
        return;
    ComandoEmCurso = true;
    {
        TfrmCalibracao calibracao(*datalogger_, ListaEntradas, this);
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
    ComandoEmCurso = false;
}
