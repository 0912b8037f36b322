/*
 * Paints a computed study with QPainter: the curves of one channel overlaid, the spread between
 * loggers over time, and the plan of positions coloured by mean or maximum. The figures arrive
 * ready in ResultadoEstudo; the code here picks scales and draws. Lengths are millimetres
 * multiplied by `k`, the painter units per millimetre, and a `canal` of 1 or 2 is stored at index
 * canal - 1. Both time charts first call DesenhaEixos, whose returned Eixos then places the
 * events, limits and curves, so nothing can be plotted before it has run. The three chart
 * functions save the painter on entry and restore it on the way out, while the helpers leave their
 * font and pen changed.
 */
#include "app/estudo/GraficoEstudo.h"

#include "app/data/DataHora.h"
#include "app/data/Regional.h"
#include "app/output/relatorio/GraficoRelatorio.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kColunaMm = 0.2; // one reduced run of readings per 0.2 mm of width

// Maps day counts and values to painter coordinates. Both spans must be above zero, as they are
// divisors. With a plot starting at 100 and 400 wide, t0 = 10 and t1 = 12, the instant 10.5 falls
// at 200.
struct Eixos {
    QRectF plot;
    double t0 = 0, t1 = 1;
    EscalaValores escala;
    double X(double t) const { return plot.left() + (t - t0) / (t1 - t0) * plot.width(); }
    double Y(double v) const
    {
        // Painter coordinates grow downwards, so the height is taken off the bottom edge.
        return plot.bottom() - (v - escala.Minimo) / (escala.Maximo - escala.Minimo) * plot.height();
    }
};

// Finds the decimals that write the grid step without rounding, starting from `casas` and stopping
// at 6. A step of 0.25 with casas = 1 gives 2.5, not whole, then 25, whole, so 2 is returned;
// labels with one decimal would misplace their lines.
int CasasDoPasso(double passo, int casas)
{
    while (casas < 6) {
        const double escalado = passo * std::pow(10.0, casas);
        // The tolerance grows with the scaled step, so binary rounding in a step such as 0.1 does
        // not count as a further digit.
        if (std::fabs(escalado - std::round(escalado)) < 1e-6 * std::max(1.0, escalado))
            break;
        ++casas;
    }
    return casas;
}

