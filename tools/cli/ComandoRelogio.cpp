// clock: the logger clock, read or set to the computer's local time.
#include "tools/cli/Cli.h"

#include "app/auditoria/TrilhaAuditoria.h"
#include "app/logger/Datalogger.h"
#include "app/textos/Textos.h"

#include <QJsonDocument>
#include <QJsonObject>

// Reading and setting end in the same read of the clock, so after a set the printed time is what
// the logger answers, not the value that was sent.
int ComandoRelogio(const Argumentos &args)
{
    TDatalogger dl;
    if (const int r = ConectaRegistrador(dl, args); r != SaidaOk)
        return r;
    const uint32_t end = dl.EnderecoRegistrador;
    if (args.definir) {
        // The clock before and the serial, for the audit trail; the clock is set without them.
        const bool serie = dl.LeConfiguracao(end);
        const bool lido = dl.LeRelogio(end);
        // Both values are taken before the set, which would overwrite the old time. The same novo
        // is sent and recorded, so the trail matches the command; antes means something only when
        // lido is true.
        const uint32_t antes = dl.RelogioRegistrador, novo = SegundosLocaisAgora();
        if (!dl.AcertaRelogio(end, novo))
            return Falha(Texto(T14::ErroProgramacaoHorarioRegistrador));
        // Recorded before the clock is read back, so a failure of that read does not lose the
        // entry. An unread serial or earlier time is left empty.
        AnotaAuditoria(AcaoAuditoria{QStringLiteral("clock.set"),
                                     serie ? std::optional<int>(int(dl.NumeroSerie)) : std::nullopt,
                                     {},
                                     {},
                                     lido ? DataHoraIso(antes) : QString(),
                                     DataHoraIso(novo),
                                     {}});
    }
    if (!dl.LeRelogio(end))
        return Falha(Texto(T10::ErroLeituraHorarioRegistrador));
    const QString quando = DataHoraIso(dl.RelogioRegistrador);
    if (args.json)
        Escreve(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"RelogioRegistrador", quando}}).toJson(QJsonDocument::Compact)));
    else
        Escreve(quando);
    dl.FechaComunicacao(true);
    return SaidaOk;
}
