// archive: the archive of acquisitions (every .mrl file's bytes and versions on SQLite or
// PostgreSQL): import a folder, search it, verify every file and kept copy against its hash,
// export the kept bytes of an entry.
#include "tools/cli/Cli.h"

#include "app/data/DataHora.h"
#include "app/arquivodados/CopiaSeguranca.h"
#include "app/arquivodados/PapeisArquivo.h"
#include "app/auditoria/Assinaturas.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/textos/Textos.h"
#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/data/GravacaoSegura.h"

#include <QFile>

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QTimeZone>

#include <cstdio>

namespace {

// Printed through QString::fromLatin1, so a character outside Latin-1 would come out garbled here.
// A new action or option needs its line in this text as well as its branch in LeOpcoes or
// ComandoArquivoDados.
constexpr const char *kUso =
    "usage: mirelo-cli archive import DIR [--database URL] [--json]\n"
    "       mirelo-cli archive search [--serial N] [--title TEXT] [--from T] [--to T] [--alarms] "
    "[--unapproved]\n"
    "                                 [--limit N] [--offset N] [--database URL] [--json]\n"
    "       mirelo-cli archive verify [the search options] [--database URL] [--json]\n"
    "       mirelo-cli archive export SHA256-or-ID --output FILE.mrl [--database URL]\n"
    "       mirelo-cli archive backup --output FILE [--database URL]\n"
    "       mirelo-cli archive restore FILE [--database URL]   (into an empty archive)\n"
    "       mirelo-cli archive roles --database postgresql://...   (the group roles and their rights)\n"
    "       mirelo-cli archive user ROLE --name \"FULL NAME\" --database postgresql://...\n"
    "                                 (the printed name a role's signatures carry)\n"
    "A search lists 1000 acquisitions at most unless --limit says otherwise (0: all), newest first.\n"
    "T is YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]; URL is sqlite:, sqlite:FILE or\n"
    "postgresql://user@host[:port]/database (password from ~/.pgpass or PGPASSWORD)";

// Puts the reason, when there is one, on a line above the usage text and returns SaidaUso. With no
// reason the usage text stands alone, without a blank line before it.
int Uso(const QString &motivo = {})
{
    return Falha((motivo.isEmpty() ? QString() : motivo + QLatin1Char('\n')) + QString::fromLatin1(kUso),
                 SaidaUso);
}

// Takes a moment counted in days, as the entries hold it, and prints it to the second without a
// zone; fractions of a second are dropped.
QString Iso(double dias)
{
    return DiasParaDataHora(dias).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// A date alone means its whole day: its start for --from, its end for --to.
bool LeInstante(const QString &texto, bool fimDoDia, double &dias)
{
    // The length check keeps a text that also has a time, such as 2024-05-01T10:00, out of this
    // branch, where its time would be lost.
    if (const QDate d = QDate::fromString(texto, Qt::ISODate); d.isValid() && texto.size() == 10) {
        // 2024-05-01 becomes 00:00:00.000 for --from and 23:59:59.999 for --to, so giving the same
        // date to both covers that whole day.
        dias = DataHoraParaDias(QDateTime(d, fimDoDia ? QTime(23, 59, 59, 999) : QTime(0, 0), Qt::UTC));
        return true;
    }
    QDateTime t = QDateTime::fromString(texto, Qt::ISODate);
    if (!t.isValid())
        return false;
    // Relabels the clock time as UTC without shifting it: 10:00 stays 10:00 whatever the
    // computer's zone. Converting instead would move the limit by the zone's offset and put it out
    // of step with the date-only branch.
    t.setTimeSpec(Qt::UTC);
    dias = DataHoraParaDias(t);
    return true;
}

// What LeOpcoes collects for the action functions, each of which checks for itself the positionals
// and options it needs. The filter serves both search and verify.
struct Opcoes {
    QString acao;
    QStringList posicionais;
    QString saida;
    QString nome; // archive user --name
    FiltroBusca filtro;
    // Tells --limit 0, which asks for everything, from no --limit at all, where Procura applies
    // its own default.
    bool limiteDado = false;
    bool json = false;
};

// Parsed here, not by the shared parser: --alarms takes no value, so the word after it stays.
bool LeOpcoes(const QStringList &brutos, Opcoes &o, QString &erro)
{
    // Flags are dealt with first and leave the loop body early; whatever gets past them must have
    // a value, either after an equals sign or in the next word. Parsing stops at the first error,
    // with the reason in erro.
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        QString nome = brutos[i], valor;
        if (!nome.startsWith(QLatin1String("--"))) {
            // The first bare word is the action and later ones are its operands, wherever the
            // options stand: in "export 12 --output a.mrl" the action is export and 12 the only
            // positional.
            if (o.acao.isEmpty())
                o.acao = nome;
            else
                o.posicionais << nome;
            continue;
        }
        // Flags match as whole words. --json=1 does not match here; it is split below and ends as
        // an unknown option.
        if (nome == QLatin1String("--json")) {
            o.json = true;
            continue;
        }
        if (nome == QLatin1String("--alarms")) {
            o.filtro.ComExcursoes = true;
            continue;
        }
        if (nome == QLatin1String("--unapproved")) {
            o.filtro.SemAprovacao = true;
            continue;
        }
        bool temValor = false;
        // Splits at the first equals sign only, so --title=a=b searches for the title a=b.
        if (const qsizetype igual = nome.indexOf('='); igual > 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
            temValor = true;
        } else if (i + 1 < brutos.size()) {
            // The next word is the value whatever it looks like, so --limit -1 gets as far as the
            // range check and is refused there. The index moves on so that the value is not parsed
            // again.
            valor = brutos[++i];
            temValor = true;
        }
        // Reached only when the option is the last word and has no equals sign. An empty value, as
        // in --title=, counts as given.
        if (!temValor) {
            erro = QStringLiteral("%1 needs a value").arg(nome);
            return false;
        }
        // Stays true for the options that take free text; the numeric and date branches set it,
        // and one check after the chain reports a bad value for all of them.
        bool ok = true;
        double dias = 0;
        if (nome == QLatin1String("--output"))
            o.saida = valor;
        else if (nome == QLatin1String("--name"))
            o.nome = valor;
        else if (nome == QLatin1String("--serial")) {
            // The filter gets the number only when the whole text converts, and a failed
            // conversion ends the parse at the check below.
            const int n = valor.toInt(&ok);
            if (ok)
                o.filtro.NumeroSerie = n;
        } else if (nome == QLatin1String("--title"))
            o.filtro.Titulo = valor;
        else if (nome == QLatin1String("--from")) {
            ok = LeInstante(valor, false, dias);
            // On a failed parse this stores the initial 0, which does no harm because the check
            // below returns before the filter is used.
            o.filtro.De = dias;
        } else if (nome == QLatin1String("--to")) {
            ok = LeInstante(valor, true, dias);
            o.filtro.Ate = dias;
        } else if (nome == QLatin1String("--limit")) {
            // Zero is accepted and means no limit; negative numbers and text that is not a number
            // are refused.
            o.filtro.Limite = valor.toInt(&ok);
            ok = ok && o.filtro.Limite >= 0;
            o.limiteDado = true;
        } else if (nome == QLatin1String("--offset")) {
            o.filtro.Deslocamento = valor.toInt(&ok);
            ok = ok && o.filtro.Deslocamento >= 0;
        } else {
            erro = QStringLiteral("unknown option %1").arg(nome);
            return false;
        }
        if (!ok) {
            erro = QStringLiteral("invalid value for %1: \"%2\"").arg(nome, valor);
            return false;
        }
    }
    // Compared after the loop because the two options may come in either order. Either end may be
    // absent, and equal moments are allowed.
    if (o.filtro.De && o.filtro.Ate && *o.filtro.De > *o.filtro.Ate) {
        erro = QStringLiteral("--from must not be after --to");
        return false;
    }
    return true;
}

// Gives JSON null when there is no value, so that a reader does not take a placeholder 0 for a
// measurement.
QJsonValue Numero(bool ha, double v)
{
    return ha ? QJsonValue(v) : QJsonValue();
}

QJsonObject EntradaJson(const EntradaArquivo &e)
{
    // Without readings the first and last moments mean nothing, so both are written as null.
    const bool ha = e.Leituras > 0;
    QJsonArray canais;
    for (const CanalEntrada &c : e.Canais) {
        // Judged channel by channel: an entry with readings can still have a channel with none,
        // whose min, max and mean are then null while its name and alarm limits are still printed.
        const bool hc = c.Leituras > 0;
        canais.append(
            QJsonObject{{"channel", c.Canal},
                        {"name", c.Tag},
                        {"unit", c.Unidade},
                        {"readings", c.Leituras},
                        {"min", Numero(hc, c.Minimo)},
                        {"max", Numero(hc, c.Maximo)},
                        {"mean", Numero(hc, c.Media)},
                        {"highAlarm", Numero(c.AlarmeSuperior.has_value(), c.AlarmeSuperior.value_or(0))},
                        {"lowAlarm", Numero(c.AlarmeInferior.has_value(), c.AlarmeInferior.value_or(0))},
                        {"secondsAboveHighAlarm", c.SegundosAcima},
                        {"secondsBelowLowAlarm", c.SegundosAbaixo},
                        {"excursions", c.Excursoes}});
    }
    // The keys are what scripts read, so they stay the same for every entry, and a missing value
    // is null rather than an absent key. A download moment of 0 stands for none and also becomes
    // null.
    return QJsonObject{{"id", e.Id},
                       {"file", e.Caminho},
                       {"version", e.Versao},
                       {"latestVersion", e.UltimaVersao},
                       {"bytesKept", e.Guardado},
                       {"sha256", e.Sha256},
                       {"size", e.Tamanho},
                       {"model", e.Modelo},
                       {"modelName", NomeModeloEntrada(e.Modelo)},
                       {"serial", e.NumeroSerie},
                       {"title", e.Titulo},
                       {"comment", e.Comentario},
                       {"first", ha ? QJsonValue(Iso(e.Primeira)) : QJsonValue()},
                       {"last", ha ? QJsonValue(Iso(e.Ultima)) : QJsonValue()},
                       {"intervalSeconds", e.IntervaloSegundos},
                       {"readings", e.Leituras},
                       {"downloaded", e.MomentoColeta != 0 ? QJsonValue(Iso(e.MomentoColeta)) : QJsonValue()},
                       {"excursions", e.Excursoes},
                       {"channels", canais},
                       {"workstation", e.Estacao},
                       {"user", e.Usuario},
                       {"addedAt", e.AdicionadoEm}};
}

void EscreveJson(const QJsonValue &v)
{
    // A JSON document holds an array or an object, so a bare number or string passed here would
    // print as an empty object. The indented text ends in a newline, which is trimmed because
    // Escreve adds its own.
    const QJsonDocument d = v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject());
    Escreve(QString::fromUtf8(d.toJson(QJsonDocument::Indented)).trimmed());
}

