// study: a mapping study over several acquisition files (or a .mre study file): each logger's
// figures, the hot and cold spots, the spread, the recoveries after events and the verdicts,
// as a PDF report, a CSV of the per-logger table and JSON.
#include "tools/cli/Cli.h"

#include "app/estudo/ArquivoEstudo.h"
#include "app/estudo/CalculoEstudo.h"
#include "app/estudo/PosicoesEstudo.h"
#include "app/estudo/RelatorioEstudo.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/textos/Textos.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace {

// Builds one study from acquisition files or from a saved study file, lays the values typed on the
// command line over it, and feeds it to the calculation. The single result then goes to the
// report, the per-logger CSV and either the JSON or the text lines, so the outputs agree with one
// another. The order of the steps counts: positions and references are settled before the readings
// are loaded, and the study is saved before the report because the report options carry the saved
// path. Notices gathered on the way are printed and also travel inside the result.
constexpr const char *kUso =
    "usage: mirelo-cli study --files A.mrl B.mrl ... | --study S.mre [--positions P.csv] [--from T] [--to T] "
    "[--range LO:HI] [--range2 LO:HI] [--spread D] [--spread2 D] [--recovery DURATION] "
    "[--event T[+DURATION][:TEXT]]... [--marks WORD] [--reference NAME]... [--title TEXT] [--save S.mre] "
    "[--output R.pdf] [--csv T.csv] [--paper a4|letter] [--activation-energy KJ] [--json]";

// Prints the reason, if there is one, on its own line above the usage text, and lets a parsing
// branch report and leave in one return with SaidaUso. Without a reason the usage text stands
// alone, with no blank line before it.
int Uso(const QString &porque = {})
{
    return Falha((porque.isEmpty() ? QString() : porque + QLatin1Char('\n')) + QString::fromLatin1(kUso),
                 SaidaUso);
}

// Splits the text at the colon and wants exactly two numbers: "2:8" gives {2, 8}, while "8:2", "2"
// and "2:8:9" are refused. Equal limits such as "5:5" pass. On failure the caller's range is left
// as it was.
bool LeFaixa(const QString &texto, std::optional<FaixaAceitacao> &faixa)
{
    const QStringList partes = texto.split(QLatin1Char(':'));
    bool a = false, b = false;
    if (partes.size() != 2)
        return false;
    const double lo = partes[0].toDouble(&a), hi = partes[1].toDouble(&b);
    if (!a || !b || !(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi))
        return false;
    faixa = FaixaAceitacao{lo, hi};
    return true;
}

// Fixed English words for the JSON and the closing verdict line, so a script can compare them
// whatever the language of the program's texts. A value that is neither of the first two falls to
// "not evaluated".
QString PalavraVeredito(Veredito v)
{
    return v == Veredito::Aprovado    ? QStringLiteral("pass")
           : v == Veredito::Reprovado ? QStringLiteral("fail")
                                      : QStringLiteral("not evaluated");
}

// Gives null in place of a figure that does not exist, so the key stays in the object and a reader
// can tell "no figure" from 0. The argument is worked out before the call even when tem is false,
// so it must be an expression that can be evaluated without a result.
QJsonValue Ou(bool tem, const QJsonValue &v)
{
    return tem ? v : QJsonValue();
}

