// The chart window's formula: the formula command on the visible readings, the formula chart
// it makes, and the single result on the top axis.

#include "app/views/UGrafico.h"
#include "app/documentos/HistoricoDocumento.h"

#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/ui/Mensagem.h"
#include "app/auditoria/MotivoAlteracao.h"
#include "app/formula/RegrasFormula.h"
#include "app/textos/Textos.h"

#include <qcustomplot.h>

#include <algorithm>

FaixaLeituras TFormGrafico::ObtemFaixaVisivel() const
{
    const auto [inicio, fim] = faixa_->TempoVisivel();
    return ::ObtemFaixaVisivel(documento_->Leituras(), inicio, fim);
}

RespostaFormula TFormGrafico::FormulaAssociada()
{
    const FaixaLeituras faixa = ObtemFaixaVisivel();
    RegistroFormula &p = parametrosFormula_;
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

    if (!documentos_ || !documentos_->Formula())
        return {true, std::nullopt};
    const RespostaFormula resposta = documentos_->Formula()(this, p);
    if (resposta.Indisponivel || !resposta.Escolhido)
        return {resposta.Indisponivel, std::nullopt};
    p = *resposta.Escolhido;
    if (p.IndiceFormula == 0 || p.Destino != DestinoGraficoAtual)
        return {};
    p.OrigemGrafico = IndiceVetor();
    if (VerificaAplicacao(Coleta(), p) != FalhaAplicacao::Nenhuma) {
        Mensagem(TipoMensagem::Aviso, Texto(T7::ErroMontagemGrafico), QMessageBox::Ok, this);
        return {};
    }
    return {false, p};
}

bool TFormGrafico::AplicaFormula(const COLETA &origem, const RegistroFormula &registro)
{
    const std::optional<FormulaAplicada> aplicada = ::AplicaFormula(origem, registro);
    if (!aplicada)
        return false;
    parametrosFormula_ = aplicada->parametros;
    formulaPropria_ = aplicada->parametros;
    resultadoFormula_ = aplicada->resultado;
    origemFormula_ = aplicada->origem;

    // Pasteurisation units: the source document gets the formula column in its table.
    TFormGrafico *fonte = documentos_ ? documentos_->Grafico(parametrosFormula_.OrigemGrafico) : nullptr;
    // Writing the formula into the source document is a change of it: without the reason asked
    // for, the source stays as it was (the new chart still shows the result).
    if (aplicada->canalFormulaOrigem && fonte)
        if (const auto motivo = AntesDeAlterar(Texto(T42::FormulaAplicadaDocumento)))
            HistoricoDocumento::De(*fonte->Documento())
                .DefineFormula1({aplicada->tagOrigem, aplicada->unidadeOrigem, aplicada->decimaisOrigem,
                                 aplicada->resultado},
                                aplicada->valoresOrigem);
    // The formula now belongs to the new window.
    if (TFormGrafico *ativo = documentos_ ? documentos_->Ativo() : nullptr; ativo && ativo != this)
        ativo->parametrosFormula_.IndiceFormula = 0;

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