// Imports the folder, prints the outcome, records it in the audit trail and only then reports an
// incomplete run, so what was added before a stop is still shown and recorded.
int Importa(BancoArquivo &banco, const Opcoes &o)
{
    if (o.posicionais.size() != 1)
        return Uso(QStringLiteral("archive import needs one folder"));
    if (!QFileInfo(o.posicionais[0]).isDir())
        return Falha(QStringLiteral("not a folder: %1").arg(o.posicionais[0]));
    // Starts below any real percentage, so that a first report of 0% is printed too.
    int ultimo = -1;
    const ResultadoImportacao r =
        ImportaPasta(banco, o.posicionais[0], [&](int feitos, int total, const QString &) {
            // About a hundred progress lines at most, on standard error so --json stays clean.
            const int passo = total > 0 ? feitos * 100 / total : 100;
            // The percentage is a whole number, so with 400 files counts 1 to 3 give 0 and counts
            // 4 to 7 give 1: a line appears only when it changes. A total of 0 counts as 100,
            // which avoids a division by zero.
            if (passo != ultimo) {
                ultimo = passo;
                std::fprintf(stderr, "import: %d/%d (%d%%)\n", feitos, total, passo);
            }
        });
    if (o.json) {
        QJsonArray danificados, versoes;
        for (const ArquivoRecusado &a : r.Danificados)
            danificados.append(QJsonObject{{"file", a.Caminho}, {"reason", a.Motivo}});
        for (const ArquivoRecusado &a : r.NovasVersoes)
            versoes.append(QJsonObject{{"file", a.Caminho}, {"reason", a.Motivo}});
        // The object is printed for an incomplete run too, with complete set to false; the exit
        // code then says the same.
        EscreveJson(QJsonObject{{"found", r.Encontrados},
                                {"added", r.Adicionados},
                                {"alreadyArchived", r.JaArquivados},
                                {"damaged", danificados},
                                {"newVersions", versoes},
                                {"complete", r.Completa}});
    } else {
        for (const ArquivoRecusado &a : r.Danificados)
            Escreve(QStringLiteral("damaged, skipped: %1: %2").arg(a.Caminho, a.Motivo));
        for (const ArquivoRecusado &a : r.NovasVersoes)
            Escreve(QStringLiteral("changed since archived, added as a new version: %1").arg(a.Caminho));
        Escreve(QStringLiteral("found %1, added %2, already archived %3, damaged %4, new versions %5")
                    .arg(r.Encontrados)
                    .arg(r.Adicionados)
                    .arg(r.JaArquivados)
                    .arg(r.Danificados.size())
                    .arg(r.NovasVersoes.size()));
    }
    // In the archive it imported into.
    AcaoAuditoria acao;
    // One record for the whole run, with the folder as an absolute path so that it does not depend
    // on the current folder.
    acao.Acao = QStringLiteral("import");
    acao.Caminho = QFileInfo(o.posicionais[0]).absoluteFilePath();
    acao.Novo = QStringLiteral("found %1, added %2").arg(r.Encontrados).arg(r.Adicionados);
    // A trail that cannot be written is reported on standard error but does not change the exit
    // code, since the files are already in the archive.
    if (TrilhaAuditoria trilha(banco); !trilha.Registra(acao))
        std::fprintf(stderr, "%s\n",
                     Texto(T40::NaoFoiPossivelGravar).arg(trilha.Erro()).toLocal8Bit().constData());
    // Left until last on purpose: returning sooner would skip the totals and the audit record of a
    // partly finished import.
    if (!r.Completa)
        return Falha(banco.Erro());
    return SaidaOk;
}

