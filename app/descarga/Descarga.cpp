/*
 * Downloads a logger into a COLETA record in stages that build on each other.
 * DescarregaRegistrador has the TDatalogger read its settings, clock and count, copies the
 * settings with PreencheColeta, then reads the memory and calls MontaLeituras. That walks the
 * samples into readings and hands the raw extremes to DefineExtremosAlarmes. The record must be
 * filled before the walk, because the conversion and the choice of channels work from it.
 */
#include "app/descarga/Descarga.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/Auxiliares.h"
#include "app/data/CanalColeta.h"
#include "app/logger/CanalConfiguracao.h"
#include "app/config/ConversaoColeta.h"
#include "app/data/DataHora.h"
#include "app/logger/Datalogger.h"
#include "app/data/PercorreMemoria.h"
#include "app/logger/perfis/Perfil.h"

#include <cmath>
#include <optional>

void PreencheColeta(const TDatalogger &r, COLETA &c)
{
    // Starting from a fresh record matters because several fields below are set only in some
    // modes; without it they would keep values from an earlier download.
    c = COLETA();
    c.Modelo = r.Modelo;
    c.NumeroSerie = int32_t(r.NumeroSerie);
    c.VersaoFirmware = r.VersaoFirmware;
    c.Reservado = 1;
    c.VersaoArquivo = 0;
    c.Titulo = TrimDelphi(r.Titulo);
    c.Comentario = ComentarioPadrao;
    c.Intervalo = r.Intervalo;
    c.NumeroCanaisFormula = 0;
    DefineCanais(c, r);
    for (int canal = 1; canal <= 2; ++canal) {
        const auto origem = CanalConfiguracao(r, canal);
        const auto destino = CanalColeta(c, canal);
        destino.Tag = TrimDelphi(origem.Tag);
        destino.Unidade = TrimDelphi(origem.Unidade);
        destino.UnidadeTemperatura = origem.UnidadeTemperatura;
        // The logger holds the offset as a whole number plus a count of decimals: 25 with 1
        // decimal becomes 2.5. The cast to int keeps the negated exponent signed.
        destino.OffsetIndicacao = origem.OffsetIndicacao * std::pow(10.0, -int(origem.DecimaisOffset));
        destino.DecimaisOffset = origem.DecimaisOffset;
        destino.ModoAquisicao = origem.ModoAquisicao;
        // The pulse factor adds decimal places to the channel's own: 1 decimal with a factor of 2
        // shows 3.
        destino.Decimais = uint8_t(origem.Decimais + r.FatorPulso);
    }
    // Pulse models keep the scale factor in this word, with the channel's own decimals.
    c.FatorEscala = r.EscalaSuperior1 * std::pow(10.0, -int(r.DecimaisCanal1));
    c.FatorMedidor = FatorMedidorRegistro(r);
    c.ModoInicio = r.ModoInicio;
    if (c.ModoInicio == 8)
        c.DataInicio = TDatalogger::SegundosParaDataHora(r.InicioAquisicoes);
    c.ModoFim = r.ModoFim;
    // FimAquisicoes is one word read two ways: in mode 8 as seconds to turn into a date, in mode 4
    // as a number of acquisitions. Other modes leave both destination fields as the cleared record
    // had them.
    if (c.ModoFim == 8)
        c.DataFim = TDatalogger::SegundosParaDataHora(r.FimAquisicoes);
    else if (c.ModoFim == 4)
        c.AquisicoesFim = int32_t(r.FimAquisicoes);
}

void MontaLeituras(const TDatalogger &r, COLETA &c)
{
    MemoriaDescarregada memoria;
    // Each sample takes two bytes, so 1001 bytes read give 500 whole samples and the odd byte is
    // dropped. The smaller of the two sizes keeps the span inside the vector even if the byte
    // count exceeds it.
    const size_t lidas = std::min<size_t>(r.Amostras.size(), size_t(r.BytesLidos / 2));
    // The span only views the logger's buffer, so r must not read memory again or go away during
    // the walk.
    memoria.Amostras = std::span<const uint16_t>(r.Amostras.data(), lidas);
    memoria.PosicoesGravadas = r.PosicoesGravadas;
    memoria.PosicoesAposFim = r.PosicoesAposFim;
    memoria.MemoriaCircularCompleta = r.MemoriaCircularCompleta;
    memoria.InicioAquisicoes = r.InicioAquisicoes;
    memoria.TamanhoMemoria = r.TamanhoMemoria;
    memoria.PosicoesPorAquisicao = r.PosicoesPorAquisicao;
    memoria.NumeroCanaisRegistrador = r.NumeroCanais;

    // The same converter serves the readings and, later, the extremes and alarm limits, so all
    // follow one rule. It holds r by reference and must not outlive this call.
    const ConversorContagem converte = [&r](const ContagensLeitura &contagens, const COLETA &coleta) {
        return ConverteLeitura(contagens, coleta, r);
    };
    const ResultadoPercurso percurso = PercorreMemoria(memoria, c, converte);

    AlarmesRegistrador alarmes;
    // The limits are passed on as raw counts; DefineExtremosAlarmes converts them.
    for (int canal = 1; canal <= 2; ++canal) {
        const auto origem = CanalConfiguracao(r, canal);
        const auto destino = AlarmesDoCanal(alarmes, canal);
        destino.Inferior = origem.AlarmeInferior;
        destino.Superior = origem.AlarmeSuperior;
        destino.LimiteInferior = origem.LimiteInferior;
        destino.LimiteSuperior = origem.LimiteSuperior;
    }
    DefineExtremosAlarmes(c, percurso, alarmes, converte);
    // Converted unrounded (humidity takes the unrounded temperature), then kept as the file
    // keeps them: the document shows and exports the values its file holds.
    ValoresComoGravados(c);
}

