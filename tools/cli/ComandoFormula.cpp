// formula: the formula catalogue, and a formula applied to an acquisition file as the formula
// chart of the program would make and save it.
#include "tools/cli/Cli.h"

#include "app/formula/AplicacaoFormula.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/Auxiliares.h"
#include "app/formula/CalculoFormula.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/DocumentoColeta.h"
#include "app/textos/Idioma.h"
#include "app/formula/FormulaIni.h"
#include "app/formula/RegrasFormula.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/textos/Textos.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// Lists the formula catalogue or applies one of its formulas to a range of readings and saves the
// outcome as a new acquisition. Applying follows a fixed chain: options are parsed, the file is
// opened, the catalogue record is fitted to the acquisition, the coefficients are checked as text,
// and only then is the formula calculated and the document written. Limits that depend on the
// file, such as the last reading or the active channels, are checked after it is open.
constexpr const char *kUso =
    "usage: mirelo-cli formula list [--json]\n"
    "       mirelo-cli formula apply IN.mrl --formula N [--channel 1|2] [--a X] [--b X] [--c X] [--d X]\n"
    "                                [--from I] [--to I] --output OUT.mrl\n"
    "  N is a catalogue index (1 to 11, see `formula list`); I are reading numbers from 1, as the\n"
    "  formula dialog shows them; coefficients take a point or a comma.";

// A catalogue text, from the language tables (Hungarian letters mended).
QString Texto1252(const char (&campo)[FORMULA_TAMANHO_TEXTO])
{
    return TextoDasTabelas(QByteArray::fromStdString(TextoCampo(campo)));
}

// Fifteen significant digits keep a double's decimal value without showing its binary remainder:
// 0.1 prints as 0.1, not as 0.10000000000000001.
QString Numero(double v)
{
    return QString::number(v, 'g', 15);
}

int SemBiblioteca()
{
    return Falha(Texto(T6::NaoFoiPossivelLocalizar));
}

int Lista(const Argumentos &args)
{
    const auto catalogo = CarregaCatalogo();
    if (!catalogo)
        return SemBiblioteca();
    // The JSON gives all four coefficients for each formula, used or not; the text listing below
    // shows only those that the formula takes.
    if (args.json) {
        QJsonArray lista;
        for (const RegistroFormula &r : *catalogo)
            lista.append(QJsonObject{{"index", r.IndiceFormula},
                                     {"name", Texto1252(r.NomeFormula)},
                                     {"description", Texto1252(r.DescricaoFormula)},
                                     {"tag", Texto1252(r.Tag1)},
                                     {"unit", Texto1252(r.Unidade1)},
                                     {"a", r.ParmA1},
                                     {"b", r.ParmB1},
                                     {"c", r.ParmC1},
                                     {"d", r.ParmD1}});
        Escreve(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Indented)).trimmed());
        return SaidaOk;
    }
    for (const RegistroFormula &r : *catalogo) {
        QString linha = QStringLiteral("%1  %2").arg(r.IndiceFormula, 2).arg(Texto1252(r.NomeFormula));
        // Formulas up to that index take no coefficients. The ones after it show a and b, and only
        // FormulaPotencia adds c and d; each branch brings its own closing bracket.
        if (r.IndiceFormula > UltimaFormulaSemCoeficientes)
            linha += QStringLiteral("  (a=%1 b=%2").arg(Numero(r.ParmA1), Numero(r.ParmB1))
                     + (r.IndiceFormula == FormulaPotencia
                            ? QStringLiteral(" c=%1 d=%2)").arg(Numero(r.ParmC1), Numero(r.ParmD1))
                            : QStringLiteral(")"));
        Escreve(linha);
        // The field is a fixed array of characters, so a zero in the first place means an empty
        // text.
        if (r.DescricaoFormula[0])
            Escreve(QStringLiteral("    ") + Texto1252(r.DescricaoFormula));
    }
    return SaidaOk;
}

// What was typed for apply, before the file is known. The -1 lies outside the catalogue's range,
// so a missing --formula fails the same test as a wrong one. Empty optionals are filled later from
// the readings or the catalogue, and coefficients stay as text because the parameter check works
// on text.
struct OpcoesAplicacao {
    QString entrada, saida;
    int formula = -1;
    std::optional<int> canal, de, ate;
    std::optional<QString> coeficiente[4];
};

// On failure valor is overwritten with 0, so callers must look at the returned flag before they
// use it.
bool Inteiro(const QString &texto, int &valor)
{
    bool ok = false;
    valor = texto.toInt(&ok);
    return ok;
}

