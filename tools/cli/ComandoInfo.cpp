// info: everything the program reads from a logger before a download.
#include "tools/cli/Cli.h"

#include "app/config/EdicaoConfiguracao.h"
#include "app/logger/CamposNomeados.h"
#include "app/logger/Datalogger.h"
#include "app/textos/Textos.h"

#include <QJsonDocument>
#include <QJsonObject>

// Connects to the logger, reads its configuration, clock and acquisition counts in turn, and
// prints them as one list of named values, in JSON or as text. The reads must come before the list
// is built, because it is filled from what they leave in the same TDatalogger; a failed read ends
// the command with nothing listed.
int ComandoInfo(const Argumentos &args)
{
    TDatalogger dl;
    if (const int r = ConectaRegistrador(dl, args); r != SaidaOk)
        return r;
    const uint32_t end = dl.EnderecoRegistrador;
    // The configuration is the first read after connecting and gets a second try, after a forced
    // reconnection; the later reads are tried once.
    if (!dl.LeConfiguracao(end)) {
        dl.ForcaReconexao();
        if (!dl.LeConfiguracao(end))
            return Falha(Texto(T14::ErroLeituraParametrosConfiguracao));
    }
    if (!dl.LeRelogio(end))
        return Falha(Texto(T10::ErroLeituraHorarioRegistrador));
    if (!dl.LeNumeroAquisicoes(end))
        return Falha(Texto(T14::ErroLeituraOuInexistencia));

    auto campos = CamposNomeados(dl);
    // Instants as ISO 8601 like every instant the tool prints; the stop word is a count of
    // acquisitions when the logger stops after a number of them.
    for (auto &[nome, valor] : campos) {
        // The reference lets the value be replaced in place. Without the test on ModoFim, a stop
        // after 500 acquisitions would be printed as a date.
        if (nome == QLatin1String("InicioAquisicoes")
            || (nome == QLatin1String("FimAquisicoes") && dl.ModoFim != FimNrAquisicoes))
            valor = DataHoraIso(uint32_t(valor.toLongLong()));
    }
    campos.emplace_back(QStringLiteral("RelogioRegistrador"), DataHoraIso(dl.RelogioRegistrador));
    campos.emplace_back(QStringLiteral("TamanhoMemoria"), qint64(dl.TamanhoMemoria));
    campos.emplace_back(QStringLiteral("PosicoesEscritas"), int(dl.PosicoesEscritas));
    campos.emplace_back(QStringLiteral("PosicoesGravadas"), int(dl.PosicoesGravadas));

    if (args.json) {
        // QJsonObject keeps its keys sorted, so the order of the list survives only in the text
        // form.
        QJsonObject o;
        for (const auto &[nome, valor] : campos)
            o.insert(nome, QJsonValue::fromVariant(valor));
        Escreve(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        for (const auto &[nome, valor] : campos)
            Escreve(QStringLiteral("%1: %2").arg(nome, valor.typeId() == QMetaType::Bool
                                                           ? QString(valor.toBool() ? "true" : "false")
                                                           : valor.toString()));
    }
    dl.FechaComunicacao(true);
    return SaidaOk;
}