constexpr int kLimitePadrao = 1000;

// Fetches one page of entries, then their signatures, and prints both as JSON or as one line per
// entry. All the queries finish before the first line is written, so a failed one leaves no
// partial listing on standard output.
int Procura(BancoArquivo &banco, const Opcoes &o)
{
    if (!o.posicionais.isEmpty())
        return Uso();
    // One more than asked for tells whether the page is the last.
    FiltroBusca f = o.filtro;
    const int limite = o.limiteDado ? f.Limite : kLimitePadrao;
    // With the default of 1000 the query asks for 1001. A limit of 0 is passed on as 0, because
    // adding one would turn "all" into a single entry.
    f.Limite = limite > 0 ? limite + 1 : 0;
    auto entradas = banco.Procura(f);
    if (!entradas)
        return Falha(banco.Erro());
    // With --limit 3, four entries back mean there are more: the fourth is dropped and three are
    // printed. Exactly three back mean this is the last page.
    const bool mais = limite > 0 && int(entradas->size()) > limite;
    if (mais)
        entradas->pop_back();
    // The next offset is the current one plus the limit: --offset 2000 with a limit of 1000
    // suggests --offset 3000. The text stays empty on the last page.
    const QString pagina =
        mais ? QStringLiteral(
                   "%1 acquisitions shown from %2 (limit %3%4): more match, --offset %5 for the next")
                   .arg(entradas->size())
                   .arg(f.Deslocamento)
                   .arg(limite)
                   .arg(o.limiteDado ? QString() : QStringLiteral(", the default"))
                   .arg(f.Deslocamento + limite)
             : QString();
    // The signatures bound to each entry's bytes, in one query for the page.
    QStringList conteudos;
    // Signatures are looked up by content hash rather than by entry id, so entries with the same
    // bytes show the same signatures.
    for (const EntradaArquivo &e : *entradas)
        conteudos << e.Sha256;
    QString erroAssinaturas;
    const auto lidas = AssinaturasDosConteudos(banco, conteudos, &erroAssinaturas);
    // A failed query ends the command, because going on would list signed entries as if they had
    // no signatures.
    if (!lidas)
        return Falha(Texto(T43::NaoFoiPossivelConsultar).arg(erroAssinaturas));
    // Refers into the optional above, which has to stay alive until the listing is done.
    const QHash<QString, std::vector<Assinatura>> &assinaturas = *lidas;
    if (o.json) {
        QJsonArray lista;
        for (const EntradaArquivo &e : *entradas) {
            QJsonObject entrada = EntradaJson(e);
            // A hash with no signatures yields an empty vector, so the key is always there, with
            // an empty array.
            QJsonArray feitas;
            for (const Assinatura &a : assinaturas.value(e.Sha256))
                feitas.append(AssinaturaJson(a));
            entrada.insert(QStringLiteral("signatures"), feitas);
            lista.append(entrada);
        }
        EscreveJson(lista);
        // Beside the document, so that it stays a plain list.
        if (mais)
            std::fprintf(stderr, "%s\n", pagina.toLocal8Bit().constData());
        return SaidaOk;
    }
    for (const EntradaArquivo &e : *entradas) {
        // One piece for each channel that has readings, for example "  ch1 2.5..8 C"; channels
        // without any are left out because their extremes mean nothing.
        QString extremos;
        for (const CanalEntrada &c : e.Canais)
            if (c.Leituras > 0)
                extremos += QStringLiteral("  ch%1 %2..%3 %4")
                                .arg(c.Canal)
                                .arg(c.Minimo)
                                .arg(c.Maximo)
                                .arg(c.Unidade);
        // Shown only when the file has more than one version, so that an ordinary listing stays
        // short.
        const QString versao = e.UltimaVersao > 1
                                   ? QStringLiteral("  (version %1 of %2)").arg(e.Versao).arg(e.UltimaVersao)
                                   : QString();
        QStringList assinadas;
        for (const Assinatura &a : assinaturas.value(e.Sha256))
            assinadas << QStringLiteral("%1 by %2").arg(PalavraSignificado(a.Significado), a.Login);
        const QString assinaturasTexto =
            assinadas.isEmpty() ? QString()
                                : QStringLiteral("  signed: ") + assinadas.join(QStringLiteral(", "));
        // The title, path and other free texts go in together in the last arg call. Given one by
        // one, a title containing something like %8 would have that part replaced by a later
        // value.
        Escreve(QStringLiteral("%1  %2  %3 #%4  \"%5\"%6%7  %8%9%10")
                    .arg(e.Leituras ? Iso(e.Primeira) : QStringLiteral("-"),
                         e.Leituras ? Iso(e.Ultima) : QStringLiteral("-"), NomeModeloEntrada(e.Modelo))
                    .arg(e.NumeroSerie)
                    .arg(e.Titulo, extremos,
                         e.Excursoes ? QStringLiteral("  excursions %1").arg(e.Excursoes) : QString(),
                         e.Caminho, versao, assinaturasTexto));
    }
    Escreve(mais ? pagina : QStringLiteral("%1 acquisitions").arg(entradas->size()));
    return SaidaOk;
}

