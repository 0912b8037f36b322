// dump: every field and reading of an acquisition file, as text or JSON.
#include "tools/cli/Cli.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/textos/Textos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// The bytes are taken by length, not up to a terminator, so a zero byte inside a field does not
// cut the text short.
QString Texto1252(const std::string &s)
{
    return Cp1252ParaQString(QByteArrayView(s.data(), qsizetype(s.size())));
}

// Local date-time without a zone; rounded to the millisecond, then cut to seconds.
QString Iso(double dias)
{
    return DiasParaDataHora(dias).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// A missing font becomes null, which keeps it apart from a font with empty or zero fields. The
// style bits are opened into one boolean each, while Estilos keeps the raw value so that bits
// without a name here still show.
QJsonValue Fonte(const std::shared_ptr<const FonteMarcas> &f)
{
    if (!f)
        return QJsonValue::Null;
    return QJsonObject{{"Nome", Texto1252(f->Nome)},
                       {"Negrito", (f->Estilos & FonteMarcas::Negrito) != 0},
                       {"Italico", (f->Estilos & FonteMarcas::Italico) != 0},
                       {"Sublinhado", (f->Estilos & FonteMarcas::Sublinhado) != 0},
                       {"Riscado", (f->Estilos & FonteMarcas::Riscado) != 0},
                       {"Estilos", f->Estilos},
                       {"Tamanho", f->Tamanho},
                       {"Cor", qint64(f->Cor)}};
}

// Both channels and both formulas are always written, even when the acquisition does not use them;
// a reader of the JSON has to consult CanaisAtivos and NumeroCanaisFormula to know which values
// count.
QJsonObject Leitura(const Nodo_leitura &n)
{
    return QJsonObject{{"ValorCanal1", n.ValorCanal1},
                       {"ValorCanal2", n.ValorCanal2},
                       {"ValorFormula1", n.ValorFormula1},
                       {"ValorFormula2", n.ValorFormula2},
                       {"DataHora", Iso(n.DataHora)},
                       {"TextoMarca1", Texto1252(n.TextoMarca1())},
                       {"TextoMarca2", Texto1252(n.TextoMarca2())}};
}

// Every field of the record but the readings, in declaration order.
QList<QPair<QString, QJsonValue>> Campos(const COLETA &c)
{
    // The text dump prints the fields in this order, whereas QJsonObject sorts its keys, so order
    // matters only for text. The names are the output's keys, and renaming one changes what
    // scripts read. CanalConversao is derived: CanaisAtivos 2 gives 2, while 1 and 3 both give 1.
    return {
        {"SensorCanal1", c.SensorCanal1},
        {"SensorCanal2", c.SensorCanal2},
        {"NumeroCanais", c.NumeroCanais},
        {"NumeroCanaisFormula", c.NumeroCanaisFormula},
        {"CanaisAtivos", c.CanaisAtivos},
        // The channel a one-channel reading holds, under its earlier name.
        {"CanalConversao", c.CanaisAtivos == 2 ? 2 : 1},
        {"Intervalo", c.Intervalo},
        {"Reservado", c.Reservado},
        {"ModoAquisicaoCanal1", c.ModoAquisicaoCanal1},
        {"ModoAquisicaoCanal2", c.ModoAquisicaoCanal2},
        {"DecimaisCanal1", c.DecimaisCanal1},
        {"DecimaisCanal2", c.DecimaisCanal2},
        {"DecimaisFormula1", c.DecimaisFormula1},
        {"DecimaisFormula2", c.DecimaisFormula2},
        {"OffsetIndicacao1", c.OffsetIndicacao1},
        {"OffsetIndicacao2", c.OffsetIndicacao2},
        {"DecimaisOffset1", c.DecimaisOffset1},
        {"DecimaisOffset2", c.DecimaisOffset2},
        {"FatorMedidor", c.FatorMedidor},
        {"FatorEscala", c.FatorEscala},
        {"ResultadoFormula1", c.ResultadoFormula1},
        {"ResultadoFormula2", c.ResultadoFormula2},
        {"MarcasCanal1", c.MarcasCanal1},
        {"MarcasCanal2", c.MarcasCanal2},
        {"AlarmeInferior1", c.AlarmeInferior1},
        {"AlarmeSuperior1", c.AlarmeSuperior1},
        {"AlarmeInferior2", c.AlarmeInferior2},
        {"AlarmeSuperior2", c.AlarmeSuperior2},
        {"ValorAlarmeInferior1", c.ValorAlarmeInferior1},
        {"ValorAlarmeSuperior1", c.ValorAlarmeSuperior1},
        {"ValorAlarmeInferior2", c.ValorAlarmeInferior2},
        {"ValorAlarmeSuperior2", c.ValorAlarmeSuperior2},
        {"PrimeiraAquisicao", Iso(c.PrimeiraAquisicao)},
        {"UltimaAquisicao", Iso(c.UltimaAquisicao)},
        {"MomentoColeta", Iso(c.MomentoColeta)},
        {"MinimoCanal1", c.MinimoCanal1},
        {"MaximoCanal1", c.MaximoCanal1},
        {"MinimoCanal2", c.MinimoCanal2},
        {"MaximoCanal2", c.MaximoCanal2},
        {"TotalAquisicoes", c.TotalAquisicoes},
        {"CapacidadeMemoria", c.CapacidadeMemoria},
        {"NumeroLeituras", c.NumeroLeituras},
        {"NumeroSerie", c.NumeroSerie},
        {"Modelo", c.Modelo},
        {"VersaoFirmware", c.VersaoFirmware},
        {"VersaoArquivo", c.VersaoArquivo},
        {"Titulo", Texto1252(c.Titulo)},
        {"Comentario", Texto1252(c.Comentario)},
        {"TagCanal1", Texto1252(c.TagCanal1)},
        {"TagCanal2", Texto1252(c.TagCanal2)},
        {"TagFormula1", Texto1252(c.TagFormula1)},
        {"TagFormula2", Texto1252(c.TagFormula2)},
        {"UnidadeCanal1", Texto1252(c.UnidadeCanal1)},
        {"UnidadeCanal2", Texto1252(c.UnidadeCanal2)},
        {"UnidadeFormula1", Texto1252(c.UnidadeFormula1)},
        {"UnidadeFormula2", Texto1252(c.UnidadeFormula2)},
        {"UnidadeTemperatura1", c.UnidadeTemperatura1},
        {"UnidadeTemperatura2", c.UnidadeTemperatura2},
        {"ModoInicio", c.ModoInicio},
        {"ModoFim", c.ModoFim},
        {"DataInicio", Iso(c.DataInicio)},
        {"DataFim", Iso(c.DataFim)},
        {"AquisicoesFim", c.AquisicoesFim},
        {"MinMaxTrocados1", c.MinMaxTrocados1},
        {"MinMaxTrocados2", c.MinMaxTrocados2},
        {"FonteMarcas1", Fonte(c.FonteMarcas1)},
        {"FonteMarcas2", Fonte(c.FonteMarcas2)},
        {"CorFundoMarcas1", c.CorFundoMarcas1},
        {"CorFundoMarcas2", c.CorFundoMarcas2},
    };
}

// Puts a field's value on one line: strings go without quotes, null as a dash, and an object, such
// as a font, as compact JSON.
QString TextoDoValor(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isNull())
        return QStringLiteral("-");
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    // Seventeen significant digits are enough to read the same double back, at the price of forms
    // such as 0.10000000000000001 for 0.1.
    return QString::number(v.toDouble(), 'g', 17);
}

} // namespace