// Also runs for a result that is not Ok: the period then comes out as null, and the notices in
// leftOut say what happened. The result must come from this same study, since the two are read
// side by side.
QJsonObject Json(const Estudo &e, const ResultadoEstudo &r)
{
    QJsonObject raiz{{"ok", r.Ok},
                     {"title", e.Titulo},
                     {"from", Ou(r.Ok, InstanteIso(r.Inicio))},
                     {"to", Ou(r.Ok, InstanteIso(r.Fim))},
                     {"intervalSeconds", r.IntervaloSegundos},
                     {"instants", r.Instantes},
                     {"activationEnergyKJ", r.EnergiaAtivacaoKJ}};
    QJsonArray loggers;
    for (const ResultadoLogger &lg : r.Loggers) {
        // Indice is a position in the study's acquisition list, so that list must not be reordered
        // or shortened between the calculation and this call.
        const AquisicaoEstudo &a = e.Aquisicoes[size_t(lg.Indice)];
        QJsonArray canais;
        // Channels are numbered 1 and 2 for the user, and the arrays are indexed from 0, hence the
        // canal - 1 throughout.
        for (int canal : {1, 2}) {
            const EstatisticaCanal *ec = lg.FigurasCanal(canal);
            if (!ec)
                continue;
            // A channel without figures was skipped above; one that has figures but no readings is
            // still listed, with "readings" 0 and its statistics null.
            const bool ha = ec->Leituras > 0;
            // The out-of-range time and the excursions are null when the study sets no range for
            // the channel, so a 0 there means that a range was set and nothing was counted outside
            // it.
            canais.append(QJsonObject{
                {"channel", canal},
                {"decimals", r.Canais[canal - 1].Decimais},
                {"readings", ec->Leituras},
                {"min", Ou(ha, ec->Minimo)},
                {"minAt", Ou(ha, InstanteIso(ec->InstanteMinimo))},
                {"max", Ou(ha, ec->Maximo)},
                {"maxAt", Ou(ha, InstanteIso(ec->InstanteMaximo))},
                {"mean", Ou(ha, ec->Media)},
                {"stdDev", Ou(ha, ec->DesvioPadrao)},
                {"meanKineticTemperature",
                 ec->TemperaturaCineticaMedia ? QJsonValue(*ec->TemperaturaCineticaMedia) : QJsonValue()},
                {"outOfRangeSeconds", Ou(e.Faixa[canal - 1].has_value(), lg.SegundosForaFaixa[canal - 1])},
                {"excursions", Ou(e.Faixa[canal - 1].has_value(), lg.ExcursoesFaixa[canal - 1])}});
        }
        QJsonArray lacunas;
        for (const LacunaEstudo &l : lg.Lacunas)
            lacunas.append(QJsonObject{{"from", InstanteIso(l.Inicio)}, {"to", InstanteIso(l.Fim)}});
        QJsonObject o{{"name", lg.Nome},
                      {"file", a.Caminho},
                      {"sha256", a.Sha256},
                      {"reference", lg.Referencia},
                      {"included", lg.Incluido},
                      {"level", PalavraNivel(a.Posicao.Nivel)},
                      {"x", a.Posicao.X ? QJsonValue(*a.Posicao.X) : QJsonValue()},
                      {"y", a.Posicao.Y ? QJsonValue(*a.Posicao.Y) : QJsonValue()},
                      {"channels", canais},
                      {"gaps", lacunas},
                      {"gapSeconds", lg.SegundosLacunas}};
        loggers.append(o);
    }
    raiz.insert("loggers", loggers);
    QJsonArray canais;
    // A negative Logger marks a point that was not found and becomes null. The index refers to the
    // result's loggers, not to the study's acquisitions. The instant is written only for single
    // extreme readings, because a hot or cold spot chosen by mean belongs to no one moment.
    auto ponto = [&](const PontoExtremo &p, bool instante) {
        if (p.Logger < 0)
            return QJsonValue();
        QJsonObject o{{"logger", r.Loggers[size_t(p.Logger)].Nome}, {"value", p.Valor}};
        if (instante)
            o.insert("at", InstanteIso(p.Instante));
        return QJsonValue(o);
    };
    for (int canal : {1, 2}) {
        const ResultadoCanal &rc = r.Canais[canal - 1];
        if (!rc.Presente)
            continue;
        canais.append(
            QJsonObject{{"channel", canal},
                        {"name", rc.NomeCanal},
                        {"unit", rc.Unidade},
                        {"decimals", rc.Decimais},
                        {"hotSpot", ponto(rc.Quente, true)},
                        {"coldSpot", ponto(rc.Frio, true)},
                        {"hotSpotByMean", ponto(rc.QuenteMedia, false)},
                        {"coldSpotByMean", ponto(rc.FrioMedia, false)},
                        {"maxSpread", Ou(rc.TemDispersao, rc.DispersaoMaxima)},
                        {"maxSpreadAt", Ou(rc.TemDispersao, InstanteIso(rc.InstanteDispersaoMaxima))},
                        {"withinRange", PalavraVeredito(rc.VereditoFaixa)},
                        {"spread", PalavraVeredito(rc.VereditoDispersao)}});
    }
    raiz.insert("channels", canais);
    QJsonArray eventos;
    // "recovered" has to be read together with "evaluated": false in both means that the event was
    // not judged, not that the recovery failed. The seconds are null unless a recovery was found.
    for (const RecuperacaoEvento &rec : r.Recuperacoes)
        eventos.append(QJsonObject{{"at", InstanteIso(rec.Evento.Instante)},
                                   {"durationSeconds", rec.Evento.DuracaoSegundos},
                                   {"text", rec.Evento.Descricao},
                                   {"evaluated", rec.Avaliada},
                                   {"recovered", rec.Recuperou},
                                   {"recoverySeconds", Ou(rec.Recuperou, rec.Segundos)}});
    raiz.insert("events", eventos);
    raiz.insert("verdicts", QJsonObject{{"withinRange", PalavraVeredito(r.VereditoFaixa)},
                                        {"spread", PalavraVeredito(r.VereditoDispersao)},
                                        {"recovery", PalavraVeredito(r.VereditoRecuperacao)},
                                        {"overall", PalavraVeredito(r.VereditoGeral)}});
    raiz.insert("leftOut", QJsonArray::fromStringList(r.Avisos));
    return raiz;
}

} // namespace

