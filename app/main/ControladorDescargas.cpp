/*
 * Runs the commands that talk to the logger (download, stop, configuration) and the formula
 * dialogs. A logger command first takes a `ReservaRegistrador` and gives up without it; download
 * and stop also need a reason before they touch the logger. A download goes through
 * `DescarregaRegistrador` to `NovoGraficoDescarga`, which settles the formula, then to
 * `NovoDocumento` and `Armazena`. The dialogs and the downloads share one `SessaoFormulas`, which
 * is how a formula chosen in the menu reaches the next download.
 */
#include "app/main/ControladorDescargas.h"

#include "app/auditoria/TrilhaAuditoria.h"
#include "app/auditoria/MotivoAlteracao.h"
#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/Sinais.h"
#include "app/config/dialogos/UConfiguracaoBase.h"
#include "app/descarga/Descarga.h"
#include "app/formula/CalculoFormula.h"
#include "app/formula/FormulaIni.h"
#include "app/formula/FormulasPrograma.h"
#include "app/formula/RegrasFormula.h"
#include "app/formula/ui/UFormula.h"
#include "app/logger/Datalogger.h"
#include "app/main/UProgres.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/UGrafico.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ControladorDescargas::ControladorDescargas(SessaoRegistrador &sessao, RegistroDocumentos &documentos,
                                           TFrmProgress &progresso, QWidget *janela)
    : QObject(janela), sessao_(sessao), documentos_(documentos), progresso_(progresso), janela_(janela),
      formulas_(std::make_unique<SessaoFormulas>())
{
    // The bar is polled five times a second from the logger's block count. A timer fires only
    // while events are processed, so the bar moves only as far as the download lets them run.
    tProgressoAquisicao_.setInterval(200);
    connect(&tProgressoAquisicao_, &QTimer::timeout, this,
            [this] { progresso_.barProgresso->setValue(sessao_.Datalogger().BlocosLidos); });

    formulaDisponivel_ = [this](bool avisar) {
        // The `::` picks the free function; the member of the same name would call this lambda
        // again without end.
        const bool disponivel = ::FormulaDisponivel();
        if (!disponivel && avisar)
            Mensagem(TipoMensagem::Aviso, Texto(T6::NaoFoiPossivelLocalizar), QMessageBox::Ok, janela_);
        return disponivel;
    };
    // The formula command of a chart shows the dialog through the registry.
    documentos_.DefineFormula([this](QWidget *pai, const RegistroFormula &contexto) {
        TFrmFormula dialogo(pai);
        dialogo.GraficoAberto = true;
        dialogo.Formulas = formulas_.get();
        RespostaFormula resposta;
        resposta.Indisponivel = dialogo.FormulasIndisponiveis();
        if (resposta.Indisponivel)
            return resposta;
        dialogo.AjustaParametros(contexto);
        if (dialogo.Executa())
            resposta.Escolhido = dialogo.Selecionado();
        return resposta;
    });
}

ControladorDescargas::~ControladorDescargas() = default;

std::optional<bool> ControladorDescargas::FormulaDisponivel()
{
    // The formula test warns when the library is missing; warn once per change of state, not
    // on every activation (the warning itself moves the activation).
    if (!formulaDisponivel_)
        return std::nullopt;
    // The flag holds the last result. Library not found: the first call warns and sets it, the
    // next ones stay silent; once the library is found it is cleared, so a later loss warns again.
    const bool disponivel = formulaDisponivel_(!avisoFormulaDado_);
    avisoFormulaDado_ = !disponivel;
    return disponivel;
}

