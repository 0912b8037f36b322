/*
 * Paints the report of one acquisition on a paged device, or as a PDF file. GeraRelatorio passes a
 * painting function to GravaPdfRelatorio, which builds the PDF in memory and writes the file only
 * after the painting succeeded. DesenhaRelatorioColeta first gathers what will be said into a
 * Conteudo, then builds the blocks, lays them out and sizes the optional table appendix, and only
 * then paints, because each foot shows the total of pages. Several blocks keep a reference to that
 * Conteudo, so it must stay alive and unchanged until the last page is painted. The table rows are
 * not blocks: they fill pages of their own after the laid-out ones.
 */
#include "app/output/relatorio/RelatorioColeta.h"

#include "app/data/Auxiliares.h"
#include "app/output/relatorio/AssinaturasRelatorio.h"
#include "app/output/relatorio/ExcursoesColeta.h"
#include "app/output/GradesExportacao.h"
#include "app/output/LinhasTabela.h"
#include "app/output/relatorio/GraficoRelatorio.h"
#include "app/output/relatorio/PaginasRelatorio.h"
#include "app/data/GravacaoSegura.h"
#include "app/views/base/InformacaoColeta.h"
#include "app/views/base/CoresCanais.h"
#include "app/data/Regional.h"
#include "app/textos/Plural.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr size_t kExcursoesListadas = 30; // the longest ones; the rest are counted
using namespace PaginasRelatorio;

// Any `canal` other than 1 is read as channel 2, here and in the two functions below. A blank name
// gives way to the general channel text, so the result can be printed without a further test.
QString NomeCanal(const COLETA &c, int canal)
{
    const QString nome = CampoRelatorio(canal == 1 ? c.TagCanal1 : c.TagCanal2);
    return nome.isEmpty() ? Texto(canal == 1 ? T3::Canal1 : T3::Canal2) : nome;
}

QString UnidadeCanal(const COLETA &c, int canal)
{
    return CampoRelatorio(canal == 1 ? c.UnidadeCanal1 : c.UnidadeCanal2);
}

int DecimaisCanal(const COLETA &c, int canal)
{
    return canal == 1 ? c.DecimaisCanal1 : c.DecimaisCanal2;
}

QString ComUnidade(const QString &valor, const QString &unidade)
{
    return unidade.isEmpty() ? valor : valor + QLatin1Char(' ') + unidade;
}

// Everything the report says, worked out once before any page is painted.
struct Conteudo {
    // Both are references, so the acquisition and the options handed in must outlive the painting.
    const COLETA &coleta;
    const OpcoesRelatorio &opcoes;
    EstatisticaColeta estatistica;
    std::vector<ExcursaoAlarme> excursoes;
    std::vector<LinhaInformacao> informacao;
    // `hash` stays empty when the file has no path or cannot be read, and the foot then prints its
    // not-saved text in that place.
    QString nomeArquivo, hash, gerado;
};

QString TextoPeriodo(const Conteudo &c)
{
    // Tested first, so the start and end instants are not formatted when there is no reading
    // behind them.
    if (c.estatistica.Leituras == 0)
        return Texto(T22::NenhumaLeituraPeriodo);
    return Texto(T22::A).arg(Instante(c.estatistica.Inicio), Instante(c.estatistica.Fim));
}

// Header: what, which logger, when.
Bloco BlocoCabecalho(const Folha &f, const Conteudo &c)
{
    const QFont pequena = FonteRelatorio(8, true), titulo = FonteRelatorio(16, true),
                normal = FonteRelatorio(9);
    // One small line, one title line, two normal lines and 5 mm. The painting below walks down by
    // the same lines and draws the rule 1.5 mm under the last, which leaves about 3.5 mm free. A
    // line added there must be added here too, or the next block would be painted over it.
    const double altura = f.Linha(pequena) + f.Linha(titulo) + 2 * f.Linha(normal) + f.mm(5);
    // The fonts are captured by value because they are locals of this function, gone by the time
    // the block is painted; `c` lives in the caller and can be a reference. The Folha is received
    // anew at painting and hides the outer `f`.
    return {altura, [&c, pequena, titulo, normal](const Folha &f, double y) {
                f.Escreve(QRectF(0, y, f.largura, f.Linha(pequena)), Qt::AlignLeft | Qt::AlignVCenter,
                          Texto(T22::RelatorioColeta).toUpper(), pequena, kDestaque);
                y += f.Linha(pequena);
                QString nome = CampoRelatorio(c.coleta.Titulo);
                f.Escreve(QRectF(0, y, f.largura, f.Linha(titulo)), Qt::AlignLeft | Qt::AlignVCenter,
                          nome.isEmpty() ? Texto(T22::RelatorioColeta) : nome, titulo);
                y += f.Linha(titulo);
                const auto &info = c.informacao;
                const QString separador = QStringLiteral("   ·   ");
                // Rows 1 to 3 are taken by position, so LinhasInformacao must give at least four
                // rows, and a change in their order changes this line. DesenhaRodape relies on row
                // 2 in the same way.
                const QString logger = info[1].Rotulo + QLatin1Char(' ') + info[1].Valor + separador
                                       + info[2].Rotulo + QLatin1Char(' ') + info[2].Valor + separador
                                       + info[3].Rotulo + QLatin1Char(' ') + info[3].Valor;
                f.Escreve(QRectF(0, y, f.largura, f.Linha(normal)), Qt::AlignLeft | Qt::AlignVCenter, logger,
                          normal);
                y += f.Linha(normal);
                const QString periodo = Texto(T22::Periodo) + QLatin1Char(' ') + TextoPeriodo(c) + separador
                                        + Texto(T22::Leituras) + QStringLiteral(": ")
                                        + QString::number(c.estatistica.Leituras);
                f.Escreve(QRectF(0, y, f.largura, f.Linha(normal)), Qt::AlignLeft | Qt::AlignVCenter, periodo,
                          normal);
                y += f.Linha(normal) + f.mm(1.5);
                f.p.setPen(QPen(kDestaque, f.mm(0.7)));
                f.p.drawLine(QPointF(0, y), QPointF(f.largura, y));
            }};
}

