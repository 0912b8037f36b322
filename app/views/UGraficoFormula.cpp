// The chart window's formula: the formula command on the visible readings, the formula chart
// it makes, and the single result on the top axis.

#include "UGrafico.h"

#include "Auxiliares.h"
#include "Cp1252Qt.h"
#include "Mensagem.h"
#include "RegrasFormula.h"
#include "Textos.h"
#include "UDados.h"
#include "UFormula.h"

#include <qcustomplot.h>

#include <algorithm>

std::function<TFormGrafico *(const QString &, const COLETA &, const RegistroFormula &)> NovoGraficoFormula;

FaixaLeituras TFormGrafico::ObtemFaixaVisivel() const
{
    const QCPRange x = TheChart->xAxis->range();
    return ::ObtemFaixaVisivel(documento_->Leituras(), x.lower, x.upper);
}

bool TFormGrafico::FormulaAssociada(SessaoFormulas *formulas)
{
    const FaixaLeituras faixa = ObtemFaixaVisivel();
    RegistroFormula &p = ParametrosFormula;
    // Only the channels the document holds: a formula on a missing channel would chart zeros.
    p.CanaisDisponiveis = Coleta().CanaisAtivos;
    p.QuantidadeLeituras = faixa.Quantidade();
    p.PrimeiraLeitura = faixa.primeira;
    p.InstanteInicial = faixa.Quantidade() > 0 ? documento_->Leituras()[size_t(faixa.primeira)].DataHora : 0;
    p.Decimais1 = Coleta().DecimaisCanal1;
    p.Decimais2 = Coleta().DecimaisCanal2;
    p.IntervaloSegundos = static_cast<uint16_t>(std::clamp(Arredonda(Coleta().Intervalo), 0, 65535));
    p.IndiceFormula = 0;
    p.Destino = DestinoGraficoAtual;
    if (p.Canal != 1 && p.Canal != 2)
        p.Canal = 1;

    TFrmFormula dialogo(this);
    dialogo.GraficoAberto = true;
    dialogo.Formulas = formulas;
    if (dialogo.FormulasIndisponiveis())
        return false;
    dialogo.AjustaParametros(p);
    if (!dialogo.Executa())
        return true;
    p = dialogo.Selecionado();
    if (p.IndiceFormula == 0 || p.Destino != DestinoGraficoAtual)
        return true;
    p.OrigemGrafico = IndiceVetor();
    if (VerificaAplicacao(Coleta(), p) != FalhaAplicacao::Nenhuma) {
        Mensagem(TipoMensagem::Aviso, Texto(7, 9), QMessageBox::Ok, this);
        return true;
    }
    if (NovoGraficoFormula)
        NovoGraficoFormula(NomeDocumento(), Coleta(), p);
    return true;
}

bool TFormGrafico::AplicaFormula(const COLETA &origem, const RegistroFormula &registro)
{
    const std::optional<FormulaAplicada> aplicada = ::AplicaFormula(origem, registro);
    if (!aplicada)
        return false;
    ParametrosFormula = aplicada->parametros;
    formulaPropria_ = aplicada->parametros;
    resultadoFormula_ = aplicada->resultado;
    origemFormula_ = aplicada->origem;

    // Pasteurisation units: the source document gets the formula column in its table.
    const int slot = ParametrosFormula.OrigemGrafico;
    if (aplicada->canalFormulaOrigem && slot >= 0 && slot < TopoVetorGrafico && VetorGrafico[slot])
        VetorGrafico[slot]->Documento()->DefineFormula1(
            {aplicada->tagOrigem, aplicada->unidadeOrigem, aplicada->decimaisOrigem, aplicada->resultado},
            aplicada->valoresOrigem);
    // The formula now belongs to the new window.
    if (GraficoAtivo && GraficoAtivo != this)
        GraficoAtivo->ParametrosFormula.IndiceFormula = 0;

    InicializaGrafico(aplicada->coleta);
    return !ErroMontagem();
}

QString TFormGrafico::LegendaEixoSuperior() const
{
    return TheChart->xAxis2->visible() ? TheChart->xAxis2->label() : QString();
}

void TFormGrafico::MostraResultadoFormula()
{
    // Only a chart made by a formula holds one; the formula dialog's last choice on any chart
    // (another target, a refused formula) is no result of this chart.
    if (!formulaPropria_ || !FormulaTemResultado(formulaPropria_->IndiceFormula))
        return;
    TheChart->xAxis2->setVisible(true);
    TheChart->xAxis2->setTickLabels(false);
    TheChart->xAxis2->setLabel(
        Cp1252ParaQString(QByteArray::fromStdString(LegendaResultado(*formulaPropria_, resultadoFormula_))));
}

void TFormGrafico::ApresentaCalculo()
{
    // Only the volumes are recomputed over the visible readings; another formula keeps what its
    // chart showed, and a document without a formula keeps its file's result.
    if (!formulaPropria_ || !ResultadoRecalculado(formulaPropria_->IndiceFormula))
        return;
    const QCPRange x = TheChart->xAxis->range();
    resultadoFormula_ = ResultadoVisivel(*formulaPropria_, origemFormula_, x.lower, x.upper);
    MostraResultadoFormula();
}