void ControladorDescargas::ColetarDados()
{
    // Tested before the logger is read, since a full registry could not show the document.
    if (documentos_.Cheio()) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::MemoriaInsuficienteReinicialize), QMessageBox::Ok, janela_);
        return;
    }
    // The reservation lasts until the function returns, so it also covers the messages, the filing
    // and `AposComando`.
    ReservaRegistrador reserva(sessao_, ComandoRegistrador::Descarga);
    if (!reserva)
        return;
    // One reason for the download and the store that follows it; without it the logger is not
    // read (its memory stays as it is).
    const auto motivo = AntesDeAlterar(Texto(T42::ColetarDadosRegistrador));
    if (!motivo)
        return;
    // Override cursors stack, so each way out below restores exactly once, and before its message
    // box.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    EtapasDescarga etapas;
    // Called when the memory read begins, with the number of blocks as the bar's range. Until then
    // neither the progress window nor the timer runs.
    etapas.AoIniciarMemoria = [this](int blocos) {
        progresso_.lblMensagem->setText(Texto(T11::ColetandoAquisicoes));
        progresso_.barProgresso->setRange(0, blocos);
        progresso_.show();
        progresso_.tProgresso.start();
        tProgressoAquisicao_.start();
    };
    COLETA coleta;
    const ResultadoDescarga resultado = DescarregaRegistrador(sessao_.Datalogger(), coleta, etapas);

    // A port pulled out mid-download says so: nothing of the download is kept.
    const QString porta = sessao_.PortaAberta();
    // The port counts as pulled out only when the download failed, a port was open and its device
    // file no longer exists. With the file still there, the message is the ordinary read error.
    const bool desconectada =
        resultado != ResultadoDescarga::Sucesso && !porta.isEmpty() && !QFileInfo::exists(porta);
    // The memory read has not begun at this point, so there is no progress window to close and no
    // timer to stop, unlike in the next case.
    if (resultado == ResultadoDescarga::FalhaConfiguracao) {
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso,
                 desconectada ? Texto(T33::PortaFoiDesconectadaDurante).arg(sessao_.LegendaPorta(porta))
                              : Texto(T14::ErroLeituraParametrosConfiguracao),
                 QMessageBox::Ok, janela_);
        return;
    }
    if (resultado == ResultadoDescarga::FalhaMemoria) {
        progresso_.close();
        tProgressoAquisicao_.stop();
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso,
                 desconectada ? Texto(T33::PortaFoiDesconectadaDurante).arg(sessao_.LegendaPorta(porta))
                              : Texto(T14::ErroLeituraOuInexistencia),
                 QMessageBox::Ok, janela_);
        return;
    }

    // The bar is full once the memory is in, so the window's own timer always closes it.
    progresso_.barProgresso->setValue(progresso_.barProgresso->maximum());
    SinalSucesso();
    // The polling must end here, or its next tick would write the block count over the full bar.
    tProgressoAquisicao_.stop();
    QApplication::restoreOverrideCursor();
    TFormGrafico *grafico = NovoGraficoDescarga(coleta);
    Mensagem(TipoMensagem::Aviso, Texto(T14::ColetaRegistradorTerminouDependendo), QMessageBox::Ok, janela_);
    // The chart is null when the document was refused or could not be built; then there is nothing
    // to file, but the command still ends normally.
    if (grafico)
        Armazena(grafico);
    AposComando();
}

void ControladorDescargas::Parar()
{
    ReservaRegistrador reserva(sessao_, ComandoRegistrador::Parada);
    if (!reserva)
        return;
    // Without the reason the settings may ask for, the logger goes on acquiring.
    const auto motivo = AntesDeAlterar(Texto(T2::PararAquisicoes));
    if (!motivo)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TDatalogger &dl = sessao_.Datalogger();
    // Kept in a local so that both tries below stop the same logger, whatever the reconnection
    // does to the record.
    const uint32_t endereco = dl.EnderecoRegistrador;
    bool encerrou = dl.EncerraAquisicoes(endereco);
    // One more try after a forced reconnection; only a second failure is reported.
    if (!encerrou) {
        dl.ForcaReconexao();
        encerrou = dl.EncerraAquisicoes(endereco);
    }
    if (!encerrou) {
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroEncerramentoAquisicoes), QMessageBox::Ok, janela_);
        return;
    }
    SinalSucesso();
    QApplication::restoreOverrideCursor();
    // The stop exchanges no configuration read: the record names the port rather than a serial
    // the session may hold from another logger.
    AcaoAuditoria parada = AcaoParada(std::nullopt);
    parada.Novo += QStringLiteral(" (%1)").arg(sessao_.PortaAberta());
    // Recorded only after the logger has confirmed the stop, and before the message box, so the
    // entry does not wait for the user to close it.
    AnotaAuditoria(parada);
    Mensagem(TipoMensagem::Informacao, Texto(T14::AquisicoesEncerradas), QMessageBox::Ok, janela_);
    AposComando();
}

void ControladorDescargas::CarregaFormulas()
{
    // A failed load only warns; the program goes on with the same `SessaoFormulas`.
    if (!formulas_->Carrega())
        Mensagem(TipoMensagem::Aviso, Texto(T14::FormulaSemCoeficientes), QMessageBox::Ok, janela_);
}