Bloco BlocoGrafico(const Folha &f, const Conteudo &c)
{
    // The chart starts 2 mm down and is 82 mm high, so 4 mm of the 88 mm stay free before the next
    // block.
    return {f.mm(88), [&c](const Folha &f, double y) {
                DesenhaGraficoRelatorio(f.p, QRectF(0, y + f.mm(2), f.largura, f.mm(82)), f.k, c.coleta,
                                        c.opcoes.Faixa);
            }};
}

// A cell of the statistics table: the value, and at the right in grey the instant it belongs to.
struct Celula {
    QString valor, instante;
};

struct LinhaEstatistica {
    QString rotulo;
    std::vector<Celula> celulas; // one per channel
    bool recuada = false;        // a detail of the alarm row above it
    bool separa = false;         // a rule above it
};

// Makes the table as plain texts before anything is measured, so that BlocoEstatistica can take
// its height from the number of rows. Each row gets one cell per channel, in the order of the
// statistics, because the painting finds a cell's column by its position alone.
std::vector<LinhaEstatistica> LinhasEstatistica(const Conteudo &c)
{
    const EstatisticaColeta &e = c.estatistica;
    const COLETA &col = c.coleta;
    const QString traco = QStringLiteral("—");
    std::vector<LinhaEstatistica> linhas;
    // `celula` is called only for channels that have readings; the others get a dash, so a minimum
    // or mean without data behind it is not printed.
    auto linha = [&](const QString &rotulo, auto celula, bool recuada = false, bool separa = false) {
        LinhaEstatistica l{rotulo, {}, recuada, separa};
        for (int k = 0; k < e.NumeroCanais; ++k)
            l.celulas.push_back(e.Canais[k].Leituras ? celula(e.Canais[k]) : Celula{traco, {}});
        linhas.push_back(l);
    };
    // `mais` adds decimals to the channel's own: with a channel of 1 decimal the minimum and
    // maximum show 1, while the mean, the deviation and the kinetic temperature show 2.
    auto valor = [&](const EstatisticaCanal &ec, double v, int mais) {
        return ComUnidade(FormataValor(v, DecimaisCanal(col, ec.Canal) + mais), UnidadeCanal(col, ec.Canal));
    };
    linha(Texto(T22::Leituras), [](const EstatisticaCanal &ec) {
        return Celula{QString::number(ec.Leituras), {}};
    });
    linha(Texto(T22::Minimo), [&](const EstatisticaCanal &ec) {
        return Celula{valor(ec, ec.Minimo, 0), Instante(ec.InstanteMinimo)};
    });
    linha(Texto(T22::Maximo), [&](const EstatisticaCanal &ec) {
        return Celula{valor(ec, ec.Maximo, 0), Instante(ec.InstanteMaximo)};
    });
    linha(Texto(T22::Media), [&](const EstatisticaCanal &ec) { return Celula{valor(ec, ec.Media, 1), {}}; });
    linha(Texto(T22::DesvioPadrao), [&](const EstatisticaCanal &ec) {
        return Celula{valor(ec, ec.DesvioPadrao, 1), {}};
    });
    // One channel with a kinetic temperature is enough for the row to appear; a channel without it
    // then shows a dash. With none, the row is left out.
    bool temperatura = false;
    for (int k = 0; k < e.NumeroCanais; ++k)
        temperatura = temperatura || e.Canais[k].TemperaturaCineticaMedia.has_value();
    if (temperatura)
        linha(Texto(T22::TemperaturaCineticaMedia), [&](const EstatisticaCanal &ec) {
            return Celula{ec.TemperaturaCineticaMedia ? valor(ec, *ec.TemperaturaCineticaMedia, 1) : traco,
                          {}};
        });
    // The same rows are built twice, first for the upper alarm and then for the lower one;
    // `alarme` picks which of the two the rest of the loop reads.
    for (const bool acima : {true, false}) {
        auto alarme = [acima](const EstatisticaCanal &ec) {
            return acima ? ec.AcimaAlarme : ec.AbaixoAlarme;
        };
        bool algum = false;
        for (int k = 0; k < e.NumeroCanais; ++k)
            algum = algum || alarme(e.Canais[k]).has_value();
        // The limit row even for a channel without readings: the limit is the logger's.
        LinhaEstatistica limite{Texto(acima ? T22::AlarmeSuperior : T22::AlarmeInferior), {}, false, true};
        for (int k = 0; k < e.NumeroCanais; ++k) {
            const auto a = alarme(e.Canais[k]);
            // A channel without this alarm says that it is off instead of showing a dash, which
            // elsewhere in the table means that there is nothing to show.
            limite.celulas.push_back({a ? valor(e.Canais[k], a->Limite, 0) : Texto(T22::Desligado), {}});
        }
        linhas.push_back(limite);
        // With this alarm off on each channel, the limit row stands alone and the three detail
        // rows are skipped.
        if (!algum)
            continue;
        // Wraps `linha` with a second test: `linha` puts a dash for a channel without readings,
        // this one for a channel without the alarm. `celula` can therefore use the alarm's figures
        // directly. The last argument marks the row as indented.
        auto detalhe = [&](const QString &rotulo, auto celula) {
            linha(
                rotulo,
                [&](const EstatisticaCanal &ec) {
                    const auto a = alarme(ec);
                    return a ? celula(*a) : Celula{traco, {}};
                },
                true);
        };
        detalhe(Texto(acima ? T22::TempoAcima : T22::TempoAbaixo), [](const ExcursoesAlarme &a) {
            return Celula{Duracao(a.Segundos), {}};
        });
        detalhe(Texto(T22::Excursoes), [](const ExcursoesAlarme &a) {
            return Celula{QString::number(a.Excursoes), {}};
        });
        detalhe(Texto(T22::MaisLonga), [&](const ExcursoesAlarme &a) {
            // Without excursions there is no longest one and no start instant, so a dash is shown,
            // although the count row above still prints 0.
            return a.Excursoes ? Celula{Duracao(a.MaisLongaSegundos), Instante(a.InicioMaisLonga)}
                               : Celula{traco, {}};
        });
    }
    return linhas;
}

