/*
 * Draws the report's chart of one acquisition straight onto a painter, with sizes in millimetres.
 * The readings in the range are gathered first; from them come the value scale of each channel,
 * the time span and the gaps, and all later drawing goes through the two mappings from instant and
 * value to device position. Layers follow a fixed order: legend, gap shading, grid and axis
 * labels, alarm limits, curves and finally the frame. The scale, time step and date format helpers
 * hold no painter state, and the font and field text helpers at the end serve the chart as well.
 */
#include "app/output/relatorio/GraficoRelatorio.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/data/LacunaLeituras.h"
#include "app/data/Regional.h"
#include "app/views/base/CoresCanais.h"
#include "app/views/base/MarcasTempo.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

constexpr double kColunaMm = 0.1; // width of the column one reduced run of readings stands for

// What one curve needs, gathered once so that the legend, axis, alarm lines and path agree on
// colour, title and scale.
struct Canal {
    int numero = 1;
    QColor cor;
    QString titulo; // name [unit]
    int decimais = 0;
    bool alarmeSuperior = false, alarmeInferior = false;
    double superior = 0, inferior = 0;
    EscalaValores escala;
};

double Valor(const Nodo_leitura &n, int canal)
{
    return canal == 1 ? n.ValorCanal1 : n.ValorCanal2;
}

} // namespace

// Widens a range to multiples of a round step. For 3.2 to 27.8 and 6 marks the raw step is 4.1,
// the first round step not below it is 5, and the scale becomes 0 to 30. The result has a Maximo
// above its Minimo, which the chart needs because it divides by their difference.
EscalaValores EscalaDe(double minimo, double maximo, int marcasDesejadas)
{
    // A range with an infinite or NaN end falls back to 0 to 1, as the logarithm below needs
    // finite numbers.
    if (!std::isfinite(minimo) || !std::isfinite(maximo))
        minimo = 0, maximo = 1;
    if (maximo < minimo)
        std::swap(minimo, maximo);
    if (maximo - minimo < 1e-9 * std::max(1.0, std::fabs(maximo))) {
        // A flat line sits in the middle of a small span around it.
        const double meio = std::max(std::fabs(maximo) * 0.05, 0.5);
        minimo -= meio;
        maximo += meio;
    }
    const double bruto = (maximo - minimo) / std::max(1, marcasDesejadas);
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    double passo = potencia * 10;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * potencia >= bruto) {
            passo = m * potencia;
            break;
        }
    EscalaValores e;
    e.Passo = passo;
    // The small tolerance keeps a bound that is already a multiple of the step in place: 0.3 / 0.1
    // comes out just under 3 in floating point, and a plain floor would drop the scale a whole
    // step.
    e.Minimo = std::floor(minimo / passo + 1e-9) * passo;
    e.Maximo = std::ceil(maximo / passo - 1e-9) * passo;
    if (e.Maximo <= e.Minimo)
        e.Maximo = e.Minimo + passo;
    return e;
}

// Takes the first listed step that gives no more than `marcasMaximas` intervals: 7200 s with at
// most 10 needs a step of 720 s or longer. A span too long for every step gets the last one, so
// more marks than asked for are possible.
double PassoTempo(double segundos, int marcasMaximas)
{
    // The round steps the chart windows label their readings at.
    for (double passo : PassosTempo())
        if (segundos / passo <= marcasMaximas)
            return passo;
    return PassosTempo().back();
}

