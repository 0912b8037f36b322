// config: the logger's configuration as its dialog shows it, and changed the way the dialog
// changes it: the same fields, handlers, validation and writing sequence.
#include "tools/cli/Cli.h"

#include "app/config/CamposEdicao.h"
#include "app/logger/Datalogger.h"
#include "app/config/EnvioConfiguracao.h"
#include "app/textos/Textos.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// An empty erro means the words were understood; campos keeps the NAME=VALUE pairs in the order
// typed.
struct Opcoes {
    QList<QPair<QString, QString>> campos;
    bool confirma = false;
    QString erro;
};

Opcoes LeOpcoes(const QStringList &brutos)
{
    Opcoes o;
    // True while bare words belong to --set, so "--set A=1 B=2" gives two fields. --port and
    // --json end the run, but --yes does not: in "--set A=1 --yes B=2" B is still taken.
    bool emSet = false;
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        const QString &a = brutos[i];
        if (a == "--port") {
            // Steps over the port itself, which would otherwise be read as a field or refused; the
            // connection takes its port from args.
            ++i;
            emSet = false;
        } else if (a == "--set") {
            emSet = true;
        } else if (a == "--yes") {
            o.confirma = true;
        } else if (a == "--json" || a.startsWith("--port=")) {
            emSet = false;
        } else if (emSet && !a.startsWith("--")) {
            // Refuses both a missing '=' (-1) and an empty name (0). "A=" passes with an empty
            // value, and "A=x=y" gives the value "x=y". The pair is appended even after an error,
            // which is harmless because the caller tests erro before using campos.
            const qsizetype igual = a.indexOf('=');
            if (igual <= 0)
                o.erro = QStringLiteral("--set takes NAME=VALUE, not \"%1\"").arg(a);
            o.campos.append({a.left(igual), a.mid(igual + 1)});
        } else {
            o.erro = QStringLiteral("unexpected argument \"%1\"").arg(a);
        }
    }
    return o;
}

void Mostra(const std::vector<std::pair<QString, QVariant>> &campos, bool json)
{
    // JSON keeps each value's own type, so numbers and booleans are not quoted, but QJsonObject
    // sorts by name; the text form keeps the order of the list.
    if (json) {
        QJsonObject o;
        for (const auto &[nome, valor] : campos)
            o.insert(nome, QJsonValue::fromVariant(valor));
        Escreve(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
        return;
    }
    for (const auto &[nome, valor] : campos)
        Escreve(QStringLiteral("%1: %2").arg(nome, valor.typeId() == QMetaType::Bool
                                                       ? QString(valor.toBool() ? "true" : "false")
                                                       : valor.toString()));
}

} // namespace

int ComandoConfig(const Argumentos &args)
{
    const Opcoes opcoes = LeOpcoes(args.brutos);
    if (!opcoes.erro.isEmpty())
        return Falha(opcoes.erro, SaidaUso);
    // Checked before connecting, so a mistake in the command line never touches the logger.
    if (args.definir && opcoes.campos.isEmpty())
        return Falha(QStringLiteral("--set needs at least one NAME=VALUE"), SaidaUso);

    TDatalogger dl;
    if (const int r = ConectaRegistrador(dl, args); r != SaidaOk)
        return r;
    if (!LeConfiguracaoRegistrador(dl))
        return Falha(Texto(T14::ErroLeituraParametrosConfiguracao));
    // The program refuses a model none of its dialogs serves; so does the tool.
    const auto familia = FamiliaDoModelo(dl.Modelo);
    if (!familia)
        return Falha(Texto(T14::VersaoNaoServeModelo));
    if (!dl.LeRelogio(dl.EnderecoRegistrador))
        return Falha(Texto(T10::ErroLeituraHorarioRegistrador));

    // The values as read, kept apart from the edits in e: DefineCamposEdicao and ValidaTudo both
    // need them beside the new ones.
    const CamposConfiguracao lido = dl;
    // Taken once and passed to reading, editing and validation, so all three work from the same
    // instant even if the clock moves on between them.
    const int64_t agora = InstanteAgora();
    EdicaoConfiguracao e = LeEdicao(*familia, lido, dl.TamanhoMemoria, dl.PosicoesPorAquisicao, agora);

    if (!args.definir) {
        // The model, the clock, the capacity and the estimated time are added around the editable
        // fields for display only; the preview without --yes leaves them out.
        auto campos = CamposEdicao(e);
        campos.insert(campos.begin(), {QStringLiteral("Modelo"), int(dl.Modelo)});
        campos.emplace_back(QStringLiteral("RelogioRegistrador"), DataHoraIso(dl.RelogioRegistrador));
        campos.emplace_back(QStringLiteral("CapacidadePorCanal"), TextoCapacidade(e));
        campos.emplace_back(QStringLiteral("TempoEstimado"), sCalculaTempoEstimado(e));
        Mostra(campos, args.json);
        dl.FechaComunicacao(true);
        return SaidaOk;
    }

    if (auto erro = DefineCamposEdicao(e, lido, opcoes.campos, agora))
        return Falha(*erro);
    // Runs after all the fields are set, so it judges the final combination and not each step. The
    // notes are printed even when validation then fails.
    const ResultadoValidacao v = ValidaTudo(e, lido, agora);
    for (const QString &aviso : v.avisos)
        Falha(aviso, SaidaOk); // the dialog's notes on the way, on standard error
    if (!v.ok())
        return Falha(v.falha->mensagem);

    // A rehearsal: the edited configuration goes to standard output, the question and the notice
    // go to standard error, and the exit code is still SaidaOk, so a script cannot tell from the
    // code alone that nothing was written.
    if (!opcoes.confirma) {
        Mostra(CamposEdicao(e), args.json);
        Falha(PerguntaFatorEscala(e) ? Texto(T14::FatorEscalaNaoFoi) : Texto(T14::EnvioConfiguracaoVaiApagar),
              SaidaOk);
        Falha(QStringLiteral("Nothing was written: add --yes to write this configuration."), SaidaOk);
        dl.FechaComunicacao(true);
        return SaidaOk;
    }
    // The stage returned tells how far the writing got; anything but Concluido is reported with
    // that stage's own message.
    const EtapaEnvio etapa = EnviaConfiguracao(dl, e);
    if (etapa != EtapaEnvio::Concluido)
        return Falha(MensagemEnvio(etapa));
    Escreve(MensagemEnvio(etapa));
    dl.FechaComunicacao(true);
    return SaidaOk;
}