Bloco BlocoEstatistica(const Folha &f, const Conteudo &c)
{
    // A std::function copies what its lambda holds whenever the block is copied; the shared
    // pointer makes those copies share one set of rows, and keeps the rows alive after this
    // function returns.
    auto linhas = std::make_shared<std::vector<LinhaEstatistica>>(LinhasEstatistica(c));
    const QFont normal = FonteRelatorio(8.5), negrito = FonteRelatorio(8.5, true);
    const double alturaLinha = f.Linha(normal) * 1.3;
    // The extra 1 is the header row with the channel names; the 5 mm are the space left under the
    // closing rule.
    const double altura = f.AlturaTitulo() + alturaLinha * double(linhas->size() + 1) + f.mm(5);
    return {altura, [&c, linhas, normal, negrito, alturaLinha](const Folha &f, double y) {
                y += f.Titulo(y, Texto(T22::Estatisticas));
                const int canais = c.estatistica.NumeroCanais;
                const double rotulo = f.mm(44);
                // The channels share evenly what the labels leave: 178 mm of width less 44 gives
                // 67 mm each for two channels. The test avoids a division by zero when the
                // statistics hold no channel.
                const double coluna = canais ? (f.largura - rotulo) / canais : 0;
                const double folga = f.mm(1.5);
                // Header row: each channel's name and unit beside its colour.
                f.p.fillRect(QRectF(0, y, f.largura, alturaLinha), kFundoCabecalho);
                for (int k = 0; k < canais; ++k) {
                    // `k` is the place in the statistics and `canal` the channel's own number, so
                    // name, unit and colour must go by `canal`. The colours count from 0, hence
                    // the 1 taken off.
                    const int canal = c.estatistica.Canais[k].Canal;
                    const double x = rotulo + k * coluna;
                    f.p.fillRect(QRectF(x + folga, y + alturaLinha / 2 - f.mm(1), f.mm(2), f.mm(2)),
                                 CoresCanais[canal - 1]);
                    const QString unidade = UnidadeCanal(c.coleta, canal);
                    f.Escreve(QRectF(x + folga + f.mm(3.5), y, coluna - f.mm(5), alturaLinha),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              unidade.isEmpty() ? NomeCanal(c.coleta, canal)
                                                : NomeCanal(c.coleta, canal) + QStringLiteral(" [") + unidade
                                                      + QLatin1Char(']'),
                              negrito);
                }
                y += alturaLinha;
                for (const LinhaEstatistica &l : *linhas) {
                    if (l.separa) {
                        f.p.setPen(QPen(QColor(200, 200, 200), f.mm(0.15)));
                        f.p.drawLine(QPointF(0, y), QPointF(f.largura, y));
                    }
                    f.Escreve(QRectF(l.recuada ? f.mm(4) : folga, y, rotulo, alturaLinha),
                              Qt::AlignLeft | Qt::AlignVCenter, l.rotulo, l.recuada ? normal : negrito,
                              l.recuada ? QColor(60, 60, 60) : Qt::black);
                    for (int k = 0; k < int(l.celulas.size()); ++k) {
                        // Value and instant share this one rectangle, the value set to the left
                        // and the instant to the right, so instants line up down the column
                        // whatever the length of the values.
                        const QRectF celula(rotulo + k * coluna + folga, y, coluna - 2 * folga, alturaLinha);
                        f.Escreve(celula, Qt::AlignLeft | Qt::AlignVCenter, l.celulas[size_t(k)].valor,
                                  normal);
                        if (!l.celulas[size_t(k)].instante.isEmpty())
                            f.Escreve(celula, Qt::AlignRight | Qt::AlignVCenter,
                                      l.celulas[size_t(k)].instante, normal, kCinza);
                    }
                    y += alturaLinha;
                }
                f.p.setPen(QPen(QColor(200, 200, 200), f.mm(0.15)));
                f.p.drawLine(QPointF(0, y), QPointF(f.largura, y));
            }};
}