bool ControladorDescargas::AtualizaFormula(int indice, int canal)
{
    TDatalogger &dl = sessao_.Datalogger();
    // The old pair is kept for the way back: if the write fails, the record returns to it and does
    // not claim a formula the logger did not take.
    const uint8_t canal1 = dl.FormulaCanal1, canal2 = dl.FormulaCanal2;
    // One channel at most carries a formula. Index 5 for channel 2 gives the pair 0 and 5; a
    // channel other than 1 or 2 clears both.
    dl.FormulaCanal1 = canal == 1 ? uint8_t(indice) : 0;
    dl.FormulaCanal2 = canal == 2 ? uint8_t(indice) : 0;
    if (dl.GravaFormulas(dl.EnderecoRegistrador))
        return true;
    dl.FormulaCanal1 = canal1;
    dl.FormulaCanal2 = canal2;
    return false;
}

void ControladorDescargas::Formula()
{
    // With no formula set for the downloads and a chart open, the chart's own dialog is used.
    // Otherwise the dialog below starts from the downloads' formula.
    if (TFormGrafico *ativo = documentos_.Ativo(); formulas_->IndiceColetas() == 0 && ativo) {
        const RespostaFormula resposta = ativo->FormulaAssociada();
        // The dialog has warned about a missing library: the enabling rules do not warn again.
        if (resposta.Indisponivel)
            avisoFormulaDado_ = true;
        else if (resposta.Escolhido)
            NovoDocumento(ativo->NomeDocumento(), ativo->Coleta(), &*resposta.Escolhido);
        AposComando();
        return;
    }
    TFrmFormula dialogo(janela_);
    dialogo.GraficoAberto = documentos_.Ativo() != nullptr;
    dialogo.Formulas = formulas_.get();
    if (dialogo.FormulasIndisponiveis()) {
        avisoFormulaDado_ = true;
        AtualizaMenus();
        return;
    }
    RegistroFormula coletas = formulas_->FormulaColetas();
    coletas.CanaisDisponiveis = 3;
    coletas.IndiceFormula = formulas_->IndiceColetas();
    coletas.Destino = DestinoProximasColetas;
    // Stored before the dialog opens, so these values stay in the session even when the user
    // cancels.
    formulas_->DefineFormulaColetas(coletas);
    dialogo.AjustaParametros(coletas);
    if (!dialogo.Executa())
        return;
    RegistroFormula escolhido = dialogo.Selecionado();
    // A destination other than the current chart only sets the formula for later downloads; no
    // document is made now.
    if (escolhido.Destino != DestinoGraficoAtual) {
        formulas_->DefineFormulaColetas(escolhido);
        return;
    }
    formulas_->DefineFormulaNovoGrafico(escolhido);
    TFormGrafico *grafico = documentos_.Ativo();
    // Index 0 means no formula, so there is nothing to apply to the chart.
    if (!grafico || escolhido.IndiceFormula == 0)
        return;
    // The formula covers what the chart shows now. If the visible range starts at reading 100,
    // `PrimeiraLeitura` is 100 and `InstanteInicial` is the `DataHora` of that reading. An empty
    // range gives 0 and leaves the vector unread, where the index could lie outside it.
    const FaixaLeituras faixa = grafico->ObtemFaixaVisivel();
    escolhido.QuantidadeLeituras = faixa.Quantidade();
    escolhido.PrimeiraLeitura = faixa.primeira;
    escolhido.InstanteInicial =
        faixa.Quantidade() > 0 ? grafico->Documento()->Leituras()[size_t(faixa.primeira)].DataHora : 0;
    escolhido.OrigemGrafico = grafico->IndiceVetor();
    // Stored a second time because the first record did not have the visible range yet.
    formulas_->DefineFormulaNovoGrafico(escolhido);
    if (VerificaAplicacao(grafico->Coleta(), escolhido) != FalhaAplicacao::Nenhuma) {
        Mensagem(TipoMensagem::Aviso, Texto(T7::ErroMontagemGrafico), QMessageBox::Ok, janela_);
        return;
    }
    NovoDocumento(grafico->NomeDocumento(), grafico->Coleta(), &escolhido);
}