// Parses the options of apply; an empty text when they are right, else why not.
QString LeOpcoes(const Argumentos &args, OpcoesAplicacao &o)
{
    // The word "apply" is itself the first positional, hence two and not one.
    if (args.posicionais.size() != 2)
        return QStringLiteral("apply takes one acquisition file");
    o.entrada = args.posicionais[1];
    for (qsizetype i = 0; i < args.extras.size(); ++i) {
        QString nome = args.extras[i], valor;
        bool temValor = false;
        // Accepts both --a=2 and --a 2. In the second form a word starting with "--" is not taken
        // as the value, but -2 is, so negative coefficients work either way.
        if (const qsizetype igual = nome.indexOf('='); igual > 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
            temValor = true;
        } else if (i + 1 < args.extras.size() && !args.extras[i + 1].startsWith("--")) {
            valor = args.extras[++i];
            temValor = true;
        }
        if (!temValor)
            return QStringLiteral("%1 needs a value").arg(nome);
        int n = 0;
        // Built here, once name and value are separated, so that the branches below can simply
        // return it.
        const QString invalido = QStringLiteral("invalid value for %1: \"%2\"").arg(nome, valor);
        if (nome == "--formula") {
            if (!Inteiro(valor, o.formula))
                return invalido;
        } else if (nome == "--channel") {
            if (!Inteiro(valor, n) || (n != 1 && n != 2))
                return invalido;
            o.canal = n;
        } else if (nome == "--from" || nome == "--to") {
            // Only the lower bound can be tested now; the upper one and the order of the two wait
            // until Aplica knows how many readings there are.
            if (!Inteiro(valor, n) || n < 1)
                return invalido;
            (nome == "--from" ? o.de : o.ate) = n;
        } else if (nome == "--output") {
            o.saida = valor;
        } else if (nome.size() == 3 && nome.startsWith("--") && nome[2] >= 'a' && nome[2] <= 'd') {
            // The letter gives the position: --a is 0 and --d is 3. The text is stored unjudged
            // and is checked in Aplica.
            o.coeficiente[nome[2].toLatin1() - 'a'] = valor;
        } else {
            return QStringLiteral("unknown option %1").arg(nome);
        }
    }
    if (o.formula < 1 || o.formula > FORMULA_ULTIMO_INDICE)
        return QStringLiteral("--formula must be a catalogue index from 1 to %1").arg(FORMULA_ULTIMO_INDICE);
    if (o.saida.isEmpty())
        return QStringLiteral("--output is required");
    return {};
}