// The excursion list: a title, the column header (again on a new page), one block per row.
void BlocosExcursoes(const Folha &f, const Conteudo &c, std::vector<Bloco> &blocos)
{
    const QFont normal = FonteRelatorio(8.5), negrito = FonteRelatorio(8.5, true);
    const double alturaLinha = f.Linha(normal) * 1.3;
    bool alarmes = false;
    // Looks at whether alarms are set, not at whether they were passed: this is what separates the
    // two messages for an empty list below.
    for (int k = 0; k < c.estatistica.NumeroCanais; ++k)
        alarmes = alarmes || c.estatistica.Canais[k].AcimaAlarme || c.estatistica.Canais[k].AbaixoAlarme;
    // The title is kept with the next block, which is either the message or the column header, so
    // it does not stand alone at the foot of a page.
    blocos.push_back({f.AlturaTitulo(),
                      [](const Folha &f, double y) { f.Titulo(y, Texto(T22::ExcursoesAlarme)); }, -1, true});
    if (!alarmes || c.excursoes.empty()) {
        blocos.push_back({alturaLinha + f.mm(4), [alarmes, normal, alturaLinha](const Folha &f, double y) {
                              f.Escreve(QRectF(0, y, f.largura, alturaLinha),
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        alarmes ? Texto(T22::NenhumaExcursaoAlemAlarmes)
                                                : Texto(T22::NenhumAlarmeDefinido),
                                        normal, kCinza);
                          }});
        return;
    }
    // Proportions of the six columns: channel, limit, start, end, duration, extreme.
    static constexpr double kProporcoes[] = {0.20, 0.19, 0.185, 0.185, 0.10, 0.14};
    // Gives seven edges for six columns, so column k runs from x[k] to x[k + 1]. On 178 mm they
    // fall at 0, 35.6, 69.4, 102.4, 135.3, 153.1 and 178. The proportions add up to 1; a change to
    // one has to be made up in another, or the last column leaves the page or falls short of it.
    auto colunas = [](double largura) {
        std::vector<double> x{0};
        for (double pr : kProporcoes)
            x.push_back(x.back() + pr * largura);
        return x;
    };
    // Taken just before the push, so it is the index the column header gets. Each row carries it
    // as `repete`, which makes Pagina place the header again when a row opens a page. A block
    // inserted earlier in the list afterwards would make it point to the wrong block.
    const size_t cabecalho = blocos.size();
    blocos.push_back({alturaLinha,
                      [negrito, alturaLinha, colunas](const Folha &f, double y) {
                          f.p.fillRect(QRectF(0, y, f.largura, alturaLinha), kFundoCabecalho);
                          const std::vector<double> x = colunas(f.largura);
                          const T22::Nome textos[] = {T22::Canal, T22::Limite,  T22::Inicio,
                                                      T22::Fim,   T22::Duracao, T22::Extremo};
                          for (size_t k = 0; k < 6; ++k)
                              f.Escreve(QRectF(x[k] + f.mm(1.5), y, x[k + 1] - x[k] - f.mm(2), alturaLinha),
                                        Qt::AlignLeft | Qt::AlignVCenter, Texto(textos[k]), negrito);
                      },
                      -1, true});
    // The longest excursions when there are too many, listed in time order.
    std::vector<size_t> escolhidas(c.excursoes.size());
    for (size_t i = 0; i < escolhidas.size(); ++i)
        escolhidas[i] = i;
    if (escolhidas.size() > kExcursoesListadas) {
        // Indices are sorted, not the excursions themselves, so sorting the kept indices by number
        // afterwards brings back the order of the list. The stable sort lets the earlier of two
        // equal durations win the last place. With 32 excursions, 30 are listed and 2 go to the
        // closing count.
        std::stable_sort(escolhidas.begin(), escolhidas.end(), [&c](size_t a, size_t b) {
            return c.excursoes[a].Segundos > c.excursoes[b].Segundos;
        });
        escolhidas.resize(kExcursoesListadas);
        std::sort(escolhidas.begin(), escolhidas.end());
    }
    for (size_t n = 0; n < escolhidas.size(); ++n) {
        // The block captures `e` by reference, which binds to the element inside `c.excursoes` and
        // not to this turn of the loop. It stays valid as long as that vector is not changed
        // before painting.
        const ExcursaoAlarme &e = c.excursoes[escolhidas[n]];
        // Shading follows the place in the printed list, not the index of the excursion, so the
        // stripes alternate even when excursions were left out.
        const bool zebra = n % 2 == 1;
        blocos.push_back(
            {alturaLinha,
             [&c, &e, zebra, normal, alturaLinha, colunas](const Folha &f, double y) {
                 if (zebra)
                     f.p.fillRect(QRectF(0, y, f.largura, alturaLinha), QColor(246, 246, 246));
                 const std::vector<double> x = colunas(f.largura);
                 const QString unidade = UnidadeCanal(c.coleta, e.Canal);
                 const int casas = DecimaisCanal(c.coleta, e.Canal);
                 f.p.fillRect(QRectF(x[0] + f.mm(1.5), y + alturaLinha / 2 - f.mm(1), f.mm(2), f.mm(2)),
                              CoresCanais[e.Canal - 1]);
                 const QString textos[] = {NomeCanal(c.coleta, e.Canal),
                                           Texto(e.Acima ? T22::Acima : T22::Abaixo)
                                               .arg(ComUnidade(FormataValor(e.Limite, casas), unidade)),
                                           Instante(e.Inicio),
                                           Instante(e.Fim),
                                           Duracao(e.Segundos),
                                           ComUnidade(FormataValor(e.Extremo, casas), unidade)};
                 for (size_t k = 0; k < 6; ++k) {
                     // The first column starts further in, to clear the 2 mm colour square that
                     // begins at 1.5 mm.
                     const double recuo = k == 0 ? f.mm(5) : f.mm(1.5);
                     f.Escreve(QRectF(x[k] + recuo, y, x[k + 1] - x[k] - recuo - f.mm(0.5), alturaLinha),
                               Qt::AlignLeft | Qt::AlignVCenter, textos[k], normal);
                 }
             },
             int(cabecalho)});
    }
    // Zero unless the list was cut, and then no closing line is added.
    const size_t resto = c.excursoes.size() - escolhidas.size();
    if (resto > 0)
        blocos.push_back(
            {alturaLinha, [resto, normal, alturaLinha](const Folha &f, double y) {
                 f.Escreve(QRectF(f.mm(1.5), y, f.largura, alturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                           TextoContagem(resto, T37::MaisExcursaoMaisCurta, T22::MaisExcursoesMaisCurtas)
                               .arg(resto),
                           normal, kCinza);
             }});
    // A block that paints nothing serves as the space before the next section, since the layout
    // puts blocks directly one under the other.
    blocos.push_back({f.mm(4), [](const Folha &, double) {}});
}

// Interval, start and stop modes, readings and the download instant.
Bloco BlocoInformacao(const Folha &f, const Conteudo &c)
{
    // The wanted rows lie further down when both channels are active: positions 19 to 23 when
    // CanaisAtivos is 3, and 13 to 17 otherwise. These numbers follow the order of rows in
    // LinhasInformacao, so a row added or removed there must be followed here.
    const int q = c.coleta.CanaisAtivos == 3 ? 17 : 11;
    std::vector<LinhaInformacao> pares;
    // A position past the end of the list is passed over, and the block becomes lower by that row
    // because its height is taken from `pares`.
    for (int r : {q + 2, q + 3, q + 4, q + 5, q + 6})
        if (r < int(c.informacao.size()))
            pares.push_back(c.informacao[size_t(r)]);
    const QFont normal = FonteRelatorio(8.5), negrito = FonteRelatorio(8.5, true);
    const double alturaLinha = f.Linha(normal) * 1.3;
    const double altura = f.AlturaTitulo() + alturaLinha * double(pares.size()) + f.mm(4);
    return {altura, [pares, normal, negrito, alturaLinha](const Folha &f, double y) {
                y += f.Titulo(y, Texto(T9::InformacoesColeta));
                const double rotulo = f.mm(52);
                for (const LinhaInformacao &par : pares) {
                    f.Escreve(QRectF(f.mm(1.5), y, rotulo, alturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                              par.Rotulo, negrito);
                    f.Escreve(QRectF(rotulo + f.mm(2), y, f.largura - rotulo - f.mm(2), alturaLinha),
                              Qt::AlignLeft | Qt::AlignVCenter, par.Valor, normal);
                    y += alturaLinha;
                }
            }};
}

// A titled text (the comment): one block per paragraph so a long one flows to the next page.
void BlocosTexto(const Folha &f, const QString &titulo, const QString &texto, std::vector<Bloco> &blocos)
{
    const QFont normal = FonteRelatorio(9);
    blocos.push_back(
        {f.AlturaTitulo(), [titulo](const Folha &f, double y) { f.Titulo(y, titulo); }, -1, true});
    // The two-character line end comes first in the pattern, so it counts as one break; otherwise
    // each such line end would add an empty paragraph. Empty paragraphs are kept, as the blank
    // lines of the text.
    const QStringList paragrafos = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &paragrafo : paragrafos) {
        // Measured at the full width and with practically no limit of height, so the word wrap
        // alone decides how high the paragraph is. An empty one is measured as a blank, to keep
        // the height of a line.
        const QRectF medida =
            f.Medida(normal).boundingRect(QRectF(0, 0, f.largura, 1e9), Qt::TextWordWrap | Qt::AlignLeft,
                                          paragrafo.isEmpty() ? QStringLiteral(" ") : paragrafo);
        // A paragraph is not split between pages, so its height is capped below what a page
        // offers: A4 leaves 297 - 24 - 11 = 262 mm. Text beyond 200 mm is cut by the clip below,
        // which also keeps it off the blocks that follow.
        const double altura = std::min(medida.height(), f.mm(200));
        blocos.push_back({altura, [paragrafo, normal, altura](const Folha &f, double y) {
                              f.p.save();
                              f.p.setClipRect(QRectF(0, y, f.largura, altura));
                              f.Escreve(QRectF(0, y, f.largura, altura), Qt::TextWordWrap | Qt::AlignLeft,
                                        paragrafo, normal);
                              f.p.restore();
                          }});
    }
    blocos.push_back({f.mm(4), [](const Folha &, double) {}});
}

// Joins the formula results with line breaks, so that BlocosTexto makes one paragraph of each. A
// result without a name is printed without the colon.
QString TextoFormula(const COLETA &c)
{
    QStringList partes;
    auto uma = [&](const std::string &tag, double resultado, int casas, const std::string &unidade) {
        const QString nome = CampoRelatorio(tag);
        partes << (nome.isEmpty() ? QString() : nome + QStringLiteral(": "))
                      + ComUnidade(FormataValor(resultado, casas), CampoRelatorio(unidade));
    };
    if (c.NumeroCanaisFormula >= 1)
        uma(c.TagFormula1, c.ResultadoFormula1, c.DecimaisFormula1, c.UnidadeFormula1);
    if (c.NumeroCanaisFormula >= 2)
        uma(c.TagFormula2, c.ResultadoFormula2, c.DecimaisFormula2, c.UnidadeFormula2);
    return partes.join(QStringLiteral("\n"));
}

// The foot of every page: the file and its hash, the page, the program and the logger.
void DesenhaRodape(const Folha &f, const Conteudo &c, int pagina, int paginas)
{
    const QString titulo = CampoRelatorio(c.coleta.Titulo);
    // The separator goes with the title, so a blank title leaves only the logger's row.
    const QString logger = (titulo.isEmpty() ? QString() : titulo + QStringLiteral("   ·   "))
                           + c.informacao[2].Rotulo + QLatin1Char(' ') + c.informacao[2].Valor;
    DesenhaRodapeRelatorio(f, c.nomeArquivo, c.hash, pagina, paginas, c.gerado, logger);
}

// The table appendix: the rows of the range in as many side-by-side panels as the page width
// holds, each panel with the column header.
struct Apendice {
    GradeTabela grade;
    // The range is looked up in the acquisition's readings while the texts come from `grade`, so
    // both must number their rows alike.
    size_t primeira = 0, quantidade = 0; // the rows of the range
    std::vector<double> larguras;        // per column
    int paineis = 1, linhasPorPainel = 1;
    double alturaLinha = 0, larguraPainel = 0, espacoPaineis = 0;
    std::unique_ptr<LinhasTabela> celulas; // the rows' glyphs, looked up once for every page

    int Paginas() const
    {
        // Rounded up, so a page begun counts as a page: 3 panels of 60 rows hold 180, and 1000
        // readings take 6 pages. Both factors must be at least 1, which PreparaApendice sees to.
        const size_t porPagina = size_t(paineis) * size_t(linhasPorPainel);
        return quantidade == 0 ? 0 : int((quantidade + porPagina - 1) / porPagina);
    }
};

// The single source of the table's font, because widths measured with one font would not hold for
// texts painted with another.
QFont FonteTabela(bool negrito = false)
{
    return FonteRelatorio(7.5, negrito);
}

// Finds the rows of the range and works out the panels from measured texts. It has to run before
// Paginas() is asked, since the total in each foot counts the appendix too.
void PreparaApendice(const Folha &f, const Conteudo &c, double util, Apendice &a)
{
    a.grade = GradeTabela(c.coleta);
    if (c.coleta.Leituras) {
        const ListaLeituras &l = *c.coleta.Leituras;
        size_t i = 0;
        // One walk from the start finds both ends, which relies on the readings being in time
        // order. Both limits belong to the range: a reading exactly at Inicio or at Fim is
        // printed. When none falls inside, `quantidade` is 0 and the appendix has no pages.
        while (i < l.size() && l[i].DataHora < c.opcoes.Faixa.Inicio)
            ++i;
        a.primeira = i;
        while (i < l.size() && l[i].DataHora <= c.opcoes.Faixa.Fim)
            ++i;
        a.quantidade = i - a.primeira;
    }
    const QFontMetricsF medida = f.Medida(FonteTabela()), medidaNegrito = f.Medida(FonteTabela(true));
    a.alturaLinha = medida.lineSpacing() * 1.2;
    a.larguras.clear();
    const size_t n = a.grade.Leituras();
    for (int coluna = 0; coluna < a.grade.Colunas(); ++coluna) {
        double maior = medidaNegrito.horizontalAdvance(a.grade.Coluna(coluna).Cabecalho);
        // Texts of a column have one width or nearly: the first and last rows tell it.
        for (size_t r = 0; r < std::min<size_t>(n, 200); ++r)
            maior = std::max(maior, medida.horizontalAdvance(a.grade.Texto(coluna, r)));
        // With 300 rows the loop above reads rows 0 to 199 and this one 100 to 299; rows read
        // twice do not change the maximum. The sample is taken from the whole grid, not from the
        // range.
        for (size_t r = n > 200 ? n - 200 : 0; r < n; ++r)
            maior = std::max(maior, medida.horizontalAdvance(a.grade.Texto(coluna, r)));
        a.larguras.push_back(maior + f.mm(3));
    }
    double total = 0;
    for (double l : a.larguras)
        total += l;
    a.espacoPaineis = f.mm(6);
    // n panels need n widths and n - 1 gaps, so the gap is added to both sides of the division.
    // With 178 mm of page, 55 mm of columns and 6 mm gaps, 184 / 61 gives 3 panels, which take 177
    // mm. The lower bound keeps one panel even when the columns are wider than the page.
    a.paineis = std::clamp(int((f.largura + a.espacoPaineis) / (total + a.espacoPaineis)), 1, 4);
    // Continuing with 3 panels, (178 - 12) / 3 is 55.3 mm, and the columns are stretched from 55
    // to that. A single panel too wide for the page gets a factor below 1 instead.
    a.larguraPainel = (f.largura - (a.paineis - 1) * a.espacoPaineis) / a.paineis;
    // Columns spread over the panel's width, or shrunk to it.
    for (double &l : a.larguras)
        l *= a.larguraPainel / total;
    // One row is taken off for the column header of each panel: 255 mm under the title with rows
    // of 4 mm gives 63, so 62 readings. At least one is kept, so the count of pages never divides
    // by zero.
    a.linhasPorPainel = std::max(1, int((util - f.AlturaTitulo()) / a.alturaLinha) - 1);
    a.celulas = std::make_unique<LinhasTabela>(FonteTabela(), f.dispositivo);
}

void DesenhaPaginaApendice(const Folha &f, const Apendice &a, int pagina)
{
    double y = f.Titulo(0, Texto(T8::TabelaAquisicoes));
    const QFont negrito = FonteTabela(true);
    const size_t porPagina = size_t(a.paineis) * size_t(a.linhasPorPainel);
    // `pagina` counts from 0 here, unlike the number in the foot. With 180 rows to a page, page 2
    // starts at row 360 of the range. Panels are filled from top to bottom and then from left to
    // right, with `linha` running on through them.
    size_t linha = size_t(pagina) * porPagina;
    for (int painel = 0; painel < a.paineis && linha < a.quantidade; ++painel) {
        const double x0 = painel * (a.larguraPainel + a.espacoPaineis);
        f.p.fillRect(QRectF(x0, y, a.larguraPainel, a.alturaLinha), kFundoCabecalho);
        double x = x0;
        for (int coluna = 0; coluna < a.grade.Colunas(); ++coluna) {
            f.Escreve(QRectF(x + f.mm(1), y, a.larguras[size_t(coluna)] - f.mm(1), a.alturaLinha),
                      Qt::AlignLeft | Qt::AlignVCenter, a.grade.Coluna(coluna).Cabecalho, negrito);
            x += a.larguras[size_t(coluna)];
        }
        double yy = y + a.alturaLinha;
        f.p.setPen(Qt::black);
        for (int k = 0; k < a.linhasPorPainel && linha < a.quantidade; ++k, ++linha) {
            if (k % 2 == 1)
                f.p.fillRect(QRectF(x0, yy, a.larguraPainel, a.alturaLinha), QColor(246, 246, 246));
            x = x0;
            for (int coluna = 0; coluna < a.grade.Colunas(); ++coluna) {
                // The texts are only handed over here, row by row; the painter is given to
                // `celulas` in the last line of the function. They are thus painted after the
                // stripes, which would otherwise cover them.
                a.celulas->Acrescenta(a.grade.Texto(coluna, a.primeira + linha), x + f.mm(1),
                                      a.larguras[size_t(coluna)] - f.mm(1));
                x += a.larguras[size_t(coluna)];
            }
            a.celulas->TerminaLinha(yy, a.alturaLinha);
            yy += a.alturaLinha;
        }
    }
    // Escreve and the title leave their own pen in the painter, so the colour is set again before
    // the texts are drawn.
    f.p.setPen(Qt::black);
    a.celulas->Desenha(f.p);
}

} // namespace