int ComandoEstudo(const Argumentos &args)
{
    Estudo estudo;
    QStringList arquivos, referencias, avisos;
    QString arquivoEstudo, posicoes, saida, csv, salvar, titulo, marcas;
    // Optional values keep "not given" apart from a given zero, so only what was typed replaces
    // the study file's limits further down. Index 0 is channel 1 and index 1 is channel 2.
    std::optional<FaixaAceitacao> faixa[2];
    std::optional<double> dispersao[2], recuperacao;
    std::vector<EventoEstudo> eventos;
    FaixaEstatistica periodo;
    // Flags instead of a test for empty text, so that --title "" can clear the title of a study
    // file.
    bool temDe = false, temAte = false, temTitulo = false, temMarcas = false;
    OpcoesRelatorioEstudo opcoes;
    double energia = EnergiaAtivacaoPadrao;
    const QStringList &b = args.brutos;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const QString nome = b[i];
        // Takes no value, so it must be passed over before the code below takes the next word for
        // one; the output branches read args.json instead.
        if (nome == "--json")
            continue;
        if (nome == "--files") {
            // Takes the words up to the next one that starts with "--". The option may be
            // repeated, and the lists are joined.
            while (i + 1 < b.size() && !b[i + 1].startsWith("--"))
                arquivos << b[++i];
            continue;
        }
        if (!nome.startsWith("--"))
            return Uso(QStringLiteral("unexpected argument %1").arg(nome));
        if (i + 1 >= b.size())
            return Uso(QStringLiteral("%1 needs a value").arg(nome));
        // The next word is the value whatever it starts with, so a negative number such as -5
        // needs no special form.
        const QString valor = b[++i];
        bool ok = true;
        double numero = 0;
        if (nome == "--study")
            arquivoEstudo = valor;
        else if (nome == "--positions")
            posicoes = valor;
        else if (nome == "--from")
            ok = temDe = LeInstanteIso(valor, periodo.Inicio);
        else if (nome == "--to")
            ok = temAte = LeInstanteIso(valor, periodo.Fim);
        else if (nome == "--range" || nome == "--range2")
            ok = LeFaixa(valor, faixa[nome.endsWith('2') ? 1 : 0]);
        else if (nome == "--spread" || nome == "--spread2") {
            // Zero is a valid limit, while negative and non-finite numbers are not. The value is
            // stored before it is judged, which has no effect because the check at the end of the
            // loop returns on a bad one.
            numero = valor.toDouble(&ok);
            ok = ok && numero >= 0 && std::isfinite(numero);
            dispersao[nome.endsWith('2') ? 1 : 0] = numero;
        } else if (nome == "--recovery") {
            ok = LeDuracao(valor, numero);
            recuperacao = numero;
        } else if (nome == "--event") {
            EventoEstudo ev;
            ok = LeEventoTexto(valor, ev);
            eventos.push_back(ev);
        } else if (nome == "--marks")
            marcas = valor, temMarcas = true;
        else if (nome == "--reference")
            referencias << valor;
        else if (nome == "--title")
            titulo = valor, temTitulo = true;
        else if (nome == "--save")
            salvar = valor;
        else if (nome == "--output")
            saida = valor;
        else if (nome == "--csv")
            csv = valor;
        else if (nome == "--paper") {
            ok = valor.compare("a4", Qt::CaseInsensitive) == 0
                 || valor.compare("letter", Qt::CaseInsensitive) == 0;
            // Whatever is not A4 sets Letter here; a third name has already made ok false and ends
            // in the check below.
            opcoes.Papel = valor.compare("a4", Qt::CaseInsensitive) == 0 ? QPageSize::A4 : QPageSize::Letter;
        } else if (nome == "--activation-energy") {
            energia = valor.toDouble(&ok);
            // Unlike a spread limit, the activation energy must be above zero.
            ok = ok && energia > 0 && std::isfinite(energia);
        } else
            return Uso(QStringLiteral("unknown option %1").arg(nome));
        // The one place where a refused value is reported, so a new option only has to set ok.
        if (!ok)
            return Uso(QStringLiteral("invalid value for %1: \"%2\"").arg(nome, valor));
    }
    // The two tests are equal when both sources are missing and when both are given, and either
    // case is refused.
    if (arquivos.isEmpty() == arquivoEstudo.isEmpty())
        return Uso(QStringLiteral("give either --files or --study"));

    if (!arquivoEstudo.isEmpty()) {
        QString erro;
        if (!LeArquivoEstudo(arquivoEstudo, estudo, erro))
            return Falha(erro);
        opcoes.ArquivoEstudo = arquivoEstudo;
    } else {
        for (const QString &a : arquivos) {
            AquisicaoEstudo aq;
            aq.Caminho = a;
            aq.Sha256 = Sha256Arquivo(a);
            estudo.Aquisicoes.push_back(aq);
        }
    }
    // What the command line says wins over the study file.
    if (temTitulo)
        estudo.Titulo = titulo;
    // The two ends are replaced separately, so --to alone keeps the start that the study already
    // had.
    if (temDe)
        estudo.Periodo.Inicio = periodo.Inicio;
    if (temAte)
        estudo.Periodo.Fim = periodo.Fim;
    // Checked only after the merge, because the ends may come from different places: a study
    // ending at 12:00 with --from 13:00 is refused here. Equal ends pass.
    if (estudo.Periodo.Inicio > estudo.Periodo.Fim)
        return Uso(QStringLiteral("--from must not be after --to"));
    for (int k = 0; k < 2; ++k) {
        if (faixa[k])
            estudo.Faixa[k] = faixa[k];
        if (dispersao[k])
            estudo.DispersaoMaxima[k] = dispersao[k];
    }
    if (recuperacao)
        estudo.RecuperacaoMaxima = recuperacao;
    if (temMarcas)
        estudo.PalavraMarcas = marcas;
    // Events are added after those of the study file, whereas the limits, the title and the mark
    // word replace what was there.
    estudo.Eventos.insert(estudo.Eventos.end(), eventos.begin(), eventos.end());
    // No notice has been collected before this point, so on failure the joined text holds just
    // what the positions step reported. After a success, its notices stay in the list and the
    // study goes on.
    if (!posicoes.isEmpty() && !AplicaPosicoes(posicoes, estudo, avisos))
        return Falha(avisos.join('\n'));
    // A reference may be given by acquisition name, by file name or by file name without its last
    // extension, compared with upper and lower case distinct. The search does not stop at the
    // first match, so two files of the same name in different folders both become references.
    // Marks already set by a study file are not cleared.
    for (const QString &ref : referencias) {
        bool achou = false;
        for (AquisicaoEstudo &a : estudo.Aquisicoes)
            if (ref == NomeAquisicao(a) || ref == QFileInfo(a.Caminho).fileName()
                || ref == QFileInfo(a.Caminho).completeBaseName())
                a.Referencia = achou = true;
        // A name that matches nothing is only a notice; the calculation still runs without that
        // reference.
        if (!achou)
            avisos << Texto(T34::NenhumaAquisicaoEstudoChama).arg(ref);
    }

    const std::vector<ColetaEstudo> coletas = CarregaColetas(estudo, avisos);
    // The study must be complete by now: the report, the CSV and the saved file are made from it
    // together with these figures, and a later change would set them at odds.
    ResultadoEstudo r = CalculaEstudo(estudo, coletas, energia);
    // What was left out before the figures (files, positions, references) comes first.
    r.Avisos = avisos + r.Avisos;
    for (const QString &aviso : r.Avisos)
        Falha(aviso); // each on standard error, the study goes on

    // Stands before the test of r.Ok, so the study is saved even when no figures could be
    // calculated.
    if (!salvar.isEmpty()) {
        // A study made from files names their bytes as they are now.
        QString erro;
        if (!GravaArquivoEstudo(estudo, salvar, erro))
            return Falha(erro);
        // The report names the study file it belongs to, with its hash.
        opcoes.ArquivoEstudo = salvar;
    }
    // The notices printed above are the explanation in this case. With --json the run goes on, so
    // that the caller still receives an object with "ok" false.
    if (!r.Ok && !args.json)
        return SaidaFalha;
    if (r.Ok && !saida.isEmpty()) {
        const ResultadoRelatorio rel = GeraRelatorioEstudo(estudo, r, saida, opcoes);
        if (!rel.Ok)
            return Falha(rel.Mensagem);
        // Kept back with --json, so that this line does not mix with the JSON document.
        if (!args.json)
            Escreve(QStringLiteral("%1: study report of %2 pages").arg(saida).arg(rel.Paginas));
    }
    if (r.Ok && !csv.isEmpty()) {
        QString erro;
        if (!GravaCsvPorLogger(estudo, r, csv, erro))
            return Falha(erro);
    }
    if (args.json) {
        Escreve(QString::fromUtf8(QJsonDocument(Json(estudo, r)).toJson(QJsonDocument::Indented)).trimmed());
        return r.Ok ? SaidaOk : SaidaFalha;
    }
    // Only a result that is Ok gets this far, since both ways of failing have returned above.
    Escreve(QStringLiteral("period: %1 to %2, %3 instants every %4 s")
                .arg(InstanteIso(r.Inicio), InstanteIso(r.Fim))
                .arg(r.Instantes)
                .arg(r.IntervaloSegundos));
    for (int canal : {1, 2}) {
        const ResultadoCanal &rc = r.Canais[canal - 1];
        // The name lookup below uses Logger as an index, so a channel without a hottest point must
        // be skipped here.
        if (!rc.Presente || rc.Quente.Logger < 0)
            continue;
        auto nome = [&](const PontoExtremo &p) { return r.Loggers[size_t(p.Logger)].Nome; };
        // The texts go in through a single arg call, so a percent sign followed by a digit inside
        // a logger's name is not taken for a place to fill.
        Escreve(QStringLiteral("channel %1 (%2) [%3]: hottest %4 (%5), coldest %6 (%7); by mean %8, %9")
                    .arg(canal)
                    .arg(rc.NomeCanal, rc.Unidade, nome(rc.Quente), QString::number(rc.Quente.Valor, 'g', 10),
                         nome(rc.Frio), QString::number(rc.Frio.Valor, 'g', 10), nome(rc.QuenteMedia),
                         nome(rc.FrioMedia)));
        if (rc.TemDispersao)
            Escreve(QStringLiteral("  greatest spread %1 at %2")
                        .arg(QString::number(rc.DispersaoMaxima, 'g', 10),
                             InstanteIso(rc.InstanteDispersaoMaxima)));
    }
    // Avaliada is tested first because Recuperou has a meaning only for an event that was judged.
    for (const RecuperacaoEvento &rec : r.Recuperacoes)
        Escreve(QStringLiteral("event %1 %2: %3")
                    .arg(InstanteIso(rec.Evento.Instante), rec.Evento.Descricao,
                         !rec.Avaliada   ? TextoVeredito(Veredito::NaoAvaliado)
                         : rec.Recuperou ? QStringLiteral("recovered after %1 s").arg(rec.Segundos)
                                         : Texto(T34::NaoRecuperou)));
    Escreve(QStringLiteral("verdict: within range %1, spread %2, recovery %3, overall %4")
                .arg(PalavraVeredito(r.VereditoFaixa), PalavraVeredito(r.VereditoDispersao),
                     PalavraVeredito(r.VereditoRecuperacao), PalavraVeredito(r.VereditoGeral)));
    // A failing verdict does not change the exit code; a script has to read the verdict itself.
    return SaidaOk;
}
