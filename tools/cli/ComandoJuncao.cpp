// join, and dump and convert of junction files (.mrj).
#include "tools/cli/Cli.h"

#include "app/data/ArquivoColeta.h"
#include "app/junction/ArquivoJuncao.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/textos/Textos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Built from pointer and length, not from a terminator, so a zero byte inside the string does not
// cut the view short. The view copies nothing and only has to last for the call.
QString Texto1252(const std::string &s)
{
    return Cp1252ParaQString(QByteArrayView(s.data(), qsizetype(s.size())));
}

// Whole seconds only and no zone suffix: fractions of a second in the day count do not show in the
// dump.
QString Iso(double dias)
{
    return DiasParaDataHora(dias).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString Numero(double v)
{
    return QString::number(v, 'g', 17);
}

// Field list shared by the JSON and the text dump, so a field added here shows up in both.
// QJsonObject keeps its keys sorted, so the order written below is not the order of the output.
// The text dump passes false for leituras because it prints the readings itself, one per line.
QJsonObject Bloco(const Nodo_Juncao &n, bool leituras)
{
    QJsonObject o{{"NumeroCanais", n.NumeroCanais},
                  {"CanaisAtivos", n.CanaisAtivos},
                  {"TemCanal1", n.TemCanal1},
                  {"TemCanal2", n.TemCanal2},
                  {"TagCanal1", Texto1252(n.TagCanal1)},
                  {"TagCanal2", Texto1252(n.TagCanal2)},
                  {"UnidadeCanal1", Texto1252(n.UnidadeCanal1)},
                  {"UnidadeCanal2", Texto1252(n.UnidadeCanal2)},
                  {"Intervalo", n.Intervalo},
                  {"MinimoComum", n.MinimoComum},
                  {"MaximoComum", n.MaximoComum},
                  {"DecimaisCanal1", n.DecimaisCanal1},
                  {"DecimaisCanal2", n.DecimaisCanal2},
                  {"PrimeiraAquisicao", Iso(n.PrimeiraAquisicao)},
                  {"UltimaAquisicao", Iso(n.UltimaAquisicao)},
                  {"NumeroLeituras", n.NumeroLeituras}};
    if (leituras) {
        QJsonArray lista;
        for (const Nodo_leitura &l : n.ListaOuVazia())
            lista.append(QJsonObject{{"ValorCanal1", l.ValorCanal1},
                                     {"ValorCanal2", l.ValorCanal2},
                                     {"DataHora", Iso(l.DataHora)},
                                     {"TextoMarca1", Texto1252(l.TextoMarca1())},
                                     {"TextoMarca2", Texto1252(l.TextoMarca2())}});
        // Inserted even when the loop added nothing, so a block without readings still has
        // "Leituras", as an empty array.
        o.insert("Leituras", lista);
    }
    return o;
}

// Hands back what Falha returns, so a command can report a read error and leave in one return
// statement.
int FalhaLeitura(int codigo)
{
    return Falha(MensagemArquivo(codigo));
}

} // namespace

// Goes by the end of the name alone, in any letter case ("X.MRJ" passes); the file is not opened.
bool EhArquivoJuncao(const QString &caminho)
{
    return caminho.endsWith(QLatin1String(".mrj"), Qt::CaseInsensitive);
}