// Declared here instead of through a header, so the parameters must be kept equal to those of the
// definitions or the program does not link.
bool EhArquivoJuncao(const QString &caminho);
int DumpJuncao(const Argumentos &args);

// Loads the whole file first and prints afterwards, so a file that cannot be read produces an
// error and no partial dump.
int ComandoDump(const Argumentos &args)
{
    if (args.posicionais.size() != 1)
        return Falha(QStringLiteral("usage: mirelo-cli dump FILE [--json]"), SaidaUso);
    // The kind of file is decided before AbreArquivoColeta is tried. DumpJuncao gets the same
    // arguments, so it sees --json too.
    if (EhArquivoJuncao(args.posicionais[0]))
        return DumpJuncao(args);
    COLETA c;
    const int codigo = AbreArquivoColeta(args.posicionais[0].toStdString(), c);
    if (codigo != ArquivoLido)
        return Falha(MensagemArquivo(codigo));

    // Built once and used by both formats, so a field added to Campos appears in the text and in
    // the JSON.
    const auto campos = Campos(c);
    // The record may have no list of readings; the empty one takes its place and both formats then
    // show zero readings. The reference binds to either list without copying it, so vazia has to
    // live as long as leituras.
    const ListaLeituras vazia;
    const ListaLeituras &leituras = c.Leituras ? *c.Leituras : vazia;
    if (args.json) {
        QJsonObject raiz;
        for (const auto &[nome, valor] : campos)
            raiz.insert(nome, valor);
        QJsonArray lista;
        for (const auto &n : leituras)
            lista.append(Leitura(n));
        // The readings sit beside the fields in the same object, so no field in Campos may be
        // called "Leituras": insert would replace it.
        raiz.insert("Leituras", lista);
        // The indented form ends with a line break, which trimmed removes before the text is
        // written.
        Escreve(QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Indented)).trimmed());
        return SaidaOk;
    }
    for (const auto &[nome, valor] : campos)
        Escreve(nome + QStringLiteral(": ") + TextoDoValor(valor));
    // This counts the readings actually held in the list; the NumeroLeituras field printed above
    // is the number kept in the record.
    Escreve(QStringLiteral("Leituras: %1").arg(leituras.size()));
    for (const auto &n : leituras) {
        // Columns are separated by tabs. Time and both channels are always there, so their
        // positions are fixed; what follows depends on the file and on the reading.
        QString linha = Iso(n.DataHora) + '\t' + QString::number(n.ValorCanal1, 'g', 17) + '\t'
                        + QString::number(n.ValorCanal2, 'g', 17);
        // One formula adds one column and two add both, so the formula columns are the same for
        // all readings of a file.
        if (c.NumeroCanaisFormula >= 1)
            linha += '\t' + QString::number(n.ValorFormula1, 'g', 17);
        if (c.NumeroCanaisFormula == 2)
            linha += '\t' + QString::number(n.ValorFormula2, 'g', 17);
        // A mark on either channel writes both texts, so that a mark on channel 2 alone is still
        // found in the second place, after an empty pair of quotes. With one formula, an unmarked
        // reading has 4 columns and a marked one 6.
        if (!n.TextoMarca1().empty() || !n.TextoMarca2().empty())
            linha += QStringLiteral("\t\"%1\"\t\"%2\"")
                         .arg(Texto1252(n.TextoMarca1()), Texto1252(n.TextoMarca2()));
        Escreve(linha);
    }
    return SaidaOk;
}