// Removes the year from a date format along with its separator: "dd/MM/yyyy" gives "dd/MM" and
// "yyyy-MM-dd" gives "MM-dd". A format made of the year alone leaves nothing and falls back to
// "dd/MM".
QString FormatoDiaMes(const QString &formatoDataCurta)
{
    QString f = formatoDataCurta;
    // The year and the separator that joins it to the rest.
    static const QRegularExpression ano(QStringLiteral("[^dMy]*y+[^dMy]*"));
    const QRegularExpressionMatch m = ano.match(f);
    if (m.hasMatch()) {
        const bool noInicio = m.capturedStart() == 0;
        const bool noFim = m.capturedEnd() == f.size();
        QString resto = f;
        resto.remove(m.capturedStart(), m.capturedLength());
        if (!noInicio && !noFim) {
            // Year in the middle: keep one separator between day and month.
            QString sep = m.captured();
            sep.remove(QLatin1Char('y'));
            // In "dd/yyyy/MM" the match is "/yyyy/"; without its year it leaves two slashes, and
            // one goes back in to give "dd/MM".
            resto.insert(m.capturedStart(), sep.left(1));
        }
        f = resto;
    }
    return f.isEmpty() ? QStringLiteral("dd/MM") : f;
}

// `k` is the number of device units in a millimetre, and `area` is in device units. The painter's
// pen, brush, font and clip are saved on entry and restored on leaving.
void DesenhaGraficoRelatorio(QPainter &p, const QRectF &area, double k, const COLETA &c,
                             const FaixaEstatistica &faixa)
{
    p.save();
    auto mm = [k](double v) { return v * k; };

    // Readings in the range.
    std::vector<const Nodo_leitura *> nodos;
    // Pointers to the readings are kept, not copies, so the acquisition's list must stay unchanged
    // until the drawing ends. Both ends of the range are included.
    if (c.Leituras) {
        nodos.reserve(c.Leituras->size());
        for (const Nodo_leitura &n : *c.Leituras)
            if (n.DataHora >= faixa.Inicio && n.DataHora <= faixa.Fim)
                nodos.push_back(&n);
    }

    std::vector<Canal> canais;
    auto acrescenta = [&](int numero) {
        Canal ca;
        ca.numero = numero;
        ca.cor = CoresCanais[numero - 1];
        const bool um = numero == 1;
        QString nome = CampoRelatorio(um ? c.TagCanal1 : c.TagCanal2);
        if (nome.isEmpty())
            nome = Texto(um ? T3::Canal1 : T3::Canal2);
        const QString unidade = CampoRelatorio(um ? c.UnidadeCanal1 : c.UnidadeCanal2);
        ca.titulo = unidade.isEmpty() ? nome : nome + QStringLiteral(" [") + unidade + QLatin1Char(']');
        ca.decimais = um ? c.DecimaisCanal1 : c.DecimaisCanal2;
        ca.alarmeSuperior = um ? c.AlarmeSuperior1 : c.AlarmeSuperior2;
        ca.alarmeInferior = um ? c.AlarmeInferior1 : c.AlarmeInferior2;
        ca.superior = um ? c.ValorAlarmeSuperior1 : c.ValorAlarmeSuperior2;
        ca.inferior = um ? c.ValorAlarmeInferior1 : c.ValorAlarmeInferior2;
        // `algum` marks that lo and hi hold a real value; without it their initial 0 would pull
        // every scale down to zero.
        double lo = 0, hi = 0;
        bool algum = false;
        for (const Nodo_leitura *n : nodos) {
            const double v = Valor(*n, numero);
            if (!std::isfinite(v))
                continue;
            lo = algum ? std::min(lo, v) : v;
            hi = algum ? std::max(hi, v) : v;
            algum = true;
        }
        // Enabled limits widen the range too, so an alarm line shows even when no reading came
        // near it.
        for (auto [liga, v] :
             {std::pair{ca.alarmeSuperior, ca.superior}, std::pair{ca.alarmeInferior, ca.inferior}})
            if (liga && std::isfinite(v)) {
                lo = algum ? std::min(lo, v) : v;
                hi = algum ? std::max(hi, v) : v;
                algum = true;
            }
        // Leaves 4 % free at each end: readings from 10 to 20 become 9.6 to 20.4, which EscalaDe
        // rounds to 8 to 22 in steps of 2.
        const double folga = (hi - lo) * 0.04;
        ca.escala = EscalaDe(lo - folga, hi + folga, 6);
        canais.push_back(ca);
    };
    if (c.CanaisAtivos == 1 || c.CanaisAtivos == 3)
        acrescenta(1);
    if (c.CanaisAtivos == 2 || c.CanaisAtivos == 3)
        acrescenta(2);
    // With no active channel, channel 1 is used anyway, because the axes and the comparison with
    // the first channel need at least one entry.
    if (canais.empty())
        acrescenta(1);

    // Time span: the readings in the range; one reading gets an interval either side.
    double t0 = nodos.empty() ? (faixa.Inicio > -1e299 ? faixa.Inicio : c.PrimeiraAquisicao)
                              : nodos.front()->DataHora;
    // A bound beyond 1e299 in size counts as open and is replaced by the acquisition's own first
    // or last instant.
    double t1 = nodos.empty() ? (faixa.Fim < 1e299 ? faixa.Fim : c.UltimaAquisicao) : nodos.back()->DataHora;
    if (!(t1 > t0)) {
        // Half the span is at least a minute: a single reading at a 10 s interval still gets 60 s
        // on each side. Equal ends would make the time mapping divide by zero.
        const double meio = std::max(c.Intervalo > 0 ? c.Intervalo : 60.0, 60.0) / 86400.0;
        t0 -= meio;
        t1 += meio;
    }

    const QFont fonteEixo = FonteRelatorio(6.5);
    const QFont fonteTitulo = FonteRelatorio(7);
    // Metrics are taken for the painter's device, so text measures match its resolution and not
    // the screen's.
    const QFontMetricsF medidaEixo(fonteEixo, p.device());
    const double linha = medidaEixo.lineSpacing();

    // Legend above the plot.
    const double alturaLegenda = mm(5);
    const bool doisEixos = canais.size() == 2;
    const double margemEsquerda = mm(16), margemDireita = doisEixos ? mm(16) : mm(4);
    // Room for two lines of labels, the time and the date under it, plus the tick and its spacing.
    const double alturaEixoTempo = 2 * linha + mm(2);
    const QRectF plot(area.left() + margemEsquerda, area.top() + alturaLegenda,
                      area.width() - margemEsquerda - margemDireita,
                      area.height() - alturaLegenda - alturaEixoTempo);

    // Gaps in the range.
    std::vector<std::pair<double, double>> lacunas;
    // Gaps are looked for between readings inside the range, so one that crosses an end of the
    // range is not shaded.
    for (size_t i = 1; i < nodos.size(); ++i)
        if (HaLacuna(nodos[i - 1]->DataHora, nodos[i]->DataHora, c.Intervalo))
            lacunas.emplace_back(nodos[i - 1]->DataHora, nodos[i]->DataHora);

    auto xDe = [&](double t) { return plot.left() + (t - t0) / (t1 - t0) * plot.width(); };
    auto yDe = [&](const Canal &ca, double v) {
        // Device y grows downwards, so the scale's minimum maps to the bottom edge and larger
        // values move up from there.
        return plot.bottom() - (v - ca.escala.Minimo) / (ca.escala.Maximo - ca.escala.Minimo) * plot.height();
    };

    // Legend: each channel's line, the alarm lines, the gaps.
    {
        p.setFont(fonteTitulo);
        const QFontMetricsF medida(fonteTitulo, p.device());
        double x = plot.left();
        const double y = area.top() + alturaLegenda / 2;
        // Each sample moves `x` past its own text, so the entries follow one another in the order
        // of the calls. The pen is ignored for a box sample.
        auto amostra = [&](const QPen &caneta, const QString &texto, bool caixa) {
            if (caixa) {
                p.fillRect(QRectF(x, y - mm(1.2), mm(6), mm(2.4)), QColor(228, 228, 228));
            } else {
                p.setPen(caneta);
                p.drawLine(QPointF(x, y), QPointF(x + mm(6), y));
            }
            p.setPen(Qt::black);
            p.drawText(QPointF(x + mm(7.5), y + medida.ascent() / 2 - mm(0.2)), texto);
            x += mm(7.5) + medida.horizontalAdvance(texto) + mm(5);
        };
        for (const Canal &ca : canais)
            amostra(QPen(ca.cor, mm(0.35)), ca.titulo, false);
        bool algumAlarme = false;
        for (const Canal &ca : canais)
            algumAlarme = algumAlarme || ca.alarmeInferior || ca.alarmeSuperior;
        if (algumAlarme) {
            // One grey entry stands for the limits of both channels, whose lines are drawn in
            // shades of the channel colours.
            QPen tracejada(Qt::darkGray, mm(0.3), Qt::DashLine);
            amostra(tracejada, Texto(T3::Alarme), false);
        }
        if (!lacunas.empty())
            amostra(QPen(), Texto(T22::Lacuna), true);
    }

    // Gaps shaded behind everything.
    for (const auto &[a, b] : lacunas)
        p.fillRect(QRectF(QPointF(xDe(a), plot.top()), QPointF(xDe(b), plot.bottom())),
                   QColor(228, 228, 228));

    // Grid of the first axis and the time ticks.
    const QPen grade(QColor(215, 215, 215), mm(0.15));
    p.setFont(fonteEixo);
    auto rotuloValor = [&](const Canal &ca, double v) {
        int casas = ca.decimais;
        // Enough places for the step (0.25 needs two even on a one-place channel).
        while (casas < 6) {
            // With step 2.5 and 0 places, 2.5 is not whole, so a place is added; 25 is whole and
            // the labels get 1 place. The search stops at 6 places.
            const double escalado = ca.escala.Passo * std::pow(10.0, casas);
            if (std::fabs(escalado - std::round(escalado)) < 1e-6 * std::max(1.0, escalado))
                break;
            ++casas;
        }
        // A mark that should be zero may come out as a tiny negative number; it is set to 0 so
        // that its label carries no minus sign.
        return FormataValor(std::fabs(v) < ca.escala.Passo * 1e-6 ? 0.0 : v, casas);
    };
    for (size_t ic = 0; ic < canais.size(); ++ic) {
        const Canal &ca = canais[ic];
        const int marcas = int(std::round((ca.escala.Maximo - ca.escala.Minimo) / ca.escala.Passo));
        // Each mark is computed from the minimum and its number, so rounding errors do not build
        // up along the axis. A scale with 200 steps or more gets no marks.
        for (int m = 0; m <= marcas && marcas < 200; ++m) {
            const double v = ca.escala.Minimo + m * ca.escala.Passo;
            const double y = yDe(ca, v);
            // The grid follows the first channel alone; the second may have another step, and its
            // lines would fall between these.
            if (ic == 0) {
                p.setPen(grade);
                p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            }
            p.setPen(ca.cor.darker(130));
            const QString texto = rotuloValor(ca, v);
            if (ic == 0)
                p.drawText(QRectF(area.left(), y - linha / 2, margemEsquerda - mm(1.5), linha),
                           Qt::AlignRight | Qt::AlignVCenter, texto);
            else
                p.drawText(QRectF(plot.right() + mm(1.5), y - linha / 2, margemDireita - mm(1.5), linha),
                           Qt::AlignLeft | Qt::AlignVCenter, texto);
        }
    }
    // Axis titles along the value axes.
    for (size_t ic = 0; ic < canais.size(); ++ic) {
        p.save();
        p.setPen(canais[ic].cor.darker(130));
        p.setFont(fonteTitulo);
        const double x = ic == 0 ? area.left() + mm(1) : area.right() - mm(1);
        p.translate(x, plot.center().y());
        // After the turn the text's x runs along the axis and its y points towards the plot on
        // either side, so one rectangle centred on the axis serves both titles.
        p.rotate(ic == 0 ? -90 : 90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), linha * 1.2), Qt::AlignHCenter | Qt::AlignTop,
                   canais[ic].titulo);
        p.restore();
    }

    // Time ticks with their labels: the time on the first line, the date under the first tick
    // and wherever the day changes; steps of a day or more show the date alone.
    {
        const double span = (t1 - t0) * 86400.0;
        // The widest time label plus 4 mm sets how many ticks fit side by side.
        const double larguraRotulo = medidaEixo.horizontalAdvance(QStringLiteral("00:00:00")) + mm(4);
        const int maximo = std::max(2, int(plot.width() / larguraRotulo));
        const double passo = PassoTempo(span, maximo);
        // Steps of a minute or more drop the seconds with their separator: "HH:mm:ss" becomes
        // "HH:mm".
        const QString formatoHora =
            passo < 60
                ? Regional().formatoHora
                : QString(Regional().formatoHora).remove(QRegularExpression(QStringLiteral("[^Hhm]*s+")));
        const QString formatoDia = FormatoDiaMes(Regional().formatoDataCurta);
        const QLocale c0 = QLocale::c();
        // From here on `s` counts in seconds while the mapping takes days, hence the division
        // inside the loop.
        double s = PrimeiraMarcaTempo(t0, passo) * 86400.0;
        QDate diaAnterior;
        // The tolerance keeps a tick that falls on the end of the span despite rounding, and the
        // 400 limit bounds the loop.
        for (int n = 0; s <= t1 * 86400.0 + 1e-6 && n < 400; s += passo, ++n) {
            const double t = s / 86400.0;
            const double x = xDe(t);
            p.setPen(grade);
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            p.setPen(Qt::black);
            p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + mm(1)));
            const QDateTime instante = DiasParaDataHora(t);
            const QRectF caixa(x - larguraRotulo, plot.bottom() + mm(1.2), 2 * larguraRotulo, linha);
            if (passo >= 86400) {
                p.drawText(caixa, Qt::AlignHCenter | Qt::AlignTop, c0.toString(instante.date(), formatoDia));
                continue;
            }
            p.drawText(caixa, Qt::AlignHCenter | Qt::AlignTop, c0.toString(instante.time(), formatoHora));
            // `diaAnterior` starts as a null date, which differs from any valid day, so the first
            // tick gets its date without a special case.
            if (instante.date() != diaAnterior)
                p.drawText(caixa.translated(0, linha), Qt::AlignHCenter | Qt::AlignTop,
                           c0.toString(instante.date(), formatoDia));
            diaAnterior = instante.date();
        }
    }

    // Alarm limits, dashed in the channel's colour, named at the right end.
    p.save();
    // The clip also covers the curves and lasts until the matching restore. The extra 0.5 mm keeps
    // the full thickness of lines that run along the plot's edge.
    p.setClipRect(plot.adjusted(-mm(0.5), -mm(0.5), mm(0.5), mm(0.5)));
    for (const Canal &ca : canais) {
        QPen tracejada(ca.cor.lighter(115), mm(0.3), Qt::DashLine);
        for (auto [liga, v, superior] : {std::tuple{ca.alarmeSuperior, ca.superior, true},
                                         std::tuple{ca.alarmeInferior, ca.inferior, false}}) {
            if (!liga || !std::isfinite(v))
                continue;
            const double y = yDe(ca, v);
            p.setPen(tracejada);
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p.setPen(ca.cor.darker(130));
            const QString texto = Texto(superior ? T22::AlarmeSuperior : T22::AlarmeInferior)
                                  + QLatin1Char(' ') + FormataValor(v, ca.decimais);
            // The high limit's name sits above its line and the low one's below, so both stay
            // outside the band between the limits.
            const QRectF caixa(plot.left(), superior ? y - linha - mm(0.3) : y + mm(0.3),
                               plot.width() - mm(1), linha);
            // The second channel's names at the left end, so the two never overlap.
            const bool esquerda = &ca != &canais.front();
            p.drawText(caixa.adjusted(mm(1), 0, 0, 0),
                       (esquerda ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, texto);
        }
    }

    // The readings: one path per run between gaps, reduced per column of 0.1 mm.
    const double coluna = std::max(1.0, mm(kColunaMm));
    for (const Canal &ca : canais) {
        // All runs of a channel share one path; each run starts with a moveTo, so nothing is drawn
        // across a gap.
        QPainterPath caminho;
        std::vector<QPointF> isolados;
        size_t inicioTrecho = 0;
        auto fechaTrecho = [&](size_t fim) { // readings [inicioTrecho, fim)
            if (fim == inicioTrecho)
                return;
            // A run of one reading has no line to draw, so it is kept aside and painted as a dot.
            if (fim - inicioTrecho == 1) {
                isolados.emplace_back(xDe(nodos[inicioTrecho]->DataHora),
                                      yDe(ca, Valor(*nodos[inicioTrecho], ca.numero)));
                return;
            }
            bool primeiro = true;
            auto ponto = [&](size_t i) {
                const QPointF q(xDe(nodos[i]->DataHora), yDe(ca, Valor(*nodos[i], ca.numero)));
                if (primeiro)
                    caminho.moveTo(q), primeiro = false;
                else
                    caminho.lineTo(q);
            };
            size_t i = inicioTrecho;
            while (i < fim) {
                // Readings are grouped by the column their x falls in, and each group keeps at
                // most four: first, lowest, highest and last. Peaks survive however dense the data
                // is, and the line enters and leaves the column at the right values.
                const long long col = (long long)std::floor(xDe(nodos[i]->DataHora) / coluna);
                size_t menor = i, maior = i, ultimo = i;
                size_t j = i + 1;
                for (; j < fim && (long long)std::floor(xDe(nodos[j]->DataHora) / coluna) == col; ++j) {
                    const double v = Valor(*nodos[j], ca.numero);
                    if (v < Valor(*nodos[menor], ca.numero))
                        menor = j;
                    if (v > Valor(*nodos[maior], ca.numero))
                        maior = j;
                    ultimo = j;
                }
                std::array<size_t, 4> ordem{i, menor, maior, ultimo};
                // Indices are sorted back into time order and repeats are skipped. A column from
                // 10 to 19 with its lowest at 14 and highest at 12 gives 10, 12, 14, 19; if the
                // lowest is 10 itself, that point is added once.
                std::sort(ordem.begin(), ordem.end());
                for (size_t m = 0; m < ordem.size(); ++m)
                    if (m == 0 || ordem[m] != ordem[m - 1])
                        ponto(ordem[m]);
                i = j;
            }
        };
        // The loop goes one step past the last reading to close the final run; the size test comes
        // first, so that index is not read. With no readings it does not run.
        for (size_t i = 1; i <= nodos.size(); ++i)
            if (i == nodos.size() || HaLacuna(nodos[i - 1]->DataHora, nodos[i]->DataHora, c.Intervalo)) {
                fechaTrecho(i);
                inicioTrecho = i;
            }
        QPen caneta(ca.cor, mm(0.3));
        caneta.setJoinStyle(Qt::RoundJoin);
        caneta.setCapStyle(Qt::RoundCap);
        p.setPen(caneta);
        // drawPath fills with the current brush, so it must be empty or the curve would be painted
        // as a solid shape.
        p.setBrush(Qt::NoBrush);
        p.drawPath(caminho);
        p.setBrush(ca.cor);
        p.setPen(Qt::NoPen);
        for (const QPointF &q : isolados)
            p.drawEllipse(q, mm(0.6), mm(0.6));
        p.setBrush(Qt::NoBrush);
    }
    p.restore();

    // Frame last, over the lines' ends.
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    // Without readings the axes and limits are still drawn, and this notice goes over them.
    if (nodos.empty()) {
        p.setFont(FonteRelatorio(9));
        p.setPen(Qt::darkGray);
        p.drawText(plot, Qt::AlignCenter, Texto(T22::NenhumaLeituraPeriodo));
    }
    p.restore();
}

QFont FonteRelatorio(double pontos, bool negrito)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Zero characters are removed before trimming, because they do not count as white space and would
// shield the blanks in front of them. A field of zeros and blanks thus comes out empty, which lets
// the chart fall back to its default channel name.
QString CampoRelatorio(const std::string &bytes)
{
    QString t = TextoCampo(bytes);
    t.remove(QChar(0));
    return t.trimmed();
}