// The plot area inside `area`, its value grid and labels, the time ticks, the frame.
Eixos DesenhaEixos(QPainter &p, const QRectF &area, double k, double t0, double t1, double lo, double hi,
                   int decimais, const QString &titulo)
{
    auto mm = [k](double v) { return v * k; };
    const QFont fonte = FonteRelatorio(6.5);
    const QFontMetricsF medida(fonte, p.device());
    const double linha = medida.lineSpacing();
    Eixos e;
    // Leaves 16 mm at the left for the title and value labels, 4 mm at the right, and two text
    // lines below for the clock time and the date.
    e.plot = QRectF(area.left() + mm(16), area.top() + mm(2), area.width() - mm(20),
                    area.height() - mm(2) - 2 * linha - mm(2));
    // A period without length would make Eixos::X divide by zero, so it is opened by one minute
    // (1/1440 day) on both sides.
    if (!(t1 > t0))
        t0 -= 1.0 / 1440, t1 += 1.0 / 1440;
    e.t0 = t0, e.t1 = t1;
    // A scale from zero (the spread) stays at zero; others get a little room either side.
    const double folga = (hi - lo) * 0.04;
    e.escala = EscalaDe(lo == 0 ? 0 : lo - folga, hi + folga, 6);
    const QPen grade(QColor(215, 215, 215), mm(0.15));
    p.setFont(fonte);
    const int casas = CasasDoPasso(e.escala.Passo, decimais);
    // Rounded because the division may land just under a whole number. Lines are then placed by
    // index, not by summing steps, so errors do not build up: 2 to 8 in steps of 1 gives 6, hence
    // 7 lines. From 200 steps up no value grid is drawn.
    const int marcas = int(std::round((e.escala.Maximo - e.escala.Minimo) / e.escala.Passo));
    for (int m = 0; m <= marcas && marcas < 200; ++m) {
        const double v = e.escala.Minimo + m * e.escala.Passo;
        p.setPen(grade);
        p.drawLine(QPointF(e.plot.left(), e.Y(v)), QPointF(e.plot.right(), e.Y(v)));
        p.setPen(Qt::black);
        // A residue below a millionth of the step is written as plain zero, so the zero line
        // cannot be labelled as a negative zero.
        p.drawText(QRectF(area.left(), e.Y(v) - linha / 2, mm(14.5), linha),
                   Qt::AlignRight | Qt::AlignVCenter,
                   FormataValor(std::fabs(v) < e.escala.Passo * 1e-6 ? 0.0 : v, casas));
    }
    // After the turn the x axis runs up the page, so the title's box is as wide as the plot is
    // high. The save and restore keep the rotation and the larger font away from the time labels,
    // which were measured in the smaller one.
    p.save();
    p.setFont(FonteRelatorio(7));
    p.translate(area.left() + mm(1), e.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-e.plot.height() / 2, 0, e.plot.height(), linha * 1.2), Qt::AlignHCenter | Qt::AlignTop,
               titulo);
    p.restore();

    const double span = (t1 - t0) * 86400.0;
    const double larguraRotulo = medida.horizontalAdvance(QStringLiteral("00:00:00")) + mm(4);
    // The second argument is how many of the widest clock labels, with 4 mm between them, fit
    // across the plot, and at least 2.
    const double passo = PassoTempo(span, std::max(2, int(e.plot.width() / larguraRotulo)));
    // From steps of a minute up the seconds say nothing, so they are cut together with the
    // separator before them: "HH:mm:ss" becomes "HH:mm".
    const QString formatoHora =
        passo < 60 ? Regional().formatoHora
                   : QString(Regional().formatoHora).remove(QRegularExpression(QStringLiteral("[^Hhm]*s+")));
    const QString formatoDia = FormatoDiaMes(Regional().formatoDataCurta);
    const QLocale c0 = QLocale::c();
    QDate diaAnterior;
    // Ticks fall on whole multiples of the step, not on offsets from the start of the period: a
    // start at second 36420 with a step of 900 puts the first one at 36900.
    double s = std::ceil(t0 * 86400.0 / passo - 1e-9) * passo;
    for (int n = 0; s <= t1 * 86400.0 + 1e-6 && n < 400; s += passo, ++n) {
        const double t = s / 86400.0, x = e.X(t);
        p.setPen(grade);
        p.drawLine(QPointF(x, e.plot.top()), QPointF(x, e.plot.bottom()));
        p.setPen(Qt::black);
        const QDateTime instante = DiasParaDataHora(t);
        const QRectF caixa(x - larguraRotulo, e.plot.bottom() + mm(1.2), 2 * larguraRotulo, linha);
        // With steps of a day or more the date takes the first line and no clock time is written.
        if (passo >= 86400) {
            p.drawText(caixa, Qt::AlignHCenter | Qt::AlignTop, c0.toString(instante.date(), formatoDia));
            continue;
        }
        p.drawText(caixa, Qt::AlignHCenter | Qt::AlignTop, c0.toString(instante.time(), formatoHora));
        // The date goes under the first tick and then where the day changes. `diaAnterior` starts
        // as a null date, which differs from a valid one, so the first tick gets its date.
        if (instante.date() != diaAnterior)
            p.drawText(caixa.translated(0, linha), Qt::AlignHCenter | Qt::AlignTop,
                       c0.toString(instante.date(), formatoDia));
        diaAnterior = instante.date();
    }
    return e;
}

// A series on the axis as a path broken where it has no value, reduced per column to its
// first, lowest, highest and last points, which draws the same line at any resolution.
QPainterPath Caminho(const Eixos &e, const std::vector<double> &v, const ResultadoEstudo &r, double coluna)
{
    QPainterPath caminho;
    bool aberto = false;
    size_t i = 0;
    while (i < v.size()) {
        // A missing value draws nothing but closes the line, so the next reading starts with
        // moveTo and the gap stays open.
        if (std::isnan(v[i])) {
            aberto = false;
            ++i;
            continue;
        }
        // Columns are numbered from the painter's origin: with columns 2 wide, x = 101.3 is in
        // column 50 and x = 102.1 in column 51.
        const long long col = (long long)std::floor(e.X(r.InstanteDoEixo(int(i))) / coluna);
        size_t menor = i, maior = i, ultimo = i, j = i + 1;
        // The run must also end at a NaN. Comparisons with NaN are false, so it would otherwise
        // pass unnoticed and the line would be drawn across the gap.
        for (; j < v.size() && !std::isnan(v[j])
               && (long long)std::floor(e.X(r.InstanteDoEixo(int(j))) / coluna) == col;
             ++j) {
            if (v[j] < v[menor])
                menor = j;
            if (v[j] > v[maior])
                maior = j;
            ultimo = j;
        }
        // Sorting the indices puts the points back in time order, and repeats are skipped. A run
        // from 10 to 14 with its lowest at 13 and highest at 11 gives 10, 11, 13, 14; a run of one
        // reading gives one point.
        size_t ordem[4] = {i, menor, maior, ultimo};
        std::sort(ordem, ordem + 4);
        for (size_t m = 0; m < 4; ++m) {
            if (m > 0 && ordem[m] == ordem[m - 1])
                continue;
            const QPointF q(e.X(r.InstanteDoEixo(int(ordem[m]))), e.Y(v[ordem[m]]));
            if (aberto)
                caminho.lineTo(q);
            else
                caminho.moveTo(q), aberto = true;
        }
        i = j;
    }
    return caminho;
}

