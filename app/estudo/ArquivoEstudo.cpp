/*
 * Turns a study into key=value text and back, and parses instants, durations and events given as
 * text. TextoArquivoEstudo writes the keys and LeArquivoEstudo reads them, so a key or escape
 * changed in one must change in the other. Both resolve acquisition paths against the study file's
 * own folder. A limit that is not set is written as an empty value and read back as not set. The
 * readers declared in the header leave their result argument untouched when they return false, so
 * a caller keeps what it had.
 */
#include "app/estudo/ArquivoEstudo.h"

#include "app/data/DataHora.h"
#include "app/data/GravacaoSegura.h"
#include "app/textos/Textos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

// Fifteen significant digits write 0.1 as "0.1", where seventeen would show the rounding of the
// double.
QString Numero(double v)
{
    return QString::number(v, 'g', 15);
}

bool LeNumero(const QString &texto, double &v)
{
    bool ok = false;
    v = texto.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}

// One line holds one value: backslash, CR and LF are escaped.
QString Escapa(const QString &s)
{
    QString r;
    for (QChar c : s) {
        if (c == QLatin1Char('\\'))
            r += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            r += QStringLiteral("\\r");
        else
            r += c;
    }
    return r;
}

// Undoes Escapa in a single pass from the left, so an escaped backslash followed by n comes back
// as those two characters and not as a line feed. A backslash before another character yields that
// character, and one at the very end stays.
QString Desescapa(const QString &s)
{
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar c = s[++i];
            r += c == QLatin1Char('n') ? QChar('\n') : c == QLatin1Char('r') ? QChar('\r') : c;
        } else {
            r += s[i];
        }
    }
    return r;
}

QString Faixa(const std::optional<FaixaAceitacao> &f)
{
    return f ? Numero(f->Inferior) + QLatin1Char(':') + Numero(f->Superior) : QString();
}

} // namespace

QString InstanteIso(double dias)
{
    return DiasParaDataHora(dias).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

bool LeInstanteIso(const QString &texto, double &dias)
{
    QDateTime t = QDateTime::fromString(texto.trimmed(), Qt::ISODate);
    if (!t.isValid()) {
        const QDate d = QDate::fromString(texto.trimmed(), Qt::ISODate);
        if (!d.isValid())
            return false;
        t = QDateTime(d, QTime(0, 0), Qt::UTC);
    }
    // Relabels the clock time as UTC without converting it: 10:00 stays 10:00 whatever zone the
    // computer is in.
    t.setTimeSpec(Qt::UTC);
    dias = DataHoraParaDias(t);
    return true;
}

// Two forms are tried in turn. With colons the first number is hours, so "1:30" is 3600 + 30 × 60
// = 5400 s and not ninety seconds; without them a missing unit means seconds. A sign or an
// upper-case unit matches neither form.
bool LeDuracao(const QString &texto, double &segundos)
{
    const QString t = texto.trimmed();
    static const QRegularExpression relogio(
        QStringLiteral("^(\\d+):(\\d{1,2})(?::(\\d{1,2}(?:\\.\\d+)?))?$"));
    static const QRegularExpression unidade(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*([smh]?)$"));
    if (const auto m = relogio.match(t); m.hasMatch()) {
        segundos = m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60
                   + (m.captured(3).isEmpty() ? 0.0 : m.captured(3).toDouble());
        return true;
    }
    if (const auto m = unidade.match(t); m.hasMatch()) {
        const double fator = m.captured(2) == QLatin1String("h")   ? 3600
                             : m.captured(2) == QLatin1String("m") ? 60
                                                                   : 1;
        segundos = m.captured(1).toDouble() * fator;
        return true;
    }
    return false;
}

// One pattern cuts the text into its parts: "2024-03-01 10:02+10m:Porta aberta" gives 10:02, 600 s
// and "Porta aberta", with the space turned into a T for LeInstanteIso. They are gathered in a
// local event and copied out only when all are valid; month 13 fits the pattern but fails as a
// date.
bool LeEventoTexto(const QString &texto, EventoEstudo &ev)
{
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}(?:[T ]\\d{2}:\\d{2}(?::\\d{2})?)?)"
                       "(?:\\+(\\d+:\\d{2}(?::\\d{2})?|\\d+(?:\\.\\d+)?\\s*[smh]?))?(?::(.*))?$"));
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    EventoEstudo e;
    if (!m.hasMatch()
        || !LeInstanteIso(QString(m.captured(1)).replace(QLatin1Char(' '), QLatin1Char('T')), e.Instante))
        return false;
    if (!m.captured(2).isEmpty() && !LeDuracao(m.captured(2), e.DuracaoSegundos))
        return false;
    e.Descricao = m.captured(3).trimmed();
    ev = e;
    return true;
}