void ControladorDescargas::FormulaDoRegistrador(QWidget *dialogoConfiguracao)
{
    TDatalogger &dl = sessao_.Datalogger();
    RegistroFormula contexto{};
    // Channel 2 wins when both have a formula: 3 and 7 give 7. With both at 0 the dialog starts
    // without one and the formula file is not read.
    contexto.IndiceFormula = dl.FormulaCanal2 != 0 ? dl.FormulaCanal2 : dl.FormulaCanal1;
    contexto.Canal = 1;
    contexto.Destino = DestinoRegistrador;
    contexto.PrimeiraLeitura = 0;
    contexto.InstanteInicial = 0;
    if (contexto.IndiceFormula != 0)
        LeFormulaIni(contexto.IndiceFormula, contexto);
    // Set again because `LeFormulaIni` received the whole record and may have replaced it; the
    // number of readings and the interval are filled in after it for the same reason.
    contexto.Destino = DestinoRegistrador;
    contexto.QuantidadeLeituras = 1;
    // Limited before the cast to 16 bits: an interval of 70000 becomes 65535, where a bare cast
    // would wrap it to 4464.
    contexto.IntervaloSegundos = static_cast<uint16_t>(std::min<uint32_t>(dl.Intervalo, 65535));
    int canais = 3;
    // The configuration dialog passes its channels in the "tag" property of its formula button;
    // without the dialog or the button the value stays 3.
    if (auto *botao =
            dialogoConfiguracao ? dialogoConfiguracao->findChild<QPushButton *>("btnFormula") : nullptr)
        canais = botao->property("tag").toInt();
    contexto.CanaisDisponiveis = uint8_t(canais);

    TFrmFormula dialogo(dialogoConfiguracao ? dialogoConfiguracao : janela_);
    if (dialogo.FormulasIndisponiveis())
        return;
    // The dialog writes to the logger through this callback, so the result of `Executa` is not
    // needed here.
    dialogo.AtualizaFormula = [this](int indice, int canal) { return AtualizaFormula(indice, canal); };
    dialogo.Formulas = formulas_.get();
    dialogo.AjustaParametros(contexto);
    dialogo.Executa();
}

TFormGrafico *ControladorDescargas::NovoGraficoDescarga(const COLETA &coleta)
{
    const TDatalogger &dl = sessao_.Datalogger();
    const auto confirma = [this](const RegistroFormula &formula) {
        QString texto = Texto(T14::FormulaSeraAplicadaAquisicoes);
        // The text must contain "%s"; its two characters give way to the formula's name, converted
        // from CP1252.
        texto.replace(texto.indexOf(QLatin1String("%s")), 2,
                      Cp1252ParaQString(QByteArray::fromStdString(TextoCampo(formula.NomeFormula))));
        return Mensagem(TipoMensagem::Confirmacao, texto, QMessageBox::Yes | QMessageBox::No, janela_)
               == QMessageBox::Yes;
    };
    // The choice gets its question and its file reader as functions, so the user is asked only if
    // `EscolheFormulaDescarga` calls `confirma`.
    const FormulaDescarga escolha = EscolheFormulaDescarga(
        *formulas_, dl.FormulaCanal1, dl.FormulaCanal2, dl.CanaisPresentes(), coleta, confirma,
        [](int indice, RegistroFormula &r) { return LeFormulaIni(indice, r); });
    const QString titulo = Cp1252ParaQString(QByteArray::fromStdString(coleta.Titulo));
    // A default `Nome` stands for no warning. A warning does not end the method: the document
    // opens all the same.
    if (escolha.aviso != T14::Nome{})
        Mensagem(TipoMensagem::Aviso, Texto(escolha.aviso), QMessageBox::Ok, janela_);
    // A formula that cannot work on these readings never keeps the document from opening.
    if (escolha.aplica && VerificaAplicacao(coleta, escolha.registro) == FalhaAplicacao::Nenhuma) {
        // Stored only after the check, so a formula that does not fit these readings leaves the
        // session's record for new charts alone.
        formulas_->DefineFormulaNovoGrafico(escolha.registro);
        return NovoDocumento(titulo, coleta, &escolha.registro);
    }
    return NovoDocumento(titulo, coleta, nullptr);
}

void ControladorDescargas::Configurar()
{
    ReservaRegistrador reserva(sessao_, ComandoRegistrador::Configuracao);
    if (!reserva)
        return;
    // The reservation is held while the dialog is open, so `FormulaDoRegistrador`, called from it,
    // writes to the logger without taking one of its own.
    ExecutaConfiguracao(sessao_.Datalogger(), sessao_.ModoDepuracao(), janela_,
                        [this](TFrmConfiguracao &dialogo) {
                            dialogo.AoFormula = [this](QWidget *janela) { FormulaDoRegistrador(janela); };
                        });
    AposComando();
}
