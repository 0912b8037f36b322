/*
 * Turns a study and its computed result into a paged PDF report and a CSV table. For the PDF, each
 * section appends blocks to one vector, a block being a height and a function that draws at a
 * given y; once the list is complete it is split into pages and only then drawn. The drawing
 * functions therefore run long after the code that built them, and the heights declared beforehand
 * must cover what they draw. The CSV takes the same figures straight from the result, without
 * blocks.
 */
#include "app/estudo/RelatorioEstudo.h"

#include "app/data/Auxiliares.h"
#include "app/data/GravacaoSegura.h"
#include "app/data/Regional.h"
#include "app/estudo/ArquivoEstudo.h"
#include "app/estudo/GraficoEstudo.h"
#include "app/output/relatorio/GraficoRelatorio.h"
#include "app/output/relatorio/PaginasRelatorio.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>

#include <cmath>
#include <memory>

using namespace PaginasRelatorio;

namespace {

// Any verdict other than the two decided ones falls to grey, so a criterion that was not evaluated
// looks neither passed nor failed.
QColor CorVeredito(Veredito v)
{
    return v == Veredito::Aprovado    ? QColor(20, 120, 40)
           : v == Veredito::Reprovado ? QColor(180, 30, 30)
                                      : kCinza;
}

// Metres with the places they need (1,25 and 4, not 4,00).
QString Metros(double v)
{
    // The 'g' format keeps six significant digits and drops trailing zeros: 12.34567 becomes
    // 12.3457, then the point gives way to the regional separator.
    return QString::number(v, 'g', 6).replace(QLatin1Char('.'), Regional().separadorDecimal);
}

// Coordinates appear only when both x and y are set, since one alone places nothing; the level is
// added independently. With neither, the result is an empty string and the table cell stays blank.
QString Posicao(const AquisicaoEstudo &a)
{
    QStringList partes;
    if (a.Posicao.X && a.Posicao.Y)
        partes << QStringLiteral("%1; %2 m").arg(Metros(*a.Posicao.X), Metros(*a.Posicao.Y));
    if (a.Posicao.Nivel != NivelPosicao::Nenhum)
        partes << Texto(a.Posicao.Nivel == NivelPosicao::Baixo   ? T34::Baixo
                        : a.Posicao.Nivel == NivelPosicao::Medio ? T34::Medio
                                                                 : T34::Alto);
    return partes.join(QStringLiteral(" · "));
}

// What the drawing functions share. The study, result and options are references, and many blocks
// capture this object by reference too, so it and all it refers to must live until the last page
// is drawn.
struct Conteudo {
    const Estudo &estudo;
    const ResultadoEstudo &r;
    const OpcoesRelatorioEstudo &opcoes;
    QString nome, hash, gerado;
};

// Gives channel numbers, which start at 1, while the arrays in the result and the study start at
// 0; that is why every lookup uses canal - 1.
std::vector<int> CanaisPresentes(const ResultadoEstudo &r)
{
    std::vector<int> c;
    for (int canal : {1, 2})
        if (r.Canais[canal - 1].Presente)
            c.push_back(canal);
    return c;
}

// Builds the one block that opens the report. Fonts are captured by value because they are locals
// of this function, gone by the time the block is drawn.
Bloco BlocoCabecalho(const Folha &f, const Conteudo &c)
{
    const QFont pequena = FonteRelatorio(8, true), titulo = FonteRelatorio(16, true),
                normal = FonteRelatorio(9);
    // Must match the steps in the lambda: one small line, one title line and two normal ones. Of
    // the 5 mm, 1.5 go above the closing rule and the other 3.5 stay as space below it.
    const double altura = f.Linha(pequena) + f.Linha(titulo) + 2 * f.Linha(normal) + f.mm(5);
    return {altura, [&c, pequena, titulo, normal](const Folha &f, double y) {
                f.Escreve(QRectF(0, y, f.largura, f.Linha(pequena)), Qt::AlignLeft | Qt::AlignVCenter,
                          Texto(T34::RelatorioEstudoMapeamento).toUpper(), pequena, kDestaque);
                y += f.Linha(pequena);
                const QString nome = c.estudo.Titulo.simplified();
                f.Escreve(QRectF(0, y, f.largura, f.Linha(titulo)), Qt::AlignLeft | Qt::AlignVCenter,
                          nome.isEmpty() ? Texto(T34::EstudoMapeamento) : nome, titulo);
                y += f.Linha(titulo);
                // Inicio and Fim are printed only when the result is Ok; otherwise a sentence
                // saying there are no readings takes their place.
                const QString periodo = Texto(T34::Periodo) + QStringLiteral(": ")
                                        + (c.r.Ok ? Texto(T22::A).arg(Instante(c.r.Inicio), Instante(c.r.Fim))
                                                  : Texto(T22::NenhumaLeituraPeriodo));
                f.Escreve(QRectF(0, y, f.largura, f.Linha(normal)), Qt::AlignLeft | Qt::AlignVCenter, periodo,
                          normal);
                y += f.Linha(normal);
                // Adding the flag counts the loggers that entered the calculation, which can be
                // fewer than the study's acquisitions.
                int incluidos = 0;
                for (const ResultadoLogger &lg : c.r.Loggers)
                    incluidos += lg.Incluido;
                f.Escreve(QRectF(0, y, f.largura, f.Linha(normal)), Qt::AlignLeft | Qt::AlignVCenter,
                          Texto(T34::RegistradoresInstantesCada)
                              .arg(incluidos)
                              .arg(c.r.Instantes)
                              .arg(Duracao(c.r.IntervaloSegundos)),
                          normal);
                y += f.Linha(normal) + f.mm(1.5);
                f.p.setPen(QPen(kDestaque, f.mm(0.7)));
                f.p.drawLine(QPointF(0, y), QPointF(f.largura, y));
            }};
}

// A titled list of label and value rows.
void BlocosPares(const Folha &f, const QString &titulo, const std::vector<std::pair<QString, QString>> &pares,
                 std::vector<Bloco> &blocos, const std::vector<QColor> &cores = {})
{
    // Each row is a block of its own, so a long list can break between rows.
    const QFont normal = FonteRelatorio(8.5), negrito = FonteRelatorio(8.5, true);
    const double alturaLinha = f.Linha(normal) * 1.3;
    blocos.push_back(
        {f.AlturaTitulo(), [titulo](const Folha &f, double y) { f.Titulo(y, titulo); }, -1, true});
    for (size_t i = 0; i < pares.size(); ++i) {
        const auto par = pares[i];
        // cores runs parallel to pares and may be shorter or empty; rows beyond its end are black.
        // A row in any other colour also gets its value in bold, which is how the verdicts stand
        // out.
        const QColor cor = i < cores.size() ? cores[i] : QColor(Qt::black);
        blocos.push_back({alturaLinha, [par, normal, negrito, alturaLinha, cor](const Folha &f, double y) {
                              // The label runs from 1.5 to 63.5 mm and the value starts at 64 mm,
                              // so the two never overlap. Changing the 62 moves both.
                              const double rotulo = f.mm(62);
                              f.Escreve(QRectF(f.mm(1.5), y, rotulo, alturaLinha),
                                        Qt::AlignLeft | Qt::AlignVCenter, par.first, negrito);
                              f.Escreve(
                                  QRectF(rotulo + f.mm(2), y, f.largura - rotulo - f.mm(2), alturaLinha),
                                  Qt::AlignLeft | Qt::AlignVCenter, par.second,
                                  cor == QColor(Qt::black) ? normal : negrito, cor);
                          }});
    }
    // An empty block that only takes up height, as the gap before the next section.
    blocos.push_back({f.mm(3), [](const Folha &, double) {}});
}

// Lists the limits the study was judged by. A limit that is not set still gets its row, reading as
// not defined, so the reader can tell a missing criterion from a forgotten line.
void BlocosCriterios(const Folha &f, const Conteudo &c, std::vector<Bloco> &blocos)
{
    std::vector<std::pair<QString, QString>> pares;
    for (int canal : CanaisPresentes(c.r)) {
        const ResultadoCanal &rc = c.r.Canais[canal - 1];
        const auto &faixa = c.estudo.Faixa[canal - 1];
        const auto &dispersao = c.estudo.DispersaoMaxima[canal - 1];
        pares.emplace_back(Texto(T34::FaixaAceitacao) + QStringLiteral(" (") + rc.NomeCanal + ')',
                           faixa ? Texto(T22::A).arg(TextoValorEstudo(rc, faixa->Inferior),
                                                     TextoValorEstudo(rc, faixa->Superior))
                                 : Texto(T34::NaoDefinido));
        pares.emplace_back(Texto(T34::DispersaoMaximaPermitida) + QStringLiteral(" (") + rc.NomeCanal + ')',
                           dispersao ? TextoValorEstudo(rc, *dispersao) : Texto(T34::NaoDefinido));
    }
    // Recovery has a single limit for the whole study, unlike the band and the spread, which are
    // set per channel.
    pares.emplace_back(Texto(T34::RecuperacaoMaximaPermitida), c.estudo.RecuperacaoMaxima
                                                                   ? Duracao(*c.estudo.RecuperacaoMaxima)
                                                                   : Texto(T34::NaoDefinido));
    if (!c.estudo.PalavraMarcas.trimmed().isEmpty())
        pares.emplace_back(Texto(T34::PalavraMarcas), c.estudo.PalavraMarcas.trimmed());
    pares.emplace_back(Texto(T34::IntervaloEstudo), Duracao(c.r.IntervaloSegundos));
    BlocosPares(f, Texto(T34::Criterios), pares, blocos);
}

// The per-logger table of one channel: a header row repeated on each page, one row per logger.
void BlocosTabela(const Folha &f, const Conteudo &c, int canal, std::vector<Bloco> &blocos)
{
    const ResultadoCanal &rc = c.r.Canais[canal - 1];
    const QFont normal = FonteRelatorio(7.5), negrito = FonteRelatorio(7.5, true);
    const double alturaLinha = f.Linha(normal) * 1.35;
    // Fractions of the page width, one per column, adding up to 1. Widening one column means
    // taking the same amount from others, or the table runs past the right edge.
    static constexpr double kProporcoes[] = {0.19,  0.13,  0.085, 0.085, 0.085,
                                             0.075, 0.085, 0.10,  0.05,  0.115};
    // Returns eleven edges for ten columns, since column k spans x[k] to x[k + 1]. On a width of
    // 180 mm the first column goes from 0 to 34.2 mm. It captures nothing, so the blocks can keep
    // their own copy.
    auto colunas = [](double largura) {
        std::vector<double> x{0};
        for (double pr : kProporcoes)
            x.push_back(x.back() + pr * largura);
        return x;
    };
    const QString titulo = Texto(T34::PorRegistrador) + QStringLiteral(" — ") + rc.NomeCanal
                           + (rc.Unidade.isEmpty() ? QString() : " [" + rc.Unidade + ']');
    blocos.push_back(
        {f.AlturaTitulo(), [titulo](const Folha &f, double y) { f.Titulo(y, titulo); }, -1, true});
    // Taken before the header is pushed, so it is exactly the header's index in blocos. Each row
    // carries it to have the header repeated; inserting a block between these two statements would
    // point the rows at the wrong one.
    const size_t cabecalho = blocos.size();
    blocos.push_back(
        {alturaLinha * 1.1,
         [negrito, alturaLinha, colunas](const Folha &f, double y) {
             f.p.fillRect(QRectF(0, y, f.largura, alturaLinha * 1.1), kFundoCabecalho);
             const std::vector<double> x = colunas(f.largura);
             const QString textos[] = {Texto(T34::Registrador), Texto(T34::Posicao),   Texto(T22::Minimo),
                                       Texto(T22::Maximo),      Texto(T22::Media),     Texto(T34::Desvio),
                                       Texto(T34::Tcm),         Texto(T34::ForaFaixa), Texto(T34::Exc),
                                       Texto(T34::Lacunas)};
             for (size_t k = 0; k < 10; ++k)
                 f.Escreve(QRectF(x[k] + f.mm(1), y, x[k + 1] - x[k] - f.mm(1.2), alturaLinha * 1.1),
                           Qt::AlignLeft | Qt::AlignVCenter, textos[k], negrito);
         },
         -1, true});
    for (size_t i = 0; i < c.r.Loggers.size(); ++i) {
        const ResultadoLogger &lg = c.r.Loggers[i];
        // The result's loggers are not indexed like the study's acquisitions; Indice leads from
        // one to the other.
        const AquisicaoEstudo &a = c.estudo.Aquisicoes[size_t(lg.Indice)];
        const EstatisticaCanal *ec = lg.FigurasCanal(canal);
        QString textos[10];
        textos[0] = lg.Referencia ? Texto(T34::NomeReferencia).arg(lg.Nome) : lg.Nome;
        textos[1] = Posicao(a);
        // A logger with no figures for this channel, or with no readings behind them, keeps its
        // name and position, and the first figure column says it was left out.
        if (ec && ec->Leituras) {
            textos[2] = FormataValor(ec->Minimo, rc.Decimais);
            textos[3] = FormataValor(ec->Maximo, rc.Decimais);
            textos[4] = FormataValor(ec->Media, rc.Decimais + 1);
            // Mean, deviation and kinetic mean get one decimal more than the readings: with
            // readings shown to 0.1, a mean is shown to 0.01.
            textos[5] = FormataValor(ec->DesvioPadrao, rc.Decimais + 1);
            textos[6] = ec->TemperaturaCineticaMedia
                            ? FormataValor(*ec->TemperaturaCineticaMedia, rc.Decimais + 1)
                            : QStringLiteral("—");
            // Without a band there is nothing to be outside of, so the cells show a dash; a zero
            // would claim the logger was checked and stayed inside.
            const bool faixa = c.estudo.Faixa[canal - 1].has_value();
            textos[7] = faixa ? Duracao(lg.SegundosForaFaixa[canal - 1]) : QStringLiteral("—");
            textos[8] = faixa ? QString::number(lg.ExcursoesFaixa[canal - 1]) : QStringLiteral("—");
            // Count and total length of the gaps. They belong to the logger, not the channel, so
            // they repeat in each channel's table.
            textos[9] =
                lg.Lacunas.empty()
                    ? QStringLiteral("0")
                    : QStringLiteral("%1 · %2").arg(lg.Lacunas.size()).arg(Duracao(lg.SegundosLacunas));
        } else {
            textos[2] = Texto(T34::DeixadoFora);
        }
        const bool zebra = i % 2 == 1;
        // Decides the red in the out-of-band column. A reference logger still shows its time
        // outside the band, but is not marked for it.
        const bool fora =
            ec && c.estudo.Faixa[canal - 1] && lg.SegundosForaFaixa[canal - 1] > 0 && !lg.Referencia;
        // The colour follows the row's place in r.Loggers, not Indice.
        const QColor cor = CorLogger(int(i));
        std::vector<QString> linha(textos, textos + 10);
        // Everything the row needs is captured by copy, because lg, ec and textos belong to this
        // turn of the loop and the row is drawn later.
        blocos.push_back(
            {alturaLinha,
             [linha, zebra, fora, cor, normal, alturaLinha, colunas, sem = !ec](const Folha &f, double y) {
                 // The stripe goes down first; painted later it would cover the colour square and
                 // the text.
                 if (zebra)
                     f.p.fillRect(QRectF(0, y, f.largura, alturaLinha), kZebra);
                 const std::vector<double> x = colunas(f.largura);
                 f.p.fillRect(QRectF(f.mm(1), y + alturaLinha / 2 - f.mm(0.9), f.mm(1.8), f.mm(1.8)), cor);
                 for (size_t k = 0; k < 10; ++k) {
                     // The first cell is indented further to clear the colour square, which
                     // occupies 1 to 2.8 mm.
                     const double recuo = k == 0 ? f.mm(3.6) : f.mm(1);
                     f.Escreve(QRectF(x[k] + recuo, y, x[k + 1] - x[k] - recuo - f.mm(0.3), alturaLinha),
                               Qt::AlignLeft | Qt::AlignVCenter, linha[k], normal,
                               (k == 7 && fora) ? QColor(180, 30, 30)
                               : sem            ? kCinza
                                                : QColor(Qt::black));
                 }
             },
             int(cabecalho)});
    }
    blocos.push_back({f.mm(4), [](const Folha &, double) {}});
}

// For each channel, four rows: the highest and lowest single reading with its instant, and the
// loggers with the highest and lowest mean. A mean belongs to no single moment, so those rows
// carry no instant.
void BlocosPontos(const Folha &f, const Conteudo &c, std::vector<Bloco> &blocos)
{
    std::vector<std::pair<QString, QString>> pares;
    // Logger is a position in r.Loggers and is used unchecked, so it must not be negative here.
    auto nome = [&](const PontoExtremo &p) { return c.r.Loggers[size_t(p.Logger)].Nome; };
    for (int canal : CanaisPresentes(c.r)) {
        const ResultadoCanal &rc = c.r.Canais[canal - 1];
        // A negative index means the channel has no extreme point. Skipping it keeps the cast in
        // nome from turning -1 into a huge index. Only the hot point is tested, so the other three
        // must be set whenever it is.
        if (rc.Quente.Logger < 0)
            continue;
        // Hot and cold make sense for temperature only; another channel, such as humidity, reads
        // as highest and lowest.
        const QString quente = rc.Temperatura ? Texto(T34::PontoQuente) : Texto(T34::MaisAlto),
                      frio = rc.Temperatura ? Texto(T34::PontoFrio) : Texto(T34::MaisBaixo);
        const QString sufixo = QStringLiteral(" (") + rc.NomeCanal + ')';
        pares.emplace_back(quente + QLatin1Char(' ') + Texto(T34::Extremo) + sufixo,
                           nome(rc.Quente) + QStringLiteral(": ") + TextoValorEstudo(rc, rc.Quente.Valor)
                               + ' ' + Texto(T22::Em).arg(Instante(rc.Quente.Instante)));
        pares.emplace_back(quente + QLatin1Char(' ') + Texto(T34::Media) + sufixo,
                           nome(rc.QuenteMedia) + QStringLiteral(": ")
                               + TextoValorEstudo(rc, rc.QuenteMedia.Valor, 1));
        pares.emplace_back(frio + QLatin1Char(' ') + Texto(T34::Extremo) + sufixo,
                           nome(rc.Frio) + QStringLiteral(": ") + TextoValorEstudo(rc, rc.Frio.Valor) + ' '
                               + Texto(T22::Em).arg(Instante(rc.Frio.Instante)));
        pares.emplace_back(frio + QLatin1Char(' ') + Texto(T34::Media) + sufixo,
                           nome(rc.FrioMedia) + QStringLiteral(": ")
                               + TextoValorEstudo(rc, rc.FrioMedia.Valor, 1));
    }
    BlocosPares(f, Texto(T34::PontoQuente) + QStringLiteral(" · ") + Texto(T34::PontoFrio), pares, blocos);
}

// One row per recovery event, in the order of r.Recuperacoes, with the time each one took to
// recover.
void BlocosEventos(const Folha &f, const Conteudo &c, std::vector<Bloco> &blocos)
{
    const QFont normal = FonteRelatorio(8), negrito = FonteRelatorio(8, true);
    const double alturaLinha = f.Linha(normal) * 1.3;
    blocos.push_back({f.AlturaTitulo(),
                      [](const Folha &f, double y) { f.Titulo(y, Texto(T34::EventosRecuperacao)); }, -1,
                      true});
    if (c.r.Recuperacoes.empty()) {
        // The sentence stands in for the whole table. Its block includes the 3 mm gap below,
        // because the early return skips the spacer at the end.
        blocos.push_back({alturaLinha + f.mm(3), [normal, alturaLinha](const Folha &f, double y) {
                              f.Escreve(QRectF(f.mm(1.5), y, f.largura, alturaLinha),
                                        Qt::AlignLeft | Qt::AlignVCenter, Texto(T34::NenhumEvento), normal,
                                        kCinza);
                          }});
        return;
    }
    // Like the logger table's, these fractions must add up to 1; the description takes the most
    // room, at 0.41.
    static constexpr double kProporcoes[] = {0.05, 0.22, 0.12, 0.41, 0.20};
    auto colunas = [](double largura) {
        std::vector<double> x{0};
        for (double pr : kProporcoes)
            x.push_back(x.back() + pr * largura);
        return x;
    };
    // Same rule as in the logger table: the index is read just before the header is pushed.
    const size_t cabecalho = blocos.size();
    blocos.push_back({alturaLinha,
                      [negrito, alturaLinha, colunas](const Folha &f, double y) {
                          f.p.fillRect(QRectF(0, y, f.largura, alturaLinha), kFundoCabecalho);
                          const std::vector<double> x = colunas(f.largura);
                          const QString textos[] = {QStringLiteral("#"), Texto(T34::Instante),
                                                    Texto(T22::Duracao), Texto(T34::Evento),
                                                    Texto(T34::TempoRecuperacao)};
                          for (size_t k = 0; k < 5; ++k)
                              f.Escreve(QRectF(x[k] + f.mm(1.2), y, x[k + 1] - x[k] - f.mm(1.5), alturaLinha),
                                        Qt::AlignLeft | Qt::AlignVCenter, textos[k], negrito);
                      },
                      -1, true});
    for (size_t n = 0; n < c.r.Recuperacoes.size(); ++n) {
        const RecuperacaoEvento &rec = c.r.Recuperacoes[n];
        // Avaliada is tested first, because Recuperou and Segundos matter only for an event that
        // was evaluated.
        const QString recuperacao = !rec.Avaliada   ? Texto(T34::NaoAvaliado)
                                    : rec.Recuperou ? Duracao(rec.Segundos)
                                                    : Texto(T34::NaoRecuperou);
        // Red needs an evaluated event that either never recovered or took longer than the limit.
        // The limit itself passes: with 600 s allowed, 600 is black and 601 is red. With no limit
        // set, only a failure to recover counts.
        const bool falhou =
            rec.Avaliada
            && (!rec.Recuperou || (c.estudo.RecuperacaoMaxima && rec.Segundos > *c.estudo.RecuperacaoMaxima));
        // simplified() folds line breaks and runs of spaces in the description, as the row is one
        // line high.
        const std::vector<QString> textos{QString::number(n + 1), Instante(rec.Evento.Instante),
                                          Duracao(rec.Evento.DuracaoSegundos),
                                          rec.Evento.Descricao.simplified(), recuperacao};
        blocos.push_back(
            {alturaLinha,
             [textos, falhou, normal, alturaLinha, colunas, zebra = n % 2 == 1](const Folha &f, double y) {
                 if (zebra)
                     f.p.fillRect(QRectF(0, y, f.largura, alturaLinha), kZebra);
                 const std::vector<double> x = colunas(f.largura);
                 for (size_t k = 0; k < 5; ++k)
                     f.Escreve(QRectF(x[k] + f.mm(1.2), y, x[k + 1] - x[k] - f.mm(1.5), alturaLinha),
                               Qt::AlignLeft | Qt::AlignVCenter, textos[k], normal,
                               k == 4 && falhou ? QColor(180, 30, 30) : QColor(Qt::black));
             },
             int(cabecalho)});
    }
    blocos.push_back({f.mm(4), [](const Folha &, double) {}});
}

// A titled list of sentences, one block each so a long list flows to the next page.
void BlocosLista(const Folha &f, const QString &titulo, const QStringList &linhas, const QString &vazia,
                 std::vector<Bloco> &blocos, bool mono = false)
{
    const QFont normal = mono ? FonteMono(7) : FonteRelatorio(8);
    blocos.push_back(
        {f.AlturaTitulo(), [titulo](const Folha &f, double y) { f.Titulo(y, titulo); }, -1, true});
    // An empty list becomes one grey sentence, so the section never shows a bare title.
    const QStringList lista = linhas.isEmpty() ? QStringList{vazia} : linhas;
    for (const QString &linha : lista) {
        // Measured with the same font, wrapping and width as the drawing below; if they differed,
        // the height would not fit the text. The 1e9 leaves the height unbounded so the real one
        // comes back.
        const QRectF medida = f.Medida(normal).boundingRect(QRectF(0, 0, f.largura - f.mm(3), 1e9),
                                                            Qt::TextWordWrap | Qt::AlignLeft, linha);
        // The text's share is capped at 60 mm, so a single very long sentence cannot claim a block
        // taller than a page.
        const double altura = std::min(medida.height(), f.mm(60)) + f.mm(0.8);
        const bool cinza = linhas.isEmpty();
        blocos.push_back({altura, [linha, normal, altura, cinza](const Folha &f, double y) {
                              f.Escreve(QRectF(f.mm(1.5), y, f.largura - f.mm(3), altura),
                                        Qt::TextWordWrap | Qt::AlignLeft, linha, normal,
                                        cinza ? kCinza : QColor(Qt::black));
                          }});
    }
    blocos.push_back({f.mm(4), [](const Folha &, double) {}});
}

void DesenhaRodape(const Folha &f, const Conteudo &c, int pagina, int paginas)
{
    DesenhaRodapeRelatorio(f, c.nome, c.hash, pagina, paginas, c.gerado, Texto(T34::EstudoMapeamento));
}

} // namespace