// The word for what happened to the file on disk, or an empty string when it is intact. Verifica
// relies on the empty string to choose its wording, so a new state needs a word here.
QString ProblemaArquivo(const ProblemaVerificacao &p)
{
    switch (p.Situacao) {
    case SituacaoArquivo::Ausente:
        return QStringLiteral("missing");
    case SituacaoArquivo::Alterado:
        return QStringLiteral("changed");
    case SituacaoArquivo::Intacto:
        break;
    }
    return {};
}

// Does the same for the copy kept in the archive. The two are judged apart, since a file can be
// gone while its copy is good, and the other way round.
QString ProblemaCopia(const ProblemaVerificacao &p)
{
    switch (p.Copia) {
    case SituacaoCopia::SemCopia:
        return QStringLiteral("not kept");
    case SituacaoCopia::Danificada:
        return QStringLiteral("damaged");
    case SituacaoCopia::Guardada:
        break;
    }
    return {};
}

int Verifica(BancoArquivo &banco, const Opcoes &o)
{
    if (!o.posicionais.isEmpty())
        return Uso();
    // No result means the check itself could not run; an empty list means nothing was wrong. The
    // filter goes in as parsed, without the default limit that Procura applies.
    const auto problemas = VerificaArquivos(banco, o.filtro);
    if (!problemas)
        return Falha(banco.Erro());
    if (o.json) {
        QJsonArray lista;
        for (const ProblemaVerificacao &p : *problemas) {
            const QString arquivo = ProblemaArquivo(p), copia = ProblemaCopia(p);
            // Both sides are always stated: a lost file with a good copy gives "missing" and
            // "kept", and an intact file with a bad copy gives null and "damaged".
            lista.append(QJsonObject{{"id", p.Entrada.Id},
                                     {"file", p.Entrada.Caminho},
                                     {"version", p.Entrada.Versao},
                                     {"sha256", p.Entrada.Sha256},
                                     {"problem", arquivo.isEmpty() ? QJsonValue() : QJsonValue(arquivo)},
                                     {"archivedBytes", copia.isEmpty() ? QStringLiteral("kept") : copia}});
        }
        EscreveJson(lista);
    } else {
        for (const ProblemaVerificacao &p : *problemas) {
            const QString arquivo = ProblemaArquivo(p), copia = ProblemaCopia(p);
            // Three cases: the file is bad but its copy is good, and the line gives the id and
            // hash that archive export accepts; both are bad; or only the copy is bad, which is
            // what remains for the last branch.
            if (!arquivo.isEmpty() && copia.isEmpty())
                Escreve(QStringLiteral("%1: %2: the original bytes are kept as version %3 (id %4, sha256 %5)")
                            .arg(arquivo, p.Entrada.Caminho)
                            .arg(p.Entrada.Versao)
                            .arg(p.Entrada.Id)
                            .arg(p.Entrada.Sha256));
            else if (!arquivo.isEmpty())
                Escreve(QStringLiteral("%1: %2: version %3, archived bytes %4")
                            .arg(arquivo, p.Entrada.Caminho)
                            .arg(p.Entrada.Versao)
                            .arg(copia));
            else
                Escreve(QStringLiteral("archived bytes %1: %2, version %3 (id %4)")
                            .arg(copia, p.Entrada.Caminho)
                            .arg(p.Entrada.Versao)
                            .arg(p.Entrada.Id));
        }
        Escreve(problemas->empty() ? QStringLiteral("every file and every kept copy matches the archive")
                                   : Conta((long long)problemas->size(), "entry", "entries")
                                         + QStringLiteral(" with a problem"));
    }
    // A problem gives exit code 1 in both output forms, so a script can test the result without
    // reading the text.
    return problemas->empty() ? SaidaOk : SaidaFalha;
}