// Goes by the territory and not by the language: Spanish of Mexico gives Letter, Spanish of Spain
// gives A4.
QPageSize::PageSizeId PapelDoLocal(const QLocale &local)
{
    switch (local.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::CostaRica:
    case QLocale::Guatemala:
    case QLocale::Panama:
    case QLocale::DominicanRepublic:
    case QLocale::PuertoRico:
    case QLocale::Philippines:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

void DefinePaginaRelatorioColeta(QPagedPaintDevice &dispositivo, const OpcoesRelatorio &opcoes)
{
    // A paper chosen in the options comes first; the locale decides only when none was chosen.
    const QPageSize::PageSizeId papel = opcoes.Papel.value_or(PapelDoLocal(QLocale()));
    dispositivo.setPageLayout(
        QPageLayout(QPageSize(papel), QPageLayout::Portrait,
                    QMarginsF(kMargemLateralMm, kMargemVerticalMm, kMargemLateralMm, kMargemVerticalMm),
                    QPageLayout::Millimeter));
}

QString NomeArquivoRelatorio(const QString &nomeDocumento)
{
    // The extension goes as the export's proposal drops it; a title's slash is no folder.
    QString base = nomeDocumento;
    const qsizetype ponto = base.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes, so "sala.2.abc" becomes "sala.2". A name whose only dot is its
    // first character is kept whole, since cutting there would leave nothing.
    if (ponto > 0)
        base.truncate(ponto);
    NomeArquivoValido(base);
    return base + QLatin1String(SufixoRelatorio);
}

QString Sha256Arquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the file from the device piece by piece instead of loading it whole. A failure while
    // reading returns an empty text, the same as a file that cannot be opened, so no hash of a
    // partly read file is printed.
    if (!hash.addData(&arquivo))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

// Returns the number of pages painted, or -1 when the painter cannot begin or end or a page is
// refused. The page layout must be set by the caller beforehand, since all measures are taken from
// the device as it stands.
int DesenhaRelatorioColeta(QPagedPaintDevice &dispositivo, const COLETA &coleta,
                           const OpcoesRelatorio &opcoes)
{
    // Filled by position, in the order the members are declared; a member added in the middle of
    // Conteudo must be added here at the same place.
    Conteudo c{coleta,
               opcoes,
               CalculaEstatistica(coleta, opcoes.Faixa, opcoes.EnergiaAtivacaoKJ),
               ListaExcursoes(coleta, opcoes.Faixa),
               LinhasInformacao(coleta),
               {},
               {},
               {}};
    c.nomeArquivo =
        !opcoes.NomeDocumento.isEmpty() ? opcoes.NomeDocumento : QFileInfo(opcoes.ArquivoColeta).fileName();
    // The hash is of the file on disk, not of the acquisition in memory.
    c.hash = Sha256Arquivo(opcoes.ArquivoColeta);
    const QDateTime momento = opcoes.Momento.isValid() ? opcoes.Momento : QDateTime::currentDateTime();
    // The patterns come from the computer's settings; the C locale only carries them out, with
    // plain digits 0 to 9 in any system language.
    const QLocale c0 = QLocale::c();
    c.gerado =
        Texto(T22::GeradoPorMireloEm)
            .arg(VersaoPrograma(), c0.toString(momento.date(), Regional().formatoDataCurta) + QLatin1Char(' ')
                                       + c0.toString(momento.time(), Regional().formatoHora));

    QPainter p;
    if (!p.begin(&dispositivo))
        return -1;
    p.setRenderHint(QPainter::Antialiasing);
    // At 1200 dots per inch there are about 47.24 units to a millimetre, so the 178 mm between the
    // margins of an A4 page are some 8409 units wide.
    Folha f{p, dispositivo, dispositivo.logicalDpiX() / 25.4, double(dispositivo.width()),
            double(dispositivo.height())};
    // The height left for blocks and for the table, so that neither reaches the foot.
    const double util = f.altura - f.mm(kAlturaRodapeMm);

    std::vector<Bloco> blocos;
    blocos.push_back(BlocoCabecalho(f, c));
    blocos.push_back(BlocoGrafico(f, c));
    blocos.push_back(BlocoEstatistica(f, c));
    BlocosExcursoes(f, c, blocos);
    blocos.push_back(BlocoInformacao(f, c));
    const QString comentario = CampoRelatorio(coleta.Comentario);
    // The default comment counts as no comment, and its section is left out.
    if (!comentario.isEmpty() && coleta.Comentario != ComentarioPadrao)
        BlocosTexto(f, Texto(T22::Comentario), comentario, blocos);
    if (coleta.NumeroCanaisFormula > 0)
        BlocosTexto(f, Texto(T22::ResultadoFormula), TextoFormula(coleta), blocos);
    // The electronic signatures in a section of their own; signed for these bytes, no lines for
    // ink beside them. Without any, the lines for ink say so in a line of their own.
    if (opcoes.Assinaturas && !opcoes.Assinaturas->empty())
        BlocosAssinaturasEletronicas(f, *opcoes.Assinaturas, blocos);
    // Without an answer about signatures, the ink lines carry the error; with an empty list, they
    // carry the note that there are none. With signatures of which none is valid, the section
    // above and plain ink lines both appear. One valid signature leaves the section alone.
    if (!opcoes.Assinaturas)
        blocos.push_back(
            BlocoAssinaturas(f, Texto(T43::NaoFoiPossivelConsultar).arg(opcoes.ErroAssinaturas)));
    else if (opcoes.Assinaturas->empty())
        blocos.push_back(BlocoAssinaturas(f, Texto(T43::EstaColetaNaoTem)));
    else if (!TemAssinaturaValida(*opcoes.Assinaturas))
        blocos.push_back(BlocoAssinaturas(f));
    const std::vector<std::vector<Colocacao>> paginas = Pagina(blocos, util);

    // Without the table option it keeps zero rows and so zero pages, and the code below needs no
    // test of its own.
    Apendice apendice;
    if (opcoes.Tabela)
        PreparaApendice(f, c, util, apendice);
    const int total = int(paginas.size()) + apendice.Paginas();

    int pagina = 0;
    // Shared by both loops below, so the appendix goes on with the page numbers of the report. The
    // first call asks for no page, because the painter begins on one.
    auto novaPagina = [&] {
        if (pagina > 0 && !dispositivo.newPage())
            return false;
        ++pagina;
        DesenhaRodape(f, c, pagina, total);
        return true;
    };
    for (const auto &colocacoes : paginas) {
        if (!novaPagina()) {
            p.end();
            return -1;
        }
        for (const Colocacao &k : colocacoes) {
            p.save();
            blocos[k.bloco].desenha(f, k.y);
            p.restore();
        }
    }
    for (int n = 0; n < apendice.Paginas(); ++n) {
        if (!novaPagina()) {
            p.end();
            return -1;
        }
        DesenhaPaginaApendice(f, apendice, n);
    }
    // Ending the painter can still fail after the last page, and that counts as a failure of the
    // whole report.
    return p.end() ? pagina : -1;
}

// Runs `desenha` on a PDF kept in memory and then writes the file. `desenha` returns the number of
// pages, and zero or less means failure. Failures come back as a message, with the reason on a
// second line when there is one.
ResultadoRelatorio GravaPdfRelatorio(const QString &caminho, const QString &titulo,
                                     const std::function<int(QPdfWriter &)> &desenha)
{
    auto falhou = [](const QString &motivo) {
        QString mensagem = Texto(T14::ErroGravacaoArquivo);
        if (!motivo.isEmpty())
            mensagem += QStringLiteral("\n") + motivo;
        return ResultadoRelatorio{false, mensagem, 0};
    };
    // Qt's fonts need a QGuiApplication. Under a plain QCoreApplication, or with no application at
    // all, the cast gives null and the report ends here with a message.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return falhou(QStringLiteral("PDF pages need the graphical application"));
    // A file the user made read-only is not replaced behind their back (the rename would).
    const QFileInfo destino(caminho);
    if (destino.isFile() && !(destino.permissions() & QFileDevice::WriteOwner))
        return falhou(Texto(T14::ErroArquivoSomenteLeitura));
    int paginas = 0;
    std::string bytes;
    try {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner scope ends the writer before its buffer is read, so nothing is still to be
            // written to it.
            QPdfWriter pdf(&buffer);
            pdf.setResolution(kResolucao);
            pdf.setCreator(QStringLiteral("Mirelo II ") + VersaoPrograma());
            pdf.setTitle(titulo);
            paginas = desenha(pdf);
        }
        // Checked before the destination is touched, so a failed painting leaves an earlier file
        // as it was. The same holds for running out of memory below.
        if (paginas <= 0)
            return falhou(QStringLiteral("cannot paint the PDF pages"));
        bytes = buffer.data().toStdString();
    } catch (const std::bad_alloc &) {
        return falhou(QStringLiteral("out of memory"));
    }
    std::string motivo;
    if (!GravaArquivoSeguro(caminho.toStdString(), bytes, &motivo))
        return falhou(QString::fromStdString(motivo));
    return {true, {}, paginas};
}

ResultadoRelatorio GeraRelatorio(const COLETA &coleta, const QString &caminho, const OpcoesRelatorio &opcoes)
{
    const QString titulo = CampoRelatorio(coleta.Titulo);
    return GravaPdfRelatorio(caminho,
                             titulo.isEmpty() ? Texto(T22::RelatorioColeta)
                                              : Texto(T22::RelatorioColeta) + QStringLiteral(" — ") + titulo,
                             [&](QPdfWriter &pdf) {
                                 // The layout comes before the painting, which reads width and
                                 // height from the device as soon as it begins.
                                 DefinePaginaRelatorioColeta(pdf, opcoes);
                                 return DesenhaRelatorioColeta(pdf, coleta, opcoes);
                             });
}
