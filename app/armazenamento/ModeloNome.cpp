#include "app/armazenamento/ModeloNome.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/textos/Textos.h"

#include <QRegularExpression>

namespace {

const QStringList kSemFormato = {QStringLiteral("serial"), QStringLiteral("title"), QStringLiteral("model")};
const QStringList kComFormato = {QStringLiteral("first"), QStringLiteral("last"),
                                 QStringLiteral("downloaded")};

// File systems stop a name at 255 bytes. A folder may take them all; the file's own name must
// leave room for the storing temporary's decoration (".NAME.PID-xxxxxxxx.tmp": two dots, a pid
// of up to 7 digits, a dash, 8 hex digits, ".tmp") and for that of the safe write that fills it
// (".tmp-PID-N", N up to 10 digits); "-100000" with the longest export suffix
// ("_relatorio.pdf") is shorter.
constexpr int kBytesNome = 255;
constexpr int kDecoracaoTemporario = (2 + 7 + 1 + 8 + 4) + (5 + 7 + 1 + 10);
constexpr int kBytesArquivo = kBytesNome - kDecoracaoTemporario;

// The UTF-8 length of one character starting at `i` (a pair of surrogates is one character;
// a lone one becomes the 3-byte replacement character when the name is encoded).
int BytesCaractere(QStringView s, qsizetype i, qsizetype &unidades)
{
    const char16_t c = s.at(i).unicode();
    unidades = 1;
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode())) {
        unidades = 2;
        return 4;
    }
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

// `s` cut to at most `maximo` bytes of UTF-8, between whole characters.
QString CortaEmBytes(const QString &s, int maximo)
{
    int bytes = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        qsizetype unidades = 1;
        const int b = BytesCaractere(s, i, unidades);
        if (bytes + b > maximo)
            break;
        bytes += b;
        i += unidades;
    }
    return i == s.size() ? s : s.left(i).trimmed();
}

struct Pedaco {
    bool marcador = false;
    QString texto;   // literal text, or the placeholder's name
    QString formato; // date format of a placeholder that takes one
};

// Splits the template; on a fault, `erro` says why.
QList<Pedaco> Decompoe(const QString &modelo, QString &erro)
{
    QList<Pedaco> pedacos;
    QString literal;
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        const QChar c = modelo.at(i);
        if (c == QLatin1Char('}')) {
            erro = Texto(T20::ChaveModeloNomeNao).arg(modelo);
            return {};
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        const qsizetype fim = modelo.indexOf(QLatin1Char('}'), i + 1);
        const qsizetype outra = modelo.indexOf(QLatin1Char('{'), i + 1);
        if (fim < 0 || (outra >= 0 && outra < fim)) {
            erro = Texto(T20::ChaveModeloNomeNao).arg(modelo);
            return {};
        }
        if (!literal.isEmpty())
            pedacos.append({false, literal, {}});
        literal.clear();
        const QString dentro = modelo.mid(i + 1, fim - i - 1);
        const qsizetype doisPontos = dentro.indexOf(QLatin1Char(':'));
        Pedaco p{true, doisPontos < 0 ? dentro : dentro.left(doisPontos), {}};
        const bool comFormato = kComFormato.contains(p.texto);
        if (doisPontos >= 0)
            p.formato = dentro.mid(doisPontos + 1);
        if (!(comFormato || (kSemFormato.contains(p.texto) && doisPontos < 0))
            || (comFormato && doisPontos >= 0 && p.formato.isEmpty())) {
            erro = Texto(T20::MarcadorDesconhecidoModeloNome)
                       .arg(QLatin1Char('{') + dentro + QLatin1Char('}'),
                            MarcadoresValidos().join(QStringLiteral(", ")));
            return {};
        }
        if (comFormato && p.formato.isEmpty())
            p.formato = FormatoDataPadrao;
        pedacos.append(p);
        i = fim;
    }
    if (!literal.isEmpty())
        pedacos.append({false, literal, {}});
    return pedacos;
}

// Zero stands for "no such moment" and gives empty text, so without readings the default template
// yields "1234/1234_".
QString Instante(double dias, const QString &formato)
{
    return dias == 0 ? QString() : DiasParaDataHora(dias).toString(formato);
}

} // namespace