// Checks both arguments before touching the archive, then finds the entry, fetches its kept bytes
// and writes them out. Each step needs the one before it and stops the command with its own
// reason.
int Exporta(BancoArquivo &banco, const Opcoes &o)
{
    if (o.posicionais.size() != 1)
        return Uso(QStringLiteral("archive export needs one SHA-256 or entry id"));
    if (o.saida.isEmpty())
        return Uso(QStringLiteral("archive export needs --output FILE"));
    // The operand goes on as text, since it may be a hash or an entry id.
    const auto e = banco.Entrada(o.posicionais[0]);
    if (!e)
        return Falha(banco.Erro());
    const auto bytes = banco.Conteudo(*e);
    if (!bytes)
        return Falha(banco.Erro());
    std::string motivo;
    // The view carries an explicit length, so zero bytes inside the file do not cut it short. It
    // points into the fetched bytes, which must outlive this call.
    if (!GravaArquivoSeguro(QFile::encodeName(o.saida).toStdString(),
                            std::string_view(bytes->constData(), size_t(bytes->size())), &motivo))
        return Falha(QStringLiteral("could not write %1: %2").arg(o.saida, QString::fromStdString(motivo)));
    Escreve(QStringLiteral("wrote %1 (%2 bytes, sha256 %3, version %4 of %5)")
                .arg(o.saida)
                .arg(bytes->size())
                .arg(e->Sha256)
                .arg(e->Versao)
                .arg(e->Caminho));
    return SaidaOk;
}