// Numbers the events by their place in Recuperacoes, from 1, so changing that order renumbers the
// chart. An event without duration has x2 equal to x and gets its line but no shading. The caller
// must have clipped to the plot, since an event may reach beyond the period.
void DesenhaEventos(QPainter &p, const Eixos &e, double k, const ResultadoEstudo &r)
{
    p.setFont(FonteRelatorio(6));
    for (size_t n = 0; n < r.Recuperacoes.size(); ++n) {
        const EventoEstudo &ev = r.Recuperacoes[n].Evento;
        const double x = e.X(ev.Instante), x2 = e.X(ev.Instante + ev.DuracaoSegundos / 86400.0);
        if (x2 > x)
            p.fillRect(QRectF(QPointF(x, e.plot.top()), QPointF(x2, e.plot.bottom())),
                       QColor(255, 200, 120, 90));
        p.setPen(QPen(QColor(200, 90, 0), k * 0.3, Qt::DashLine));
        p.drawLine(QPointF(x, e.plot.top()), QPointF(x, e.plot.bottom()));
        p.setPen(QColor(200, 90, 0));
        p.drawText(QRectF(x + k * 0.5, e.plot.top() + k * 0.3, k * 8, k * 3), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(n + 1));
    }
}

QColor CorEscala(double f) // 0 = coldest (blue) to 1 = hottest (red)
{
    // NaN is replaced before the clamp, which would let it through. The hue stops at 0.66 because
    // a full turn would come back to red: 0 gives blue, 0.5 green (0.33), 1 red.
    f = std::clamp(std::isnan(f) ? 0.5 : f, 0.0, 1.0);
    return QColor::fromHsvF(0.66 * (1 - f), 0.85, 0.9);
}

} // namespace

// The colour depends on the index alone, so a logger keeps it from chart to chart. Index 0 has hue
// 0.07, index 1 about 0.69, index 2 about 0.31; brightness changes after each seven indices and
// repeats after 21. The index must not be negative.
QColor CorLogger(int indice)
{
    // Golden-ratio steps of hue, with three lightness bands so neighbours never look alike.
    const double matiz = std::fmod(0.07 + indice * 0.6180339887, 1.0);
    const double valor = (indice / 7) % 3 == 0 ? 0.80 : (indice / 7) % 3 == 1 ? 0.60 : 0.95;
    return QColor::fromHsvF(float(matiz), 0.85f, float(valor));
}

// `casasAMais` adds decimals to the channel's own, which the plan uses to show means one digit
// finer than readings. Without a unit no trailing space is left.
QString TextoValorEstudo(const ResultadoCanal &c, double valor, int casasAMais)
{
    const QString v = FormataValor(valor, c.Decimais + casasAMais);
    return c.Unidade.isEmpty() ? v : v + QLatin1Char(' ') + c.Unidade;
}