// Takes the first positional argument without counting, so the caller must have made sure there is
// one.
int DumpJuncao(const Argumentos &args)
{
    Juncao j;
    // The file is read completely before anything is printed, so a read error never follows half a
    // dump.
    if (const int codigo = LeArquivoJuncao(args.posicionais[0].toStdString(), j); codigo != JuncaoLida)
        return FalhaLeitura(codigo);
    if (args.json) {
        QJsonArray blocos;
        for (const Nodo_Juncao &n : j.Nodos)
            blocos.append(Bloco(n, true));
        const QJsonObject raiz{{"UnidadeEsquerda", Texto1252(j.UnidadeEsquerda)},
                               {"UnidadeDireita", Texto1252(j.UnidadeDireita)},
                               {"Blocos", blocos}};
        // Indented JSON ends with a newline of its own; trimmed() takes it off before the text
        // goes to Escreve.
        Escreve(QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Indented)).trimmed());
        return SaidaOk;
    }
    Escreve(QStringLiteral("UnidadeEsquerda: ") + Texto1252(j.UnidadeEsquerda));
    Escreve(QStringLiteral("UnidadeDireita: ") + Texto1252(j.UnidadeDireita));
    Escreve(QStringLiteral("Blocos: %1").arg(j.Nodos.size()));
    int b = 0;
    for (const Nodo_Juncao &n : j.Nodos) {
        Escreve(QStringLiteral("Bloco %1").arg(++b));
        const QJsonObject o = Bloco(n, false);
        // Runs in key order, from CanaisAtivos to UnidadeCanal2. Texts are printed as they are,
        // and the rest goes through Numero for full precision.
        for (auto it = o.begin(); it != o.end(); ++it)
            Escreve(QStringLiteral("  ") + it.key() + QStringLiteral(": ")
                    + (it->isString() ? it->toString() : Numero(it->toDouble())));
        for (const Nodo_leitura &l : n.ListaOuVazia()) {
            QString linha = QStringLiteral("  ") + Iso(l.DataHora) + '\t' + Numero(l.ValorCanal1) + '\t'
                            + Numero(l.ValorCanal2);
            // Both marks are written when either has text, so a line has three columns or five,
            // and a lone second mark still lands in the fifth. The two texts go into one arg()
            // call because chained calls would replace a "%2" found inside the first mark.
            if (!l.TextoMarca1().empty() || !l.TextoMarca2().empty())
                linha += QStringLiteral("\t\"%1\"\t\"%2\"")
                             .arg(Texto1252(l.TextoMarca1()), Texto1252(l.TextoMarca2()));
            Escreve(linha);
        }
    }
    return SaidaOk;
}

// Reads the junction into memory and writes it out again with the same writer the join command
// uses. It needs two positional arguments, input then output, and does not count them itself.
int ConvertJuncao(const Argumentos &args)
{
    Juncao j;
    if (const int codigo = LeArquivoJuncao(args.posicionais[0].toStdString(), j); codigo != JuncaoLida)
        return FalhaLeitura(codigo);
    std::string motivo;
    // The reason is decoded as local 8-bit text, unlike the texts inside the junction, which are
    // Windows-1252.
    if (!GravaArquivoJuncao(args.posicionais[1].toStdString(), j, &motivo))
        return Falha(Texto(T14::ErroGravacaoArquivo) + QStringLiteral(" (")
                     + QString::fromLocal8Bit(motivo.c_str()) + ')');
    return SaidaOk;
}

// join A.mrl B.mrl ... --output J.mrj: the junction the window builds from those charts.
int ComandoJuncao(const Argumentos &args)
{
    const QString uso = QStringLiteral("usage: mirelo-cli join A.mrl B.mrl ... --output J.mrj");
    QString saida;
    QStringList entradas;
    // Files and --output may come in any order: "A.mrl --output J.mrj B.mrl" gives the inputs
    // A.mrl and B.mrl. The argument after --output is taken as it stands, a repeated --output
    // replaces the earlier one, and any other option starting with -- ends in the usage text.
    for (qsizetype i = 0; i < args.brutos.size(); ++i) {
        const QString &a = args.brutos[i];
        if (a == QLatin1String("--output")) {
            if (i + 1 >= args.brutos.size())
                return Falha(uso, SaidaUso);
            saida = args.brutos[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            return Falha(uso, SaidaUso);
        } else {
            entradas << a;
        }
    }
    // An empty name given to --output counts as missing too.
    if (saida.isEmpty() || entradas.isEmpty())
        return Falha(uso, SaidaUso);
    std::vector<Nodo_Juncao> nodos;
    // Every input is opened before the output is touched. The first one that fails ends the
    // command with its name in the message, as there may be several.
    for (const QString &entrada : entradas) {
        COLETA c;
        if (const int codigo = AbreArquivoColeta(entrada.toStdString(), c); codigo != ArquivoLido)
            return Falha(entrada + QStringLiteral(": ") + MensagemArquivo(codigo));
        // Nodes are handed to MontaJuncao in command line order.
        nodos.push_back(NodoDaColeta(c));
    }
    Juncao j;
    // The nodes are moved away here, so nodos must not be used afterwards. A refusal returns
    // before the write, which leaves a file already at the output path as it was.
    if (const RecusaJuncao recusa = MontaJuncao(std::move(nodos), j); recusa != RecusaJuncao::Nenhuma)
        return Falha(Texto(MensagemRecusa(recusa)));
    std::string motivo;
    if (!GravaArquivoJuncao(saida.toStdString(), j, &motivo))
        return Falha(Texto(T14::ErroGravacaoArquivo) + QStringLiteral(" (")
                     + QString::fromLocal8Bit(motivo.c_str()) + ')');
    return SaidaOk;
}