int CopiaSeguranca(BancoArquivo &banco, const Opcoes &o)
{
    // The target is named by --output alone; a bare file name is refused instead of being taken as
    // the destination.
    if (!o.posicionais.isEmpty() || o.saida.isEmpty())
        return Uso(QStringLiteral("archive backup needs --output FILE"));
    QString erro;
    if (!FazCopiaSeguranca(banco, o.saida, &erro))
        return Falha(erro);
    Escreve(QStringLiteral("backed up %1 entries to %2").arg(banco.Quantidade().value_or(0)).arg(o.saida));
    return SaidaOk;
}

// Loads the backup through the archive already open, then reopens the same address to count the
// entries and write the audit record.
int Restaura(BancoArquivo &banco, const Opcoes &o)
{
    if (o.posicionais.size() != 1)
        return Uso(QStringLiteral("archive restore needs one backup file"));
    QString erro;
    if (!RestauraCopiaSeguranca(banco, o.posicionais[0], &erro))
        return Falha(erro);
    // What is there now, read afresh.
    BancoArquivo restaurado;
    // A second connection, separate from the one that did the restore, so the count and the trail
    // come from what was stored. If it does not open, the command fails even though the restore
    // call succeeded.
    if (!restaurado.Abre(EnderecoConfigurado()))
        return Falha(restaurado.Erro());
    Escreve(QStringLiteral("restored %1 entries from %2; check them with archive verify")
                .arg(restaurado.Quantidade().value_or(0))
                .arg(o.posicionais[0]));
    // The restore itself, chained after the restored trail.
    AcaoAuditoria acao;
    // Written after the restore because the trail comes back with the backup; a record made
    // earlier would not follow the restored ones.
    acao.Acao = QStringLiteral("archive.restore");
    acao.Caminho = QFileInfo(o.posicionais[0]).absoluteFilePath();
    acao.Novo = QStringLiteral("%1 entries").arg(restaurado.Quantidade().value_or(0));
    // Falha is used here only to print: its result is dropped and the command still ends with
    // SaidaOk, because the entries are already restored.
    if (TrilhaAuditoria trilha(restaurado); !trilha.Registra(acao))
        Falha(Texto(T40::NaoFoiPossivelGravar).arg(trilha.Erro()), SaidaOk);
    return SaidaOk;
}