void DesenhaSobreposicao(QPainter &p, const QRectF &area, double k, const Estudo &estudo,
                         const ResultadoEstudo &r, int canal)
{
    p.save();
    const ResultadoCanal &rc = r.Canais[canal - 1];
    // The scale 0 to 1 stands when there are neither readings nor an acceptance range. The first
    // value found replaces it instead of being compared with it, or readings of 3 to 7 would pull
    // the scale down to 0.
    double lo = 0, hi = 1;
    bool algum = false;
    for (const ResultadoLogger &lg : r.Loggers)
        if (const EstatisticaCanal *ec = lg.FigurasCanal(canal); ec && ec->Leituras) {
            lo = algum ? std::min(lo, ec->Minimo) : ec->Minimo;
            hi = algum ? std::max(hi, ec->Maximo) : ec->Maximo;
            algum = true;
        }
    const auto &faixa = estudo.Faixa[canal - 1];
    // The range widens the scale so both limits stay in view: readings of 3.1 to 6.4 with a range
    // of 2 to 8 are drawn from 2 to 8, plus the margin.
    if (faixa) {
        lo = algum ? std::min(lo, faixa->Inferior) : faixa->Inferior;
        hi = algum ? std::max(hi, faixa->Superior) : faixa->Superior;
    }
    const QString titulo =
        rc.Unidade.isEmpty() ? rc.NomeCanal : rc.NomeCanal + QStringLiteral(" [") + rc.Unidade + ']';
    const Eixos e = DesenhaEixos(p, area, k, r.Inicio, r.Fim, lo, hi, rc.Decimais, titulo);
    p.setClipRect(e.plot);
    if (faixa)
        p.fillRect(QRectF(QPointF(e.plot.left(), e.Y(faixa->Superior)),
                          QPointF(e.plot.right(), e.Y(faixa->Inferior))),
                   QColor(120, 200, 120, 45));
    // Later drawing covers earlier: the range's band first, then events, limit lines, and the
    // curves on top.
    DesenhaEventos(p, e, k, r);
    if (faixa) {
        p.setPen(QPen(QColor(40, 140, 40), k * 0.25, Qt::DashLine));
        for (double v : {faixa->Inferior, faixa->Superior})
            p.drawLine(QPointF(e.plot.left(), e.Y(v)), QPointF(e.plot.right(), e.Y(v)));
    }
    // A column is at least one painter unit, so a small `k` does not split the curve more finely
    // than the painter's units.
    const double coluna = std::max(1.0, k * kColunaMm);
    const auto &valores = r.Valores[canal - 1];
    // The same index serves Valores, Loggers and CorLogger, so skipping an empty series does not
    // shift the colours of the others.
    for (size_t i = 0; i < valores.size(); ++i) {
        if (valores[i].empty())
            continue;
        QPen caneta(CorLogger(int(i)), k * 0.22, r.Loggers[i].Referencia ? Qt::DotLine : Qt::SolidLine);
        caneta.setJoinStyle(Qt::RoundJoin);
        p.setPen(caneta);
        p.setBrush(Qt::NoBrush);
        p.drawPath(Caminho(e, valores[i], r, coluna));
    }
    // The frame is centred on the plot's edge, so the clip would cut off the outer half of its
    // line.
    p.setClipping(false);
    p.setPen(QPen(Qt::black, k * 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(e.plot);
    p.restore();
}

void DesenhaDispersao(QPainter &p, const QRectF &area, double k, const Estudo &estudo,
                      const ResultadoEstudo &r, int canal)
{
    p.save();
    const ResultadoCanal &rc = r.Canais[canal - 1];
    const auto &permitida = estudo.DispersaoMaxima[canal - 1];
    // The allowed spread joins the scale so its line stays visible: a greatest spread of 2.3 with
    // 3 allowed is drawn up to 3. Without any spread the scale ends at 1 or at the allowed value,
    // if larger.
    double hi = rc.TemDispersao ? rc.DispersaoMaxima : 1;
    if (permitida)
        hi = std::max(hi, *permitida);
    const Eixos e =
        DesenhaEixos(p, area, k, r.Inicio, r.Fim, 0, hi, rc.Decimais,
                     Texto(T34::Dispersao) + (rc.Unidade.isEmpty() ? QString() : " [" + rc.Unidade + ']'));
    p.setClipRect(e.plot);
    DesenhaEventos(p, e, k, r);
    if (permitida) {
        p.setPen(QPen(QColor(190, 40, 40), k * 0.3, Qt::DashLine));
        p.drawLine(QPointF(e.plot.left(), e.Y(*permitida)), QPointF(e.plot.right(), e.Y(*permitida)));
    }
    p.setPen(QPen(QColor(31, 78, 121), k * 0.25));
    p.drawPath(Caminho(e, rc.Dispersao, r, std::max(1.0, k * kColunaMm)));
    p.setClipping(false);
    p.setPen(QPen(Qt::black, k * 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(e.plot);
    p.restore();
}

// One logger with both coordinates is enough, and one with X or Y alone does not count. Presence
// is tested, not value, so a logger at 0, 0 has a place.
bool TemPlanta(const Estudo &estudo)
{
    return std::any_of(estudo.Aquisicoes.begin(), estudo.Aquisicoes.end(),
                       [](const AquisicaoEstudo &a) { return a.Posicao.X && a.Posicao.Y; });
}

void DesenhaPlanta(QPainter &p, const QRectF &area, double k, const Estudo &estudo, const ResultadoEstudo &r,
                   bool pelaMaxima)
{
    p.save();
    auto mm = [k](double v) { return v * k; };
    const QFont fonte = FonteRelatorio(6.5);
    p.setFont(fonte);
    const QFontMetricsF medida(fonte, p.device());
    // Without this exit the bounds below would keep their 1e300 starting values.
    if (!TemPlanta(estudo)) {
        p.setPen(Qt::darkGray);
        p.drawText(area, Qt::AlignCenter, Texto(T34::NenhumaPosicaoPlano));
        p.restore();
        return;
    }
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const AquisicaoEstudo &a : estudo.Aquisicoes)
        if (a.Posicao.X && a.Posicao.Y) {
            x0 = std::min(x0, *a.Posicao.X), x1 = std::max(x1, *a.Posicao.X);
            y0 = std::min(y0, *a.Posicao.Y), y1 = std::max(y1, *a.Posicao.Y);
        }
    // Half a metre on either side keeps the span above zero when the loggers share a coordinate: a
    // single logger at x = 3 asks for 2.5 to 3.5.
    const EscalaValores ex = EscalaDe(x0 - 0.5, x1 + 0.5, 8), ey = EscalaDe(y0 - 0.5, y1 + 0.5, 6);
    // One metre is as long across as up: the plan keeps the room's shape.
    const double legenda = std::min(mm(30), area.width() * 0.28);
    const QRectF livre(area.left() + mm(10), area.top() + mm(2), area.width() - mm(12) - legenda,
                       area.height() - mm(8));
    // The tighter direction decides: 10 m by 5 m in a space of 100 by 80 allows 10 or 16 units per
    // metre, so 10 is used and the plan measures 100 by 50.
    const double escala =
        std::min(livre.width() / (ex.Maximo - ex.Minimo), livre.height() / (ey.Maximo - ey.Minimo));
    const QRectF plano(livre.left(), livre.top(), (ex.Maximo - ex.Minimo) * escala,
                       (ey.Maximo - ey.Minimo) * escala);
    auto ponto = [&](double x, double y) {
        return QPointF(plano.left() + (x - ex.Minimo) * escala, plano.bottom() - (y - ey.Minimo) * escala);
    };
    const QPen grade(QColor(215, 215, 215), mm(0.15));
    const double linha = medida.lineSpacing();
    // The small slack keeps rounding in the summed steps from dropping the last line.
    for (double x = ex.Minimo; x <= ex.Maximo + 1e-9; x += ex.Passo) {
        p.setPen(grade);
        p.drawLine(ponto(x, ey.Minimo), ponto(x, ey.Maximo));
        p.setPen(Qt::black);
        p.drawText(QRectF(ponto(x, ey.Minimo).x() - mm(8), plano.bottom() + mm(0.8), mm(16), linha),
                   Qt::AlignHCenter, FormataValor(x, CasasDoPasso(ex.Passo, 0)) + QStringLiteral(" m"));
    }
    for (double y = ey.Minimo; y <= ey.Maximo + 1e-9; y += ey.Passo) {
        p.setPen(grade);
        p.drawLine(ponto(ex.Minimo, y), ponto(ex.Maximo, y));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), ponto(0, y).y() - linha / 2, mm(9), linha),
                   Qt::AlignRight | Qt::AlignVCenter, FormataValor(y, CasasDoPasso(ey.Passo, 0)));
    }
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.drawRect(plano);

    // Colour by each measuring logger's mean (or maximum) of channel 1 between the extremes.
    const int canal = r.Canais[0].Presente ? 1 : 2;
    auto valor = [&](const ResultadoLogger &lg) -> std::optional<double> {
        const EstatisticaCanal *ec = lg.FigurasCanal(canal);
        if (!ec || ec->Leituras == 0)
            return std::nullopt;
        return pelaMaxima ? ec->Maximo : ec->Media;
    };
    // References stay out of the colour limits. With loggers inside at 4 to 6 and one outside at
    // 25, the one at 6 would otherwise sit at 0.1 of the scale and look almost as cold as the one
    // at 4. If nothing was measured, vhi stays below vlo.
    double vlo = 1e300, vhi = -1e300;
    for (const ResultadoLogger &lg : r.Loggers)
        if (const auto v = valor(lg); v && !lg.Referencia)
            vlo = std::min(vlo, *v), vhi = std::max(vhi, *v);
    const double raio = mm(2.0);
    // Acquisitions and results are paired by index, so both lists must keep the same order.
    for (size_t i = 0; i < estudo.Aquisicoes.size() && i < r.Loggers.size(); ++i) {
        const AquisicaoEstudo &a = estudo.Aquisicoes[i];
        if (!a.Posicao.X || !a.Posicao.Y)
            continue;
        const QPointF c = ponto(*a.Posicao.X, *a.Posicao.Y);
        const auto v = valor(r.Loggers[i]);
        const bool cheio = v && !a.Referencia;
        // When the values are equal the middle colour is used, avoiding 0/0. References and
        // loggers without a value stay white with a grey outline.
        p.setBrush(cheio ? CorEscala(vhi > vlo ? (*v - vlo) / (vhi - vlo) : 0.5) : QColor(Qt::white));
        p.setPen(QPen(a.Referencia || !v ? Qt::gray : Qt::black, mm(0.2)));
        // The level as the marker's shape: ▲ high, ● middle, ▼ low, ◆ not given.
        QPolygonF forma;
        // The middle level falls to the default and leaves `forma` empty, which is what selects
        // the circle below.
        switch (a.Posicao.Nivel) {
        case NivelPosicao::Alto:
            forma << c + QPointF(0, -raio * 1.2) << c + QPointF(raio * 1.1, raio * 0.8)
                  << c + QPointF(-raio * 1.1, raio * 0.8);
            break;
        case NivelPosicao::Baixo:
            forma << c + QPointF(0, raio * 1.2) << c + QPointF(raio * 1.1, -raio * 0.8)
                  << c + QPointF(-raio * 1.1, -raio * 0.8);
            break;
        case NivelPosicao::Nenhum:
            forma << c + QPointF(0, -raio) << c + QPointF(raio, 0) << c + QPointF(0, raio)
                  << c + QPointF(-raio, 0);
            break;
        default:
            break;
        }
        if (forma.isEmpty())
            p.drawEllipse(c, raio, raio);
        else
            p.drawPolygon(forma);
        p.setPen(a.Referencia ? Qt::gray : Qt::black);
        p.drawText(QRectF(c.x() - mm(15), c.y() + raio * 1.25 + mm(0.2), mm(30), linha),
                   Qt::AlignHCenter | Qt::AlignTop, r.Loggers[i].Nome);
    }

    // Legend: the colour scale and the level shapes.
    const double lx = area.right() - legenda + mm(4);
    double ly = area.top() + mm(2);
    p.setPen(Qt::black);
    p.drawText(QRectF(lx, ly, legenda - mm(4), linha), Qt::AlignLeft,
               Texto(pelaMaxima ? T34::CorMaxima : T34::CorMedia));
    ly += linha + mm(1);
    const double alturaBarra = std::min(mm(30), area.height() / 2);
    // Slices run from coldest at the bottom (s = 0) to hottest at the top (s = 39). Each is 0.5
    // taller than its share so that no seams show between them.
    for (int s = 0; s < 40; ++s)
        p.fillRect(QRectF(lx, ly + alturaBarra * (39 - s) / 40.0, mm(4), alturaBarra / 40.0 + 0.5),
                   CorEscala(s / 39.0));
    // Holds when at least one measuring logger has a value; otherwise the bar is left without
    // numbers.
    if (vhi >= vlo) {
        p.drawText(QRectF(lx + mm(5), ly - linha / 2, legenda, linha), Qt::AlignLeft | Qt::AlignVCenter,
                   TextoValorEstudo(r.Canais[canal - 1], vhi, pelaMaxima ? 0 : 1));
        p.drawText(QRectF(lx + mm(5), ly + alturaBarra - linha / 2, legenda, linha),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   TextoValorEstudo(r.Canais[canal - 1], vlo, pelaMaxima ? 0 : 1));
    }
    ly += alturaBarra + mm(3);
    // Shapes and words are paired by position, and must match the shapes drawn for the markers
    // above.
    const char *formas[] = {"\u25B2", "\u25CF", "\u25BC"};
    const T34::Nome textos[] = {T34::Alto, T34::Medio, T34::Baixo};
    for (int n = 0; n < 3; ++n, ly += linha)
        p.drawText(QRectF(lx, ly, legenda, linha), Qt::AlignLeft,
                   QString::fromUtf8(formas[n]) + QLatin1Char(' ') + Texto(textos[n]));
    p.restore();
}