int Aplica(const Argumentos &args)
{
    OpcoesAplicacao o;
    if (const QString erro = LeOpcoes(args, o); !erro.isEmpty())
        return Falha(erro + "\n" + QString::fromLatin1(kUso), SaidaUso);

    COLETA coleta;
    const int codigo = AbreArquivoColeta(QFile::encodeName(o.entrada).toStdString(), coleta);
    if (codigo != ArquivoLido)
        return Falha(MensagemArquivo(codigo));
    // A missing reading list counts as no readings.
    const int leituras = coleta.Leituras ? int(coleta.Leituras->size()) : 0;
    const int de = o.de.value_or(1), ate = o.ate.value_or(leituras);
    // Must come before the range test: with no readings the defaults are 1 to 0, which would be
    // reported as a mistake in --from and --to.
    if (leituras == 0)
        return Falha(QStringLiteral("the acquisition has no readings"));
    if (de > ate || ate > leituras)
        return Falha(
            QStringLiteral("--from and --to must name readings 1 to %1, --from not after --to").arg(leituras),
            SaidaUso);

    const auto catalogo = CarregaCatalogo();
    if (!catalogo)
        return SemBiblioteca();
    // The index is also the position in the loaded catalogue, so a library with fewer records is
    // refused here, before the vector is read.
    if (o.formula >= int(catalogo->size()))
        return Falha(QStringLiteral("the formula library has no formula %1").arg(o.formula));

    // The record as the formula dialog holds it: the catalogue's, replaced by a saved
    // "[FORMULA n]" section, then fitted to this acquisition and its readings.
    std::vector<RegistroFormula> lista{(*catalogo)[size_t(o.formula)]};
    lista[0].Destino = DestinoGraficoAtual;
    LeFormulaIni(o.formula, lista[0]);
    RegistroFormula contexto{};
    // The option wins; without it a record set to channel 2 keeps it, and any other value becomes
    // 1.
    contexto.Canal = static_cast<uint8_t>(o.canal.value_or(lista[0].Canal == 2 ? 2 : 1));
    contexto.CanaisDisponiveis = coleta.CanaisAtivos;
    contexto.Decimais1 = coleta.DecimaisCanal1;
    contexto.Decimais2 = coleta.DecimaisCanal2;
    // Turns reading numbers counted from 1 into a start counted from 0 and a length: --from 11
    // --to 20 gives first reading 10 and quantity 10, with both ends included.
    contexto.PrimeiraLeitura = de - 1;
    contexto.QuantidadeLeituras = ate - de + 1;
    contexto.InstanteInicial = (*coleta.Leituras)[size_t(de - 1)].DataHora;
    // The field has 16 bits. The clamp holds a long interval at the top, so 90000 s becomes 65535
    // instead of wrapping round to 24464.
    contexto.IntervaloSegundos = static_cast<uint16_t>(std::clamp(Arredonda(coleta.Intervalo), 0, 65535));
    contexto.Destino = DestinoGraficoAtual;
    AjustaParametros(lista, contexto);
    RegistroFormula &registro = lista[0];
    // Read after AjustaParametros, since without the option the channel comes from the fitted
    // record. Either way it must be active in the acquisition, which the next test makes sure of.
    const int canal = o.canal ? *o.canal : CanalEfetivo(registro);
    if (!CanalDisponivel(coleta.CanaisAtivos, canal))
        return Falha(QStringLiteral("the acquisition has no channel %1").arg(canal));

    // Coefficients as typed into the dialog; the ones not given as the dialog shows them.
    const TextosCoeficientes mostrados = CoeficientesDoCanal(registro, canal, '.');
    // The two pointer arrays follow the order a, b, c, d used by o.coeficiente, so one loop can
    // fill all four. Both must keep that order.
    const std::string *padrao[4] = {&mostrados.a, &mostrados.b, &mostrados.c, &mostrados.d};
    TextosCoeficientes digitados;
    std::string *destino[4] = {&digitados.a, &digitados.b, &digitados.c, &digitados.d};
    // A typed comma becomes a point, "2,5" to "2.5", because the point is the separator handed to
    // the calls that format, check and apply these texts.
    for (int k = 0; k < 4; ++k)
        *destino[k] =
            o.coeficiente[k] ? QString(*o.coeficiente[k]).replace(',', '.').toStdString() : *padrao[k];
    // Nothing has been written so far, so a refused coefficient leaves the output file untouched.
    switch (VerificaParametros(o.formula, digitados, '.')) {
    case ErroFormula::Nenhum:
        break;
    case ErroFormula::SemFormula:
        return Falha(Texto(T6::SelecioneFormula), SaidaUso);
    default:
        return Falha(Texto(T14::ValorInvalido), SaidaUso);
    }
    // Stands for the filled-in dialog: title, tag and unit are taken unchanged from the record,
    // the last two from the fields of the chosen channel, and only the coefficients can differ.
    EntradaFormula entrada;
    entrada.titulo = TextoCampo(registro.TituloGrafico);
    entrada.canal = canal;
    entrada.tag = TextoCampo(canal == 1 ? registro.Tag1 : registro.Tag2);
    entrada.unidade = TextoCampo(canal == 1 ? registro.Unidade1 : registro.Unidade2);
    entrada.coeficientes = digitados;
    const int decimaisChamador[2] = {coleta.DecimaisCanal1, coleta.DecimaisCanal2};
    AplicaEntrada(registro, entrada, decimaisChamador, '.');
    registro.OrigemGrafico = -1;

    const auto aplicada = AplicaFormula(coleta, registro);
    if (!aplicada)
        return Falha(QStringLiteral("the formula cannot be applied to these readings"));
    DocumentoColeta documento;
    if (!documento.Recebe(aplicada->coleta))
        return Falha(Texto(T14::MemoriaInsuficienteReinicialize));
    // Has to run between Recebe and Grava, so that the saved file already carries its effect.
    documento.OrdenaMinMax();
    std::string motivo;
    if (!documento.Grava(QFile::encodeName(o.saida).toStdString(), &motivo))
        return Falha(QStringLiteral("%1: %2").arg(o.saida, QString::fromLocal8Bit(motivo.c_str())));
    // Done only once the file has been written, with the document's own acquisition and not the
    // one read at the start.
    AposGravar(o.saida, documento.Coleta());

    Escreve(QStringLiteral("readings: %1").arg(documento.Leituras().size()));
    Escreve(QStringLiteral("result: %1").arg(Numero(aplicada->resultado)));
    // Not every formula has a caption for its result. simplified() folds line breaks and runs of
    // blanks into single spaces, so the caption prints as one line.
    if (FormulaTemResultado(o.formula))
        Escreve(Cp1252ParaQString(
                    QByteArray::fromStdString(LegendaResultado(aplicada->parametros, aplicada->resultado)))
                    .simplified());
    return SaidaOk;
}

} // namespace

// Accepts "list" only on its own, with --json read from args.json, while "apply" is passed on with
// its options and checks them itself. An error already found by the general parser ends in the
// usage text before either is tried.
int ComandoFormula(const Argumentos &args)
{
    if (!args.erro.isEmpty() || args.posicionais.isEmpty())
        return Falha(QString::fromLatin1(kUso), SaidaUso);
    if (args.posicionais[0] == "list" && args.posicionais.size() == 1 && args.extras.isEmpty())
        return Lista(args);
    if (args.posicionais[0] == "apply")
        return Aplica(args);
    return Falha(QString::fromLatin1(kUso), SaidaUso);
}