// Takes no operand: the roles are made on the archive already open, and the message names its
// address so that the user can see which one was changed.
int Papeis(BancoArquivo &banco, const Opcoes &o)
{
    if (!o.posicionais.isEmpty())
        return Uso();
    QString erro;
    if (!CriaPapeisArquivo(banco, &erro))
        return Falha(erro);
    Escreve(QStringLiteral(
                "roles mirelo_operador, mirelo_revisor, mirelo_aprovador and mirelo_auditor ready on %1")
                .arg(banco.Endereco().Texto));
    return SaidaOk;
}

int NomeUsuario(BancoArquivo &banco, const Opcoes &o)
{
    // A name of spaces alone is refused like a missing one, since it would leave signatures with a
    // blank printed name.
    if (o.posicionais.size() != 1 || o.nome.trimmed().isEmpty())
        return Uso(QStringLiteral("archive user needs one role and --name"));
    QString erro;
    if (!DefineNomeImpresso(banco, o.posicionais[0], o.nome, &erro))
        return Falha(erro);
    Escreve(Texto(T41::NomeImpresso).arg(o.posicionais[0], o.nome.trimmed()));
    return SaidaOk;
}

} // namespace

// Entry point of the archive command: parses the words, opens the configured archive, prints its
// warnings and hands it to one action function, whose result becomes the exit code.
int ComandoArquivoDados(const Argumentos &args)
{
    Opcoes o;
    QString erro;
    // Works on the raw words, because the shared parser has already grouped options with the words
    // after them by its own rule.
    if (!LeOpcoes(args.brutos, o, erro))
        return Uso(erro);
    // Checked before the archive is opened, so a mistyped action costs no connection. A new action
    // needs an entry here and a branch below: with the entry alone it would fall through to
    // Verifica.
    static const QStringList acoes = {QStringLiteral("import"), QStringLiteral("search"),
                                      QStringLiteral("verify"), QStringLiteral("export"),
                                      QStringLiteral("backup"), QStringLiteral("restore"),
                                      QStringLiteral("roles"),  QStringLiteral("user")};
    if (!acoes.contains(o.acao))
        return Uso(o.acao.isEmpty() ? QString() : QStringLiteral("unknown archive command %1").arg(o.acao));
    BancoArquivo banco;
    // The connection lives in this function and is passed by reference, so it stays open until the
    // action returns.
    if (!banco.Abre(EnderecoConfigurado()))
        return Falha(banco.Erro());
    // An archive that kept only paths until now: the entries whose file is gone stay, named.
    for (const QString &c : banco.SemBytesNaMigracao())
        std::fprintf(stderr,
                     "archive: kept without its bytes (file gone or changed before they were kept): %s\n",
                     c.toLocal8Bit().constData());
    // The warning is printed for every action, but only import and restore are stopped here. For
    // the others the code Falha returns is dropped and the action's own result decides.
    if (banco.SomenteLeitura()) {
        Falha(banco.Aviso());
        if (o.acao == QLatin1String("import") || o.acao == QLatin1String("restore"))
            return SaidaFalha;
    }
    if (o.acao == QLatin1String("import"))
        return Importa(banco, o);
    if (o.acao == QLatin1String("search"))
        return Procura(banco, o);
    if (o.acao == QLatin1String("export"))
        return Exporta(banco, o);
    if (o.acao == QLatin1String("backup"))
        return CopiaSeguranca(banco, o);
    if (o.acao == QLatin1String("restore"))
        return Restaura(banco, o);
    if (o.acao == QLatin1String("roles"))
        return Papeis(banco, o);
    if (o.acao == QLatin1String("user"))
        return NomeUsuario(banco, o);
    // Only verify can get this far, as the list above has turned away unknown words and the other
    // seven actions have returned.
    return Verifica(banco, o);
}
