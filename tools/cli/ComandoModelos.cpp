// models: every logger family with its models, channels, input types, capacities and
// intervals, as the family profiles describe them.
#include "tools/cli/Cli.h"

#include "app/config/EdicaoConfiguracao.h"
#include "app/logger/perfis/Perfil.h"
#include "app/textos/Textos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString TextoEntrada(const EntradaPerfil &e)
{
    return Texto(e.texto);
}

// Readings per channel with every channel of the model on.
int64_t Capacidade(const Perfil &p, const ModeloPerfil &m)
{
    // A capacity that comes back without a value is listed as 0, so one such model does not stop
    // the listing.
    return CapacidadePorCanal(m.memoriaNominal, 1, p.canais).value_or(0);
}

// Bit n of the mask stands for start mode n, and the result lists the set bits in rising order: a
// mask of 13 (binary 1101) gives [0, 2, 3]. The unsigned 1u keeps the shift to bit 31 well
// defined.
QJsonArray ModosInicio(const RegraFirmware &r)
{
    QJsonArray a;
    for (int modo = 0; modo < 32; ++modo)
        if (r.modosInicio & (1u << modo))
            a.append(modo);
    return a;
}

// The full form of a profile. Keys are fixed English words that scripts can rely on, while the
// input names come from the program's texts.
QJsonObject Json(const Perfil &p)
{
    QJsonArray modelos;
    // The qint64 casts choose one QJsonValue constructor. Where int64_t is long, passing it
    // directly would be ambiguous between the int, qint64 and double ones.
    for (const ModeloPerfil &m : p.modelos)
        modelos.append(QJsonObject{{"code", m.codigo},
                                   {"name", QString::fromLatin1(m.nome)},
                                   {"memory", qint64(m.memoriaNominal)},
                                   {"capacityPerChannel", qint64(Capacidade(p, m))}});
    QJsonArray canais;
    // Channels count from 0 in the profile and from 1 in the output, so canal[0] is listed as
    // channel 1. The canal array must hold at least p.canais entries.
    for (int k = 0; k < p.canais; ++k) {
        QJsonArray entradas;
        for (const EntradaPerfil &e : p.canal[k].entradas)
            entradas.append(QJsonObject{{"code", e.codigo}, {"name", TextoEntrada(e)}});
        canais.append(
            QJsonObject{{"channel", k + 1}, {"canBeOff", p.canal[k].desligavel}, {"inputs", entradas}});
    }
    QJsonArray firmware;
    for (const RegraFirmware &r : p.firmware)
        firmware.append(QJsonObject{{"minimumVersion", r.versaoMinima},
                                    {"startModes", ModosInicio(r)},
                                    {"startButton", r.botaoInicio},
                                    {"dailyRepetition", r.repeticaoDiaria}});
    // For calibration only its presence is told, as true or false; its contents are not listed.
    return QJsonObject{{"family", QString::fromLatin1(p.nome)},
                       {"dialog", QString::fromLatin1(p.classeDialogo)},
                       {"models", modelos},
                       {"channels", canais},
                       {"minimumIntervalSeconds", p.intervaloMinimo},
                       {"minimumAveragingIntervalSeconds", p.intervaloMinimoMedia},
                       {"firmware", firmware},
                       {"calibration", !p.calibracao.empty()}};
}

// The short form for reading on a terminal. It leaves out the dialog, nominal memory, input codes,
// firmware rules, calibration and whether a channel can be off; those are only in the JSON.
void EscreveTexto(const Perfil &p)
{
    Escreve(Texto(T25::Familia) + QStringLiteral(": ") + QString::fromLatin1(p.nome));
    // Each arg() call fills the lowest markers still left, so the order of the calls matters. The
    // code is padded to two places (7 becomes " 7") to keep the names aligned. The name comes from
    // NomeModelo here, but from the profile's own nome field in the JSON.
    for (const ModeloPerfil &m : p.modelos)
        Escreve(QStringLiteral("  %1 %2\t%3: %4 %5")
                    .arg(m.codigo, 2)
                    .arg(NomeModelo(m.codigo), Texto(T25::Capacidade))
                    .arg(Capacidade(p, m))
                    .arg(Texto(T25::AquisicoesCanal)));
    for (int k = 0; k < p.canais; ++k) {
        QStringList entradas;
        for (const EntradaPerfil &e : p.canal[k].entradas)
            entradas << TextoEntrada(e);
        Escreve(QStringLiteral("  ") + Texto(T25::Canal).arg(k + 1) + QStringLiteral(" - ")
                + Texto(T25::Entradas) + QStringLiteral(": ") + entradas.join(QStringLiteral(", ")));
    }
    QString intervalo = QStringLiteral("  ") + Texto(T25::IntervaloMinimo) + QStringLiteral(": ")
                        + TextoIntervalo(p.intervaloMinimo);
    // The averaging interval is added only when it differs from the plain minimum, so a family
    // with a single limit does not show it twice.
    if (p.intervaloMinimoMedia != p.intervaloMinimo)
        intervalo += QStringLiteral(", ") + Texto(T25::Media) + QLatin1Char(' ')
                     + TextoIntervalo(p.intervaloMinimoMedia);
    Escreve(intervalo);
}

} // namespace

// Works from the profiles alone and connects to no logger. JSON is gathered into one array and
// written once, so the output is a single document; text is written family by family.
int ComandoModelos(const Argumentos &args)
{
    if (args.json) {
        QJsonArray lista;
        for (const Perfil *p : Perfis())
            lista.append(Json(*p));
        Escreve(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Indented)).trimmed());
        return SaidaOk;
    }
    for (const Perfil *p : Perfis())
        EscreveTexto(*p);
    return SaidaOk;
}
