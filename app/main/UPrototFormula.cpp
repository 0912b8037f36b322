// The main window's formulas: the formula command, the formula numbers of the logger, the
// formula of the next downloads at start, and new formula charts.

#include "app/main/UProtot.h"

#include "app/formula/CalculoFormula.h"
#include "app/data/Cp1252Qt.h"
#include "app/logger/Datalogger.h"
#include "app/formula/FormulaIni.h"
#include "app/formula/FormulasPrograma.h"
#include "app/data/ui/Mensagem.h"
#include "app/formula/RegrasFormula.h"
#include "app/textos/Textos.h"
#include "app/config/dialogos/UConfiguracaoBase.h"
#include "app/formula/ui/UFormula.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/views/UGrafico.h"

#include <QAction>
#include <QPushButton>

// Ties the formula dialog to the charts, the logger and the downloads. InstalaFormulas sets the
// hooks: one availability check, and a function through which a chart asks for a formula and gets
// back either "unavailable", a choice, or neither. ItemFormulaClick serves the menu, and
// FormulaDoRegistrador opens the same dialog to change the numbers held in the logger, which
// AtualizaFormula writes. NovoGraficoDescarga opens the chart of a finished download, with a
// formula if one applies. The dialogs and the download choice share formulas_, and a formula is
// tested with VerificaAplicacao before this code opens a menu-chosen or download chart with it.
void TFormPrinc::InstalaFormulas()
{
    formulaDisponivel_ = [this](bool avisar) {
        const bool disponivel = ::FormulaDisponivel();
        if (!disponivel && avisar)
            Mensagem(TipoMensagem::Aviso, Texto(T6::NaoFoiPossivelLocalizar), QMessageBox::Ok, this);
        return disponivel;
    };
    // The formula command of a chart shows the dialog through the registry.
    Documentos().DefineFormula([this](QWidget *pai, const RegistroFormula &contexto) {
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
    connect(Acao("ItemFormula"), &QAction::triggered, this, &TFormPrinc::ItemFormulaClick);
}

void TFormPrinc::CarregaFormulas()
{
    // A failed load only warns; the caller gets no result and goes on.
    if (!formulas_->Carrega())
        Mensagem(TipoMensagem::Aviso, Texto(T14::FormulaSemCoeficientes), QMessageBox::Ok, this);
}

// Gives one channel the formula and clears the other, so at most one of the two numbers is
// nonzero: indice 5 with canal 2 stores 0 and 5. If the write to the logger fails, both old
// numbers are put back, so the object in memory does not claim a formula that was not stored.
bool TFormPrinc::AtualizaFormula(int indice, int canal)
{
    TDatalogger &dl = sessao_->Datalogger();
    const uint8_t canal1 = dl.FormulaCanal1, canal2 = dl.FormulaCanal2;
    dl.FormulaCanal1 = canal == 1 ? uint8_t(indice) : 0;
    dl.FormulaCanal2 = canal == 2 ? uint8_t(indice) : 0;
    if (dl.GravaFormulas(dl.EnderecoRegistrador))
        return true;
    dl.FormulaCanal1 = canal1;
    dl.FormulaCanal2 = canal2;
    return false;
}

void TFormPrinc::ItemFormulaClick()
{
    // With no formula set for the next downloads and a chart active, the command goes to that
    // chart's own formula dialog. In the other cases it falls through to the dialog below, which
    // can also set the formula of the downloads.
    if (TFormGrafico *ativo = Documentos().Ativo(); formulas_->IndiceColetas() == 0 && ativo) {
        const RespostaFormula resposta = ativo->FormulaAssociada();
        // The dialog has warned about a missing library: the enabling rules do not warn again.
        if (resposta.Indisponivel)
            avisoFormulaDado_ = true;
        else if (resposta.Escolhido)
            NovoGrafico(ativo->NomeDocumento(), ativo->Coleta(), &*resposta.Escolhido, false);
        AtualizaCruzMouse();
        return;
    }
    TFrmFormula dialogo(this);
    dialogo.GraficoAberto = Documentos().Ativo() != nullptr;
    dialogo.Formulas = formulas_.get();
    if (dialogo.FormulasIndisponiveis()) {
        avisoFormulaDado_ = true;
        UpdateMenuItems();
        return;
    }
    RegistroFormula coletas = formulas_->FormulaColetas();
    coletas.CanaisDisponiveis = 3;
    coletas.IndiceFormula = formulas_->IndiceColetas();
    coletas.Destino = DestinoProximasColetas;
    // Handed to formulas_ before the dialog opens, so cancelling does not undo these settings.
    formulas_->DefineFormulaColetas(coletas);
    dialogo.AjustaParametros(coletas);
    if (!dialogo.Executa())
        return;
    RegistroFormula escolhido = dialogo.Selecionado();
    // Only the current-chart destination goes on to draw something; another destination just
    // becomes the formula of the next downloads.
    if (escolhido.Destino != DestinoGraficoAtual) {
        formulas_->DefineFormulaColetas(escolhido);
        return;
    }
    // Recorded before the early return, so the choice is kept even when no chart is open or index
    // 0 (no formula) was picked. It is recorded again below once the range of readings is known.
    formulas_->DefineFormulaNovoGrafico(escolhido);
    TFormGrafico *grafico = Documentos().Ativo();
    if (!grafico || escolhido.IndiceFormula == 0)
        return;
    const FaixaLeituras faixa = grafico->ObtemFaixaVisivel();
    escolhido.QuantidadeLeituras = faixa.Quantidade();
    escolhido.PrimeiraLeitura = faixa.primeira;
    // An empty visible range has no first reading to index, so the start instant stays 0.
    escolhido.InstanteInicial =
        faixa.Quantidade() > 0 ? grafico->Documento()->Leituras()[size_t(faixa.primeira)].DataHora : 0;
    escolhido.OrigemGrafico = grafico->IndiceVetor();
    formulas_->DefineFormulaNovoGrafico(escolhido);
    if (VerificaAplicacao(grafico->Coleta(), escolhido) != FalhaAplicacao::Nenhuma) {
        Mensagem(TipoMensagem::Aviso, Texto(T7::ErroMontagemGrafico), QMessageBox::Ok, this);
        return;
    }
    NovoGrafico(grafico->NomeDocumento(), grafico->Coleta(), &escolhido, false);
}

void TFormPrinc::FormulaDoRegistrador(QWidget *dialogoConfiguracao)
{
    TDatalogger &dl = sessao_->Datalogger();
    RegistroFormula contexto{};
    // Channel 2 wins when both numbers are set: 3 on channel 1 and 7 on channel 2 open the dialog
    // on formula 7.
    contexto.IndiceFormula = dl.FormulaCanal2 != 0 ? dl.FormulaCanal2 : dl.FormulaCanal1;
    contexto.Canal = 1;
    contexto.Destino = DestinoRegistrador;
    contexto.PrimeiraLeitura = 0;
    contexto.InstanteInicial = 0;
    if (contexto.IndiceFormula != 0)
        LeFormulaIni(contexto.IndiceFormula, contexto);
    // LeFormulaIni receives the whole record and may fill any field, so the destination is set
    // again and the remaining fields are set only after it.
    contexto.Destino = DestinoRegistrador;
    contexto.QuantidadeLeituras = 1;
    // The field has 16 bits: without the limit an interval of 70000 would wrap to 4464 instead of
    // stopping at 65535.
    contexto.IntervaloSegundos = static_cast<uint16_t>(std::min<uint32_t>(dl.Intervalo, 65535));
    // Both channels are offered unless the configuration dialog has a btnFormula button, whose
    // "tag" property then gives the channel mask.
    int canais = 3;
    if (auto *botao =
            dialogoConfiguracao ? dialogoConfiguracao->findChild<QPushButton *>("btnFormula") : nullptr)
        canais = botao->property("tag").toInt();
    contexto.CanaisDisponiveis = uint8_t(canais);

    TFrmFormula dialogo(dialogoConfiguracao ? dialogoConfiguracao : this);
    if (dialogo.FormulasIndisponiveis())
        return;
    // The dialog stores the formula through this callback, which is why the result of Executa is
    // not looked at; false tells it that the logger was not written.
    dialogo.AtualizaFormula = [this](int indice, int canal) { return AtualizaFormula(indice, canal); };
    dialogo.Formulas = formulas_.get();
    dialogo.AjustaParametros(contexto);
    dialogo.Executa();
}

TFormGrafico *TFormPrinc::NovoGraficoDescarga(const COLETA &coleta)
{
    const TDatalogger &dl = sessao_->Datalogger();
    const auto confirma = [this](const RegistroFormula &formula) {
        // The text carries a printf-style mark, which QString::arg would not fill, so the two
        // characters of the first %s are replaced by hand with the formula's name.
        QString texto = Texto(T14::FormulaSeraAplicadaAquisicoes);
        texto.replace(texto.indexOf(QLatin1String("%s")), 2,
                      Cp1252ParaQString(QByteArray::fromStdString(TextoCampo(formula.NomeFormula))));
        return Mensagem(TipoMensagem::Confirmacao, texto, QMessageBox::Yes | QMessageBox::No, this)
               == QMessageBox::Yes;
    };
    const FormulaDescarga escolha = EscolheFormulaDescarga(
        *formulas_, dl.FormulaCanal1, dl.FormulaCanal2, dl.CanaisPresentes(), coleta, confirma,
        [](int indice, RegistroFormula &r) { return LeFormulaIni(indice, r); });
    const QString titulo = Cp1252ParaQString(QByteArray::fromStdString(coleta.Titulo));
    // Zero means there is nothing to tell. A warning does not stop the chart from opening.
    if (escolha.aviso != 0)
        Mensagem(TipoMensagem::Aviso, Texto(14, escolha.aviso), QMessageBox::Ok, this);
    // A formula that cannot work on these readings never keeps the document from opening.
    if (escolha.aplica && VerificaAplicacao(coleta, escolha.registro) == FalhaAplicacao::Nenhuma) {
        formulas_->DefineFormulaNovoGrafico(escolha.registro);
        return NovoGrafico(titulo, coleta, &escolha.registro, false);
    }
    return NovoGrafico(titulo, coleta, false);
}