QByteArray TextoArquivoEstudo(const Estudo &e, const QString &caminho)
{
    const QDir pasta = QFileInfo(caminho).absoluteDir();
    QStringList l;
    l << QString::fromLatin1(CabecalhoArquivoEstudo);
    l << QStringLiteral("title=") + Escapa(e.Titulo);
    // An end at or beyond ±1e299 counts as open and is written empty; the reader then leaves the
    // end a new study starts with.
    l << QStringLiteral("from=") + (e.Periodo.Inicio > -1e299 ? InstanteIso(e.Periodo.Inicio) : QString());
    l << QStringLiteral("to=") + (e.Periodo.Fim < 1e299 ? InstanteIso(e.Periodo.Fim) : QString());
    l << QStringLiteral("range1=") + Faixa(e.Faixa[0]);
    l << QStringLiteral("range2=") + Faixa(e.Faixa[1]);
    l << QStringLiteral("spread1=") + (e.DispersaoMaxima[0] ? Numero(*e.DispersaoMaxima[0]) : QString());
    l << QStringLiteral("spread2=") + (e.DispersaoMaxima[1] ? Numero(*e.DispersaoMaxima[1]) : QString());
    l << QStringLiteral("recovery=") + (e.RecuperacaoMaxima ? Numero(*e.RecuperacaoMaxima) : QString());
    l << QStringLiteral("mark-word=") + Escapa(e.PalavraMarcas);
    for (const AquisicaoEstudo &a : e.Aquisicoes) {
        const QString absoluto = QFileInfo(a.Caminho).absoluteFilePath();
        // A file outside the study's folder gives a relative path starting with "..", and is
        // stored absolute instead.
        const QString relativo = pasta.relativeFilePath(absoluto);
        l << QString() << QStringLiteral("[acquisition]");
        l << QStringLiteral("file=") + Escapa(relativo.startsWith(QLatin1String("..")) ? absoluto : relativo);
        l << QStringLiteral("sha256=") + a.Sha256;
        l << QStringLiteral("name=") + Escapa(a.Posicao.Nome);
        l << QStringLiteral("x=") + (a.Posicao.X ? Numero(*a.Posicao.X) : QString());
        l << QStringLiteral("y=") + (a.Posicao.Y ? Numero(*a.Posicao.Y) : QString());
        l << QStringLiteral("level=") + PalavraNivel(a.Posicao.Nivel);
        l << QStringLiteral("reference=") + (a.Referencia ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    for (const EventoEstudo &ev : e.Eventos) {
        l << QString() << QStringLiteral("[event]");
        l << QStringLiteral("at=") + InstanteIso(ev.Instante);
        l << QStringLiteral("duration=") + Numero(ev.DuracaoSegundos);
        l << QStringLiteral("text=") + Escapa(ev.Descricao);
    }
    return (l.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// The path also goes to TextoArquivoEstudo, since relative paths depend on where the file will
// lie: saving in another folder writes other text. On failure `erro` gets a general message and,
// below it, the writer's reason.
bool GravaArquivoEstudo(const Estudo &estudo, const QString &caminho, QString &erro)
{
    std::string motivo;
    if (GravaArquivoSeguro(caminho.toStdString(), TextoArquivoEstudo(estudo, caminho).toStdString(), &motivo))
        return true;
    erro = Texto(T14::ErroGravacaoArquivo) + QStringLiteral("\n") + QString::fromStdString(motivo);
    return false;
}

// Walks the lines once, remembering the section, and builds a separate Estudo that replaces the
// caller's only after the last check. The first invalid line ends the reading.
bool LeArquivoEstudo(const QString &caminho, Estudo &estudo, QString &erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = Texto(T34::ArquivoNaoAbre).arg(caminho, f.errorString());
        return false;
    }
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (linhas.isEmpty() || linhas[0].trimmed() != QLatin1String(CabecalhoArquivoEstudo)) {
        erro = Texto(T34::NaoArquivoEstudo).arg(caminho);
        return false;
    }
    const QDir pasta = QFileInfo(caminho).absoluteDir();
    Estudo e;
    enum { Geral, Aquisicao, Evento, Outra } secao = Geral;
    for (qsizetype n = 1; n < linhas.size(); ++n) {
        QString linha = linhas[n];
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.trimmed().isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        auto falha = [&](const QString &porque) {
            erro = Texto(T34::LinhaValorInvalido).arg(caminho).arg(n + 1).arg(porque);
            return false;
        };
        if (linha.startsWith(QLatin1Char('['))) {
            const QString nome = linha.trimmed();
            if (nome == QLatin1String("[acquisition]")) {
                secao = Aquisicao;
                // Each heading adds an entry, and the keys that follow fill the last one.
                e.Aquisicoes.emplace_back();
            } else if (nome == QLatin1String("[event]")) {
                secao = Evento;
                e.Eventos.emplace_back();
            } else {
                // Keys under an unknown heading match no branch below and are passed over, but
                // each line still needs its "=".
                secao = Outra;
            }
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Rejects a line with no "=" (−1) and one with nothing before it (0).
        if (igual <= 0)
            return falha(linha);
        // Only the first "=" separates, so "text=a=b" has the value "a=b". Titles, names and paths
        // keep their outer spaces in `valor`, while numbers and fixed words use the trimmed `v`.
        const QString chave = linha.left(igual).trimmed(), valor = Desescapa(linha.mid(igual + 1));
        const QString v = valor.trimmed();
        double numero = 0;
        // Empty clears the limit, a number sets it, and anything else fails the line. No units are
        // accepted here: recovery=900 works and recovery=15m does not.
        auto numeroOpcional = [&](std::optional<double> &destino) {
            if (v.isEmpty())
                destino.reset();
            else if (LeNumero(v, numero))
                destino = numero;
            else
                return false;
            return true;
        };
        bool ok = true;
        if (secao == Geral) {
            if (chave == QLatin1String("title"))
                e.Titulo = valor;
            else if (chave == QLatin1String("from"))
                ok = v.isEmpty() || LeInstanteIso(v, e.Periodo.Inicio);
            else if (chave == QLatin1String("to"))
                ok = v.isEmpty() || LeInstanteIso(v, e.Periodo.Fim);
            else if (chave == QLatin1String("range1") || chave == QLatin1String("range2")) {
                auto &faixa = e.Faixa[chave.endsWith(QLatin1Char('2')) ? 1 : 0];
                const QStringList partes = v.split(QLatin1Char(':'));
                // Exactly two numbers in rising order are accepted, equal ones included: "2:8" and
                // "5:5" pass, while "8:2" and "2:" fail the line.
                double lo = 0, hi = 0;
                if (v.isEmpty())
                    faixa.reset();
                else if (partes.size() == 2 && LeNumero(partes[0], lo) && LeNumero(partes[1], hi) && lo <= hi)
                    faixa = FaixaAceitacao{lo, hi};
                else
                    ok = false;
            } else if (chave == QLatin1String("spread1") || chave == QLatin1String("spread2"))
                ok = numeroOpcional(e.DispersaoMaxima[chave.endsWith(QLatin1Char('2')) ? 1 : 0]);
            else if (chave == QLatin1String("recovery"))
                ok = numeroOpcional(e.RecuperacaoMaxima);
            else if (chave == QLatin1String("mark-word"))
                e.PalavraMarcas = valor;
        } else if (secao == Aquisicao) {
            AquisicaoEstudo &a = e.Aquisicoes.back();
            if (chave == QLatin1String("file"))
                a.Caminho = QDir::cleanPath(pasta.absoluteFilePath(valor));
            else if (chave == QLatin1String("sha256"))
                a.Sha256 = v.toLower();
            else if (chave == QLatin1String("name"))
                a.Posicao.Nome = valor;
            else if (chave == QLatin1String("x"))
                ok = numeroOpcional(a.Posicao.X);
            else if (chave == QLatin1String("y"))
                ok = numeroOpcional(a.Posicao.Y);
            else if (chave == QLatin1String("level")) {
                const auto nivel = NivelDaPalavra(v);
                ok = nivel.has_value();
                a.Posicao.Nivel = nivel.value_or(NivelPosicao::Nenhum);
            } else if (chave == QLatin1String("reference"))
                a.Referencia = v == QLatin1String("yes");
        } else if (secao == Evento) {
            EventoEstudo &ev = e.Eventos.back();
            if (chave == QLatin1String("at"))
                ok = LeInstanteIso(v, ev.Instante);
            else if (chave == QLatin1String("duration"))
                ok = LeDuracao(v, ev.DuracaoSegundos);
            else if (chave == QLatin1String("text"))
                ev.Descricao = valor;
        }
        if (!ok)
            return falha(linha);
    }
    // Runs last because file= may stand anywhere in its section; an entry that never had the key
    // still has an empty path.
    for (size_t i = 0; i < e.Aquisicoes.size(); ++i)
        if (e.Aquisicoes[i].Caminho.isEmpty()) {
            erro = Texto(T34::AquisicaoNaoTemArquivo).arg(caminho).arg(i + 1);
            return false;
        }
    estudo = std::move(e);
    return true;
}
