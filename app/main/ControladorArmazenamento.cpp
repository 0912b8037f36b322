#include "app/main/ControladorArmazenamento.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/armazenamento/Armazenamento.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/DocumentoColeta.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/PortasSeriais.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/TextosAdicionais.h"
#include "app/textos/Textos.h"
#include "app/armazenamento/ui/UColetaTodos.h"
#include "app/views/UGrafico.h"
#include "app/armazenamento/ui/UOpcoes.h"
#include "app/armazenamento/VigiaPortas.h"
#include "app/armazenamento/AlertasDescarga.h"
#include "app/auditoria/MotivoAlteracao.h"
#include "app/auditoria/TrilhaAuditoria.h"

#include <QFile>
#include <QFileInfo>

ControladorArmazenamento::ControladorArmazenamento(SessaoRegistrador &sessao, QWidget *janela)
    : QObject(janela), sessao_(sessao), janela_(janela)
{}

void ControladorArmazenamento::Opcoes()
{
    TfrmOpcoes dialogo(janela_);
    dialogo.exec();
}

void ControladorArmazenamento::ArmazenaDescarga(TFormGrafico *grafico)
{
    const ConfiguracaoArmazenamento config = LeConfiguracaoArmazenamento();
    if (!config.ativo)
        return;
    DocumentoColeta *documento = grafico->Documento();
    // Without the reason the settings may ask for, the download stays open, not saved, as when
    // the store fails: closing it asks to save.
    const auto motivo = AntesDeAlterar(Texto(T42::ArmazenarColetaDescarregada));
    if (!motivo) {
        documento->DefineSalvo(false);
        return;
    }
    const COLETA &coleta = documento->Coleta();
    // The document writes itself (marks, formula channel and comment as shown).
    const ResultadoArmazenamento r =
        ArmazenaAposDescarga(coleta, config.pasta, config.modeloNome, config.exportacoes,
                             [documento](const std::string &caminho, std::string *motivo) {
                                 return documento->Grava(caminho, motivo);
                             });
    if (!r.ok) {
        documento->DefineSalvo(false);
        Mensagem(TipoMensagem::Erro,
                 (QStringList{r.erro + QLatin1Char('\n') + Texto(T20::ColetaContinuaAbertaSalve)} + r.sobras)
                     .join('\n'),
                 QMessageBox::Ok, janela_);
        return;
    }
    grafico->DefineNome(QFileInfo(r.arquivo).fileName());
    grafico->ArquivoSalvo(true);
    if (!r.falhasExportacao.isEmpty() || !r.sobras.isEmpty())
        Mensagem(TipoMensagem::Aviso, (r.falhasExportacao + r.sobras).join(QLatin1Char('\n')),
                 QMessageBox::Ok, janela_);
}

void ControladorArmazenamento::ColetarTodos()
{
    QStringList portas, legendas;
    ListaPortasSeriais(portas, legendas);
    // The port this window holds is not free to list, yet it has a logger too.
    const QString aberta = sessao_.PortaEstaAberta() ? sessao_.PortaAberta() : QString();
    if (!aberta.isEmpty() && !portas.contains(aberta)) {
        portas.prepend(aberta);
        legendas.prepend(sessao_.LegendaPorta(aberta));
    }
    if (portas.isEmpty()) {
        Mensagem(TipoMensagem::Aviso, Texto(T20::NenhumaPortaSerialEncontrada), QMessageBox::Ok, janela_);
        return;
    }
    ColetaTodosPortas(portas, legendas);
}

bool ControladorArmazenamento::ColetaTodosPortas(const QStringList &portas, const QStringList &legendas)
{
    // A logger busy with another command refuses before any question.
    if (!coletaTodos_ && sessao_.Comando() != ComandoRegistrador::Nenhum)
        return false;
    // The download processes record with the reason asked here (or the one already given).
    const auto motivo = AntesDeAlterar(Texto(T42::ColetarDadosRegistrador));
    if (!motivo)
        return false;
    if (!coletaTodos_) {
        if (!sessao_.IniciaComando(ComandoRegistrador::ColetaTodos))
            return false;
        // The link library holds one port per process: this window lets its port go while the
        // download processes run, and takes it back after.
        sessao_.CedePorta();
        coletaTodos_ = new TfrmColetaTodos(janela_, programaCli_);
        coletaTodos_->setAttribute(Qt::WA_DeleteOnClose);
        connect(coletaTodos_, &TfrmColetaTodos::DocumentoPronto, this,
                &ControladorArmazenamento::AbreDocumentoColetado);
        // A logger downloaded because it was plugged in is told of as watch tells it.
        connect(coletaTodos_, &TfrmColetaTodos::Resultado, this, [this](const ResultadoRegistrador &r) {
            if (portasAoConectar_.remove(r.porta) && alertas_)
                alertas_->Alerta(r);
        });
        connect(coletaTodos_, &TfrmColetaTodos::Concluida, this, [this] {
            if (!sessao_.RetomaPorta() && PortaPerdida)
                PortaPerdida();
            sessao_.TerminaComando();
            if (ColetaConcluida)
                ColetaConcluida();
        });
        coletaTodos_->show();
    }
    coletaTodos_->Inicia(portas, legendas, MotivoAuditoria());
    coletaTodos_->raise();
    return true;
}

void ControladorArmazenamento::AbreDocumentoColetado(const QString &arquivo, bool armazenado, bool remover)
{
    if (armazenado) {
        if (AbreArquivo)
            AbreArquivo(arquivo);
        return;
    }
    COLETA coleta;
    if (AbreArquivoColeta(QFile::encodeName(arquivo).toStdString(), coleta) != ArquivoLido)
        return;
    if (remover)
        QFile::remove(arquivo);
    if (NovoDocumento)
        NovoDocumento(Cp1252ParaQString(QByteArray::fromStdString(coleta.Titulo)), coleta);
}

void ControladorArmazenamento::ColetaAoConectar(bool ligado)
{
    if (LeConfiguracaoArmazenamento().coletaAoConectar != ligado)
        cfg::EscreveLogico(ArquivoIniPrograma(), cfg::ColetaAoConectar, ligado);
    if (!ligado) {
        delete vigiaPortas_;
        vigiaPortas_ = nullptr;
        delete alertas_;
        alertas_ = nullptr;
        return;
    }
    if (vigiaPortas_)
        return;
    alertas_ = new AlertasDescarga(LeConfiguracaoAlertas(), this);
    connect(alertas_, &AlertasDescarga::FalhaComando, this, [this](const QString &mensagem) {
        if (MostraEstado)
            MostraEstado(mensagem);
    });
    vigiaPortas_ = new VigiaPortas(this);
    if (!vigiaPortas_->Inicia()) {
        delete vigiaPortas_;
        vigiaPortas_ = nullptr;
        return;
    }
    connect(vigiaPortas_, &VigiaPortas::PortaApareceu, this, [this](const QString &porta) {
        QStringList portas, legendas;
        ListaPortasSeriais(portas, legendas);
        const qsizetype i = portas.indexOf(porta);
        portasAoConectar_.insert(porta); // before: a worker that cannot start ends at once
        if (!ColetaTodosPortas({porta}, {i >= 0 ? legendas.at(i) : porta}))
            portasAoConectar_.remove(porta);
    });
}

TfrmColetaTodos *ControladorArmazenamento::ColetaTodos() const
{
    return coletaTodos_;
}
