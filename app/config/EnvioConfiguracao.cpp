/*
 * Reads a logger's configuration and carries an edited one back to it. The write passes the edit
 * through AplicaEdicao into the logger object's own record, and each step on the device is tried
 * only when the one before it succeeded. The field texts are taken before that record is
 * overwritten, so the action announced at the end can pair old values with new ones.
 */
#include "app/config/EnvioConfiguracao.h"

#include "app/config/CamposEdicao.h"
#include "app/data/AnuncioAcoes.h"
#include "app/logger/Datalogger.h"
#include "app/textos/Textos.h"

#include <QDateTime>

bool LeConfiguracaoRegistrador(TDatalogger &dl)
{
    const uint32_t end = dl.EnderecoRegistrador;
    bool lido = dl.LeIdentificacao(end);
    if (!lido) {
        dl.ForcaReconexao();
        lido = dl.LeIdentificacao(end);
    }
    if (!lido)
        return false;
    if (dl.LeConfiguracao(end))
        return true;
    dl.ForcaReconexao();
    return dl.LeConfiguracao(end);
}

int64_t InstanteAgora()
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Local date and time with no UTC conversion, milliseconds dropped: 2000-01-01 00:00:10 gives
    // 36526 * 86400 + 10.
    return QDate(1899, 12, 30).daysTo(agora.date()) * SegundosPorDia
           + agora.time().msecsSinceStartOfDay() / 1000;
}

QString MensagemEnvio(EtapaEnvio etapa)
{
    switch (etapa) {
    case EtapaEnvio::Concluido:
        return Texto(T14::ConfiguracaoRealizadaSucesso);
    case EtapaEnvio::Parada:
        return Texto(T14::ErroEncerramentoAquisicoes);
    case EtapaEnvio::Escrita:
        return Texto(T14::ErroEscritaParametrosConfiguracao);
    case EtapaEnvio::Relogio:
        return Texto(T14::ErroProgramacaoHorarioRegistrador);
    case EtapaEnvio::Ativacao:
        return Texto(T14::ErroEnvioComando);
    }
    return {};
}

namespace {

std::vector<std::pair<QString, QString>> TextosCampos(const EdicaoConfiguracao &e)
{
    std::vector<std::pair<QString, QString>> campos;
    for (const auto &[nome, valor] : CamposEdicao(e))
        campos.emplace_back(nome, valor.typeId() == QMetaType::Bool
                                      ? QString::fromLatin1(valor.toBool() ? "true" : "false")
                                      : valor.toString());
    return campos;
}

} // namespace

EtapaEnvio EnviaConfiguracao(TDatalogger &dl, const EdicaoConfiguracao &e,
                             const std::function<int64_t()> &agora)
{
    const uint32_t end = dl.EnderecoRegistrador;
    // The record as the logger held it, in the dialog's fields, for the audit trail.
    const CamposConfiguracao lido = dl;
    // Must run before the record in `dl` is replaced below.
    const auto antes =
        TextosCampos(LeEdicao(e.familia, lido, dl.TamanhoMemoria, dl.PosicoesPorAquisicao, agora()));
    const bool parou = ParaComEncerramento(e.familia) ? dl.EncerraAquisicoes(end) : dl.SolicitaParada(end);
    if (!parou)
        return EtapaEnvio::Parada;
    // The cast limits the assignment to the CamposConfiguracao part of `dl`; the rest of the
    // object stays as it was.
    static_cast<CamposConfiguracao &>(dl) = AplicaEdicao(e, dl, agora());
    if (!dl.GravaConfiguracao(end))
        return EtapaEnvio::Escrita;
    // Asks for the time again, so the stop and the write do not delay the clock. 2000-01-02
    // 00:00:00 becomes 86400; an instant before the origin is sent as 0, since the field is
    // unsigned.
    const int64_t relogio = agora() - OrigemRegistrador;
    if (!dl.AcertaRelogio(end, relogio < 0 ? 0 : uint32_t(relogio)))
        return EtapaEnvio::Relogio;
    if (!dl.AtivaConfiguracao(end))
        return EtapaEnvio::Ativacao;
    const auto [anterior, novo] = CamposAlterados(antes, TextosCampos(e));
    AnunciaAcao({QStringLiteral("config.write"), int(lido.NumeroSerie), anterior, novo});
    return EtapaEnvio::Concluido;
}