int BlocosDescarga(const TDatalogger &r)
{
    // With 1000 positions the result is 2000 / 500 + 1 = 5. The extra one covers a partly filled
    // last block and keeps the maximum at 1 when nothing is stored.
    const uint32_t posicoes = r.MemoriaCheia ? r.TamanhoMemoria : r.PosicoesGravadas;
    return int(posicoes * 2 / 500 + 1);
}

ResultadoDescarga DescarregaRegistrador(TDatalogger &r, COLETA &coleta, const EtapasDescarga &etapas)
{
    const uint32_t endereco = r.EnderecoRegistrador;
    // Only the configuration gets a second attempt, after a forced reconnection; a failed clock or
    // count read ends the download at once.
    if (!r.LeConfiguracao(endereco)) {
        r.ForcaReconexao();
        if (!r.LeConfiguracao(endereco))
            return ResultadoDescarga::FalhaConfiguracao;
    }
    if (!r.LeRelogio(endereco) || !r.LeNumeroAquisicoes(endereco))
        return ResultadoDescarga::FalhaConfiguracao;

    // Reached only when all three reads succeeded, so an earlier failure leaves the caller's
    // record untouched. A later memory failure leaves it with the settings already filled in.
    PreencheColeta(r, coleta);
    if (etapas.AoIniciarMemoria)
        etapas.AoIniciarMemoria(BlocosDescarga(r));
    // Taken before the memory read, so the length of the transfer does not shift the recorded
    // moment.
    coleta.MomentoColeta = etapas.Agora ? etapas.Agora() : AgoraEmDias();
    if (!r.ColetaMemoria(endereco))
        return ResultadoDescarga::FalhaMemoria;
    MontaLeituras(r, coleta);
    return ResultadoDescarga::Sucesso;
}

void DefineExtremosAlarmes(COLETA &coleta, const ResultadoPercurso &r, const AlarmesRegistrador &alarmes,
                           const ConversorContagem &converte)
{
    const uint8_t canais = coleta.CanaisAtivos;
    const Perfil *perfil = PerfilDoCodigo(coleta.Modelo);
    // A model code with no profile gives a null pointer and counts as having channel 2 alarms.
    const bool semAlarme2 = perfil && !perfil->alarmeCanal2;
    // Channel 2's counts are converted paired with the channel 1 count converted last (its
    // upper limit when set, else its lower limit when set, else its maximum): humidity is
    // compensated with that temperature.
    std::optional<uint16_t> ultima1;
    for (int canal = 1; canal <= 2; ++canal) {
        // The value 1 or 2 selects that channel alone and 3 selects both; anything else skips
        // both.
        if (canais != canal && canais != 3)
            continue;
        // Each channel 1 call also updates ultima1, so the order of the calls below decides which
        // temperature channel 2 gets. With a maximum of 300, a lower limit of 150 set and no upper
        // alarm, channel 2 is paired with 150. If channel 2 is active alone, ultima1 stays empty.
        auto valor = [&](uint16_t contagem) {
            if (canal == 1) {
                ultima1 = contagem;
                return converte({contagem, std::nullopt}, coleta).Canal1;
            }
            return converte({ultima1, contagem}, coleta).Canal2;
        };
        const auto destino = CanalColeta(coleta, canal);
        destino.Minimo = valor(canal == 2 ? r.MinimoBruto2 : r.MinimoBruto1);
        destino.Maximo = valor(canal == 2 ? r.MaximoBruto2 : r.MaximoBruto1);
        const auto origem = AlarmesDoCanal(alarmes, canal);
        const bool semAlarme = canal == 2 && semAlarme2;
        destino.AlarmeInferior = semAlarme ? 0 : origem.Inferior;
        // With the alarm off, the limit is not converted: its value field stays as it was and, on
        // channel 1, ultima1 does not change.
        if (destino.AlarmeInferior)
            destino.ValorAlarmeInferior = valor(origem.LimiteInferior);
        destino.AlarmeSuperior = semAlarme ? 0 : origem.Superior;
        if (destino.AlarmeSuperior)
            destino.ValorAlarmeSuperior = valor(origem.LimiteSuperior);
    }
}
