// The logger commands of the main window: download and stop.

#include "app/main/UProtot.h"

#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/Sinais.h"
#include "app/logger/Datalogger.h"
#include "app/descarga/Descarga.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"
#include "app/views/UGrafico.h"
#include "app/main/UProgres.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

// Runs the two logger commands, the download that ends in a new chart and the stop of the
// acquisitions. Both reserve the session first, show the wait cursor while the logger is busy and
// restore it before a message opens. The download hands a callback to DescarregaRegistrador; that
// callback sizes the bar in blocks, opens the progress window and starts the timer behind this
// slot, which copies BlocosLidos to the bar.
void TFormPrinc::tProgressoAquisicaoTimer()
{
    progresso_->barProgresso->setValue(sessao_->Datalogger().BlocosLidos);
}

void TFormPrinc::ItemColetarDadosClick()
{
    // Tested before the port is used, since a full registry would refuse the chart after the whole
    // download.
    if (Documentos().Cheio()) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::MemoriaInsuficienteReinicialize), QMessageBox::Ok, this);
        return;
    }
    ReservaRegistrador reserva(*sessao_, ComandoRegistrador::Descarga);
    if (!reserva)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);

    EtapasDescarga etapas;
    etapas.AoIniciarMemoria = [this](int blocos) {
        progresso_->lblMensagem->setText(Texto(T11::ColetandoAquisicoes));
        progresso_->barProgresso->setRange(0, blocos);
        progresso_->show();
        progresso_->tProgresso.start();
        tProgressoAquisicao_.start();
    };
    COLETA coleta;
    const ResultadoDescarga resultado = DescarregaRegistrador(sessao_->Datalogger(), coleta, etapas);

    // A port pulled out mid-download says so: nothing of the download is kept.
    const QString porta = sessao_->PortaAberta();
    // A success never counts as a disconnection, and neither does a session without an open port;
    // otherwise the port's path having vanished from the file system selects the message.
    const bool desconectada =
        resultado != ResultadoDescarga::Sucesso && !porta.isEmpty() && !QFileInfo::exists(porta);
    if (resultado == ResultadoDescarga::FalhaConfiguracao) {
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso,
                 desconectada ? Texto(T33::PortaFoiDesconectadaDurante).arg(sessao_->LegendaPorta(porta))
                              : Texto(T14::ErroLeituraParametrosConfiguracao),
                 QMessageBox::Ok, this);
        return;
    }
    // Unlike the configuration failure above, this one also has to close the progress window and
    // stop the polling timer.
    if (resultado == ResultadoDescarga::FalhaMemoria) {
        progresso_->close();
        tProgressoAquisicao_.stop();
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso,
                 desconectada ? Texto(T33::PortaFoiDesconectadaDurante).arg(sessao_->LegendaPorta(porta))
                              : Texto(T14::ErroLeituraOuInexistencia),
                 QMessageBox::Ok, this);
        return;
    }

    // The bar is full once the memory is in, so the window's own timer always closes it.
    progresso_->barProgresso->setValue(progresso_->barProgresso->maximum());
    SinalSucesso();
    tProgressoAquisicao_.stop();
    QApplication::restoreOverrideCursor();
    TFormGrafico *grafico = NovoGraficoDescarga(coleta);
    Mensagem(TipoMensagem::Aviso, Texto(T14::ColetaRegistradorTerminouDependendo), QMessageBox::Ok, this);
    // A refused chart comes back null, so there is nothing to file. Filing waits until the user
    // has dismissed the message.
    if (grafico)
        ArmazenaDescarga(grafico);
    AtualizaCruzMouse();
}

void TFormPrinc::ItemPararClick()
{
    ReservaRegistrador reserva(*sessao_, ComandoRegistrador::Parada);
    if (!reserva)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TDatalogger &dl = sessao_->Datalogger();
    // Kept before the first attempt, so the retry after the forced reconnection addresses the same
    // logger. There is one retry; a second failure is reported.
    const uint32_t endereco = dl.EnderecoRegistrador;
    bool encerrou = dl.EncerraAquisicoes(endereco);
    if (!encerrou) {
        dl.ForcaReconexao();
        encerrou = dl.EncerraAquisicoes(endereco);
    }
    if (!encerrou) {
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroEncerramentoAquisicoes), QMessageBox::Ok, this);
        return;
    }
    SinalSucesso();
    QApplication::restoreOverrideCursor();
    Mensagem(TipoMensagem::Informacao, Texto(T14::AquisicoesEncerradas), QMessageBox::Ok, this);
    AtualizaCruzMouse();
}