QString TextoVeredito(Veredito v)
{
    return Texto(v == Veredito::Aprovado    ? T34::Aprovado
                 : v == Veredito::Reprovado ? T34::Reprovado
                                            : T34::NaoAvaliado);
}

// Draws the whole report on any paged device and returns the number of pages, or -1 when the
// painter cannot begin or end or the drawing fails. Conteudo and the blocks live on this
// function's stack, which is enough because the pages are drawn before it returns.
int DesenhaRelatorioEstudo(QPagedPaintDevice &dispositivo, const Estudo &estudo, const ResultadoEstudo &r,
                           const OpcoesRelatorioEstudo &opcoes)
{
    Conteudo c{estudo, r, opcoes, {}, {}, {}};
    // The first name available wins: the one given in the options, then the study file's name,
    // then the title.
    c.nome = !opcoes.NomeEstudo.isEmpty()      ? opcoes.NomeEstudo
             : !opcoes.ArquivoEstudo.isEmpty() ? QFileInfo(opcoes.ArquivoEstudo).fileName()
                                               : estudo.Titulo.simplified();
    c.hash = Sha256Arquivo(opcoes.ArquivoEstudo);
    // A valid Momento fixes the time printed in the footer; otherwise it is the moment of drawing.
    const QDateTime momento = opcoes.Momento.isValid() ? opcoes.Momento : QDateTime::currentDateTime();
    // The C locale with the program's own patterns keeps the system's language and digits out of
    // the date.
    const QLocale c0 = QLocale::c();
    c.gerado =
        Texto(T22::GeradoPorMireloEm)
            .arg(VersaoPrograma(), c0.toString(momento.date(), Regional().formatoDataCurta) + QLatin1Char(' ')
                                       + c0.toString(momento.time(), Regional().formatoHora));
    QPainter p;
    if (!p.begin(&dispositivo))
        return -1;
    p.setRenderHint(QPainter::Antialiasing);
    // The third value is device units per millimetre: at 1200 dpi, 1200 / 25.4 is about 47.2. All
    // sizes given in millimetres go through it, so the layout is the same at any resolution.
    Folha f{p, dispositivo, dispositivo.logicalDpiX() / 25.4, double(dispositivo.width()),
            double(dispositivo.height())};
    // The height left for blocks once the footer's strip is set aside; pages are filled against
    // this, not the full height.
    const double util = f.altura - f.mm(kAlturaRodapeMm);

    std::vector<Bloco> blocos;
    blocos.push_back(BlocoCabecalho(f, c));
    BlocosCriterios(f, c, blocos);
    // The verdict early: the reader sees at once whether the space qualified.
    {
        std::vector<std::pair<QString, QString>> pares{
            {Texto(T34::DentroFaixa), TextoVeredito(r.VereditoFaixa)},
            {Texto(T34::Dispersao), TextoVeredito(r.VereditoDispersao)},
            {Texto(T34::Recuperacao), TextoVeredito(r.VereditoRecuperacao)},
            {Texto(T34::Geral), TextoVeredito(r.VereditoGeral)}};
        // The colours must stay in the same order as the rows above, since they are paired by
        // position.
        BlocosPares(f, Texto(T34::Veredito), pares, blocos,
                    {CorVeredito(r.VereditoFaixa), CorVeredito(r.VereditoDispersao),
                     CorVeredito(r.VereditoRecuperacao), CorVeredito(r.VereditoGeral)});
    }
    if (r.Ok && TemPlanta(estudo)) {
        // The title plus 78 mm: 1 of gap, 75 of drawing and 2 of space below. Changing the
        // drawing's height means changing this sum as well.
        const double altura = f.AlturaTitulo() + f.mm(78);
        blocos.push_back({altura, [&c](const Folha &f, double y) {
                              y += f.Titulo(y, Texto(T34::Planta));
                              DesenhaPlanta(f.p, QRectF(0, y + f.mm(1), f.largura, f.mm(75)), f.k, c.estudo,
                                            c.r, c.opcoes.CorPelaMaxima);
                          }});
    }
    // Kept apart from the table loop below so that all the overlay charts come before the first
    // table.
    if (r.Ok)
        for (int canal : CanaisPresentes(r)) {
            const QString titulo =
                Texto(T34::SobreposicaoRegistradores) + QStringLiteral(" — ") + r.Canais[canal - 1].NomeCanal;
            // Again the parts add up: 1 + 85 mm drawn, with 2 left below. canal and titulo are
            // copied because they change with each turn of the loop.
            blocos.push_back({f.AlturaTitulo() + f.mm(88), [&c, canal, titulo](const Folha &f, double y) {
                                  y += f.Titulo(y, titulo);
                                  DesenhaSobreposicao(f.p, QRectF(0, y + f.mm(1), f.largura, f.mm(85)), f.k,
                                                      c.estudo, c.r, canal);
                              }});
        }
    if (r.Ok)
        for (int canal : CanaisPresentes(r))
            BlocosTabela(f, c, canal, blocos);
    if (r.Ok) {
        BlocosPontos(f, c, blocos);
        for (int canal : CanaisPresentes(r)) {
            const ResultadoCanal &rc = r.Canais[canal - 1];
            const QString titulo =
                Texto(T34::DispersaoEntreRegistradores) + QStringLiteral(" — ") + rc.NomeCanal;
            // Worked out now rather than in the lambda, so the block keeps a finished string and
            // no reference to rc.
            const QString maxima = rc.TemDispersao ? Texto(T34::Maxima)
                                                         .arg(TextoValorEstudo(rc, rc.DispersaoMaxima),
                                                              Instante(rc.InstanteDispersaoMaxima))
                                                   : Texto(T22::NenhumaLeituraPeriodo);
            // The 52 mm hold the sentence with the maximum, 1 mm of gap and the 44 mm chart; what
            // remains is space below. A larger font for the sentence eats into that space.
            blocos.push_back(
                {f.AlturaTitulo() + f.mm(52), [&c, canal, titulo, maxima](const Folha &f, double y) {
                     y += f.Titulo(y, titulo);
                     const QFont normal = FonteRelatorio(8.5);
                     f.Escreve(QRectF(f.mm(1.5), y, f.largura, f.Linha(normal)),
                               Qt::AlignLeft | Qt::AlignVCenter, maxima, normal);
                     y += f.Linha(normal) + f.mm(1);
                     DesenhaDispersao(f.p, QRectF(0, y, f.largura, f.mm(44)), f.k, c.estudo, c.r, canal);
                 }});
        }
        BlocosEventos(f, c, blocos);
    }
    // From here on nothing depends on r.Ok, so a study without a result still lists its notices,
    // its acquisitions and the signature fields.
    BlocosLista(f, Texto(T34::FicouFora), r.Avisos, Texto(T34::NadaFicouFora), blocos);
    QStringList aquisicoes;
    // Goes through the study's acquisitions, not the result's loggers, so those that were left out
    // are listed too. One without a hash says it was not saved. The fixed-width font keeps the
    // hashes readable character by character.
    for (const AquisicaoEstudo &a : estudo.Aquisicoes)
        aquisicoes << QFileInfo(a.Caminho).fileName() + QStringLiteral("  ")
                          + (a.Sha256.isEmpty() ? Texto(T22::DocumentoNaoSalvo) : a.Sha256);
    BlocosLista(f, Texto(T34::Aquisicoes), aquisicoes, QString(), blocos, true);
    blocos.push_back(BlocoAssinaturas(f));

    // Paging waits until every block is in the list, because each footer shows the total number of
    // pages.
    const auto paginas = Pagina(blocos, util);
    const bool ok = DesenhaPaginas(dispositivo, f, blocos, paginas, int(paginas.size()),
                                   [&c](const Folha &f, int n, int total) { DesenhaRodape(f, c, n, total); });
    // end() stands first so that it runs even when drawing failed; the other way round, the short
    // circuit would skip it.
    return p.end() && ok ? int(paginas.size()) : -1;
}