QStringList MarcadoresValidos()
{
    return {QStringLiteral("{serial}"),      QStringLiteral("{title}"),
            QStringLiteral("{model}"),       QStringLiteral("{first:FORMAT}"),
            QStringLiteral("{last:FORMAT}"), QStringLiteral("{downloaded:FORMAT}")};
}

QString LimpaNomeArquivo(const QString &texto, bool barraProibida)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (const QChar c : texto) {
        // Control characters are refused along with the listed signs. The slash depends on the
        // caller: it separates folders in template text but must not do so inside a value.
        const bool proibido = c.unicode() < 0x20 || c == QChar(0x7F)
                              || QStringLiteral("\\:*?\"<>|").contains(c)
                              || (barraProibida && c == QLatin1Char('/'));
        limpo += proibido ? QLatin1Char('_') : c;
    }
    return limpo;
}

QString ValidaModeloNome(const QString &modelo)
{
    QString erro;
    const QList<Pedaco> pedacos = Decompoe(modelo, erro);
    if (!erro.isEmpty())
        return erro;
    if (modelo.trimmed().isEmpty())
        return Texto(T20::ModeloNomeResultaNome);
    if (modelo.startsWith(QLatin1Char('/')) || modelo.startsWith(QLatin1Char('~')))
        return Texto(T20::ModeloNomeDeveResultar).arg(modelo);
    for (const Pedaco &p : pedacos)
        if (!p.marcador && p.texto.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            return Texto(T20::ModeloNomeDeveResultar).arg(modelo);
    return {};
}

DadosNome DadosDaColeta(const COLETA &coleta, double momentoDescarga)
{
    DadosNome d;
    d.numeroSerie = coleta.NumeroSerie;
    d.titulo = Cp1252ParaQString(QByteArray::fromStdString(coleta.Titulo)).trimmed();
    // The model's name as the information page shows it ("Indefinido" for an unknown code).
    d.modelo = NomeModelo(coleta.Modelo);
    if (coleta.Leituras && !coleta.Leituras->empty()) {
        d.primeira = coleta.Leituras->front().DataHora;
        d.ultima = coleta.Leituras->back().DataHora;
    }
    d.descarga = momentoDescarga;
    return d;
}

NomeExpandido ExpandeModeloNome(const QString &modelo, const DadosNome &dados)
{
    NomeExpandido r;
    r.erro = ValidaModeloNome(modelo);
    if (!r.erro.isEmpty())
        return r;
    QString erro;
    QString caminho;
    for (const Pedaco &p : Decompoe(modelo, erro)) {
        if (!p.marcador) {
            caminho += LimpaNomeArquivo(p.texto, false);
            continue;
        }
        QString valor;
        bool barraProibida = true;
        if (p.texto == QLatin1String("serial"))
            valor = QString::number(dados.numeroSerie);
        else if (p.texto == QLatin1String("title"))
            valor = dados.titulo;
        else if (p.texto == QLatin1String("model"))
            valor = dados.modelo;
        else {
            // A date format is template text: its "/" makes folders like the template's own.
            barraProibida = false;
            valor = Instante(p.texto == QLatin1String("first")  ? dados.primeira
                             : p.texto == QLatin1String("last") ? dados.ultima
                                                                : dados.descarga,
                             p.formato);
        }
        caminho += LimpaNomeArquivo(valor, barraProibida);
    }
    QStringList segmentos;
    for (QString s : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        s = s.trimmed();
        // Names of dots only would climb out of the folder or vanish; a hidden name is kept.
        if (!s.isEmpty() && s.count(QLatin1Char('.')) == s.size())
            s.fill(QLatin1Char('_'));
        if (!s.isEmpty())
            segmentos << CortaEmBytes(s, kBytesNome);
    }
    if (!segmentos.isEmpty())
        segmentos.last() = CortaEmBytes(segmentos.last(), kBytesArquivo);
    if (segmentos.isEmpty()) {
        r.erro = Texto(T20::ModeloNomeResultaNome);
        return r;
    }
    r.relativo = segmentos.join(QLatin1Char('/'));
    return r;
}