// Leaves opening and saving the file to GravaPdfRelatorio and supplies the drawing as a callback,
// whose page count, or -1, goes back to it.
ResultadoRelatorio GeraRelatorioEstudo(const Estudo &estudo, const ResultadoEstudo &resultado,
                                       const QString &caminho, const OpcoesRelatorioEstudo &opcoes)
{
    const QString titulo = estudo.Titulo.simplified();
    return GravaPdfRelatorio(caminho,
                             titulo.isEmpty()
                                 ? Texto(T34::RelatorioEstudoMapeamento)
                                 : Texto(T34::RelatorioEstudoMapeamento) + QStringLiteral(" — ") + titulo,
                             [&](QPdfWriter &pdf) {
                                 OpcoesRelatorio pagina;
                                 pagina.Papel = opcoes.Papel;
                                 // The paper must be set before the drawing starts, because
                                 // DesenhaRelatorioEstudo takes the device's width and height for
                                 // its layout.
                                 DefinePaginaRelatorioColeta(pdf, pagina);
                                 return DesenhaRelatorioEstudo(pdf, estudo, resultado, opcoes);
                             });
}

// One row per logger and present channel, so a logger measured in two channels gives two rows.
// Every row must have the header's 18 cells: 8 that identify it and 10 of figures.
QByteArray CsvPorLogger(const Estudo &estudo, const ResultadoEstudo &r)
{
    auto campo = [](QString s) {
        // Quotes only the text that would break the row, doubling inner quotes: a;b becomes "a;b".
        if (s.contains(';') || s.contains('"') || s.contains('\n'))
            s = '"' + s.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + '"';
        return s;
    };
    auto numero = [](double v) {
        // Six decimals, then trailing zeros go, and the point with them: 4.500000 gives 4.5 and
        // 100.000000 gives 100, its own zeros being kept by the point. The decimal sign is a point
        // whatever the region.
        return QString::number(v, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    };
    QStringList linhas;
    linhas << QStringList{Texto(T34::Registrador),  Texto(T34::Arquivo),
                          Texto(T34::Posicao),      QStringLiteral("x"),
                          QStringLiteral("y"),      Texto(T34::Nivel),
                          Texto(T34::Referencia),   Texto(T22::Canal),
                          Texto(T22::Leituras),     Texto(T22::Minimo),
                          Texto(T22::Maximo),       Texto(T22::Media),
                          Texto(T22::DesvioPadrao), Texto(T34::TemperaturaCineticaMedia),
                          Texto(T34::ForaFaixa),    Texto(T22::Excursoes),
                          Texto(T34::Lacunas),      Texto(T34::DeixadoFora)}
                  .join(';');
    for (const ResultadoLogger &lg : r.Loggers) {
        const AquisicaoEstudo &a = estudo.Aquisicoes[size_t(lg.Indice)];
        for (int canal : {1, 2}) {
            const ResultadoCanal &rc = r.Canais[canal - 1];
            if (!rc.Presente)
                continue;
            const EstatisticaCanal *ec = lg.FigurasCanal(canal);
            QStringList l{campo(lg.Nome),
                          campo(QFileInfo(a.Caminho).fileName()),
                          campo(a.Posicao.Nome),
                          a.Posicao.X ? numero(*a.Posicao.X) : QString(),
                          a.Posicao.Y ? numero(*a.Posicao.Y) : QString(),
                          PalavraNivel(a.Posicao.Nivel),
                          a.Referencia ? QStringLiteral("1") : QStringLiteral("0"),
                          campo(rc.NomeCanal + (rc.Unidade.isEmpty() ? QString() : " [" + rc.Unidade + ']'))};
            // Without a band the two band cells are empty rather than 0, which would read as time
            // measured inside it. The last cell is the left-out flag.
            if (ec && ec->Leituras) {
                l << QString::number(ec->Leituras) << numero(ec->Minimo) << numero(ec->Maximo)
                  << numero(ec->Media) << numero(ec->DesvioPadrao)
                  << (ec->TemperaturaCineticaMedia ? numero(*ec->TemperaturaCineticaMedia) : QString())
                  << (estudo.Faixa[canal - 1] ? numero(lg.SegundosForaFaixa[canal - 1]) : QString())
                  << (estudo.Faixa[canal - 1] ? QString::number(lg.ExcursoesFaixa[canal - 1]) : QString())
                  << numero(lg.SegundosLacunas) << QStringLiteral("0");
            } else {
                // Nine empty cells and the flag, matching the ten of the other branch; a column
                // added to one must be added to the other and to the header.
                l << QString() << QString() << QString() << QString() << QString() << QString() << QString()
                  << QString() << QString() << QStringLiteral("1");
            }
            linhas << l.join(';');
        }
    }
    // The leading bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
    // accented text. The last row ends with a line break too.
    return QByteArray("\xEF\xBB\xBF")
           + (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// erro is written only on failure, with a general sentence first and the writer's own reason on
// the next line.
bool GravaCsvPorLogger(const Estudo &estudo, const ResultadoEstudo &resultado, const QString &caminho,
                       QString &erro)
{
    std::string motivo;
    if (GravaArquivoSeguro(caminho.toStdString(), CsvPorLogger(estudo, resultado).toStdString(), &motivo))
        return true;
    erro = Texto(T14::ErroGravacaoArquivo) + QStringLiteral("\n") + QString::fromStdString(motivo);
    return false;
}
