/*
 * Computes statistics per channel and shows them in a table, with one column for the whole
 * acquisition and one for the visible time range. Atualiza computes both ranges with the
 * activation energy typed, has LinhasEstatistica turn the results into text rows, and fills the
 * table from those. Changing the energy, showing the window or asking for its content size
 * computes again, whereas signals from the document and the visible range do so only while the
 * window is visible. Labels are looked up by number in a table with one row per language, so a
 * label's position in that table is part of its meaning.
 */
#include "app/views/UEstatistica.h"

#include "app/data/ui/Ajuda.h"
#include "app/data/base/ArquivoIni.h"
#include "app/views/EixoTempo.h"
#include "app/data/MapaAjuda.h"
#include "app/textos/Textos.h"
#include "app/textos/TextosAdicionais.h"
#include "app/views/base/TextosLeitura.h"
#include "app/data/DocumentoColeta.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

// 0 title, 1 whole acquisition, 2 visible range, 3 readings, 4 minimum, 5 maximum, 6 mean,
// 7 standard deviation, 8 time above the high alarm, 9 time below the low alarm,
// 10 excursions, 11 longest, 12 mean kinetic temperature, 13 activation energy (kJ/mol),
// 14 alarm off, 15 at
const char *const TextosPorIdioma[5][16] = {
    {"Estatísticas", "Coleta inteira", "Faixa visível", "Leituras", "Mínimo", "Máximo", "Média",
     "Desvio padrão", "Tempo acima do alarme superior", "Tempo abaixo do alarme inferior", "excursões",
     "mais longa", "Temperatura cinética média", "Energia de ativação (kJ/mol):", "alarme desligado", "em"},
    {"Statistics", "Whole acquisition", "Visible range", "Readings", "Minimum", "Maximum", "Mean",
     "Standard deviation", "Time above high alarm", "Time below low alarm", "excursions", "longest",
     "Mean kinetic temperature", "Activation energy (kJ/mol):", "alarm off", "at"},
    {"Statisztika", "Teljes mérés", "Látható tartomány", "Mérések", "Minimum", "Maximum", "Átlag", "Szórás",
     "Idő a felső riasztás felett", "Idő az alsó riasztás alatt", "túllépés", "leghosszabb",
     "Átlagos kinetikus hőmérséklet", "Aktiválási energia (kJ/mol):", "riasztás kikapcsolva", "ekkor:"},
    {"Statistiques", "Acquisition entière", "Plage visible", "Mesures", "Minimum", "Maximum", "Moyenne",
     "Écart type", "Temps au-dessus de l'alarme haute", "Temps au-dessous de l'alarme basse", "excursions",
     "la plus longue", "Température cinétique moyenne",
     "Énergie d'activation (kJ/mol) :", "alarme désactivée", "à"},
    {"Estadísticas", "Adquisición completa", "Rango visible", "Lecturas", "Mínimo", "Máximo", "Media",
     "Desviación estándar", "Tiempo sobre la alarma superior", "Tiempo bajo la alarma inferior",
     "excursiones", "la más larga", "Temperatura cinética media",
     "Energía de activación (kJ/mol):", "alarma desactivada", "a las"},
};

// Writes a duration as hours, minutes and seconds. Hours are not carried into days: 90061 seconds
// give 25:01:01. Rounding comes before the split, so 59.6 seconds give 0:01:00 and the last part
// cannot read 60.
QString Duracao(double segundos)
{
    const qint64 s = qint64(std::llround(segundos));
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}

} // namespace

int IdiomaEstatistica()
{
    // The language the text groups were given at start (Portuguese when that failed).
    return TextosAdicionais::Idioma();
}

// A number outside 0 to 15 gives an empty text. The language is used as an index unchecked, so it
// must be 0 to 4, like the rows of the table.
QString TextoEstatistica(int numero)
{
    if (numero < 0 || numero >= 16)
        return {};
    return QString::fromUtf8(TextosPorIdioma[IdiomaEstatistica()][numero]);
}

// Makes a title row for each channel and then its figures, in a fixed order. Channel k of `total`
// is paired with channel k of `visivel` and the loop runs over the count of `total`, so both must
// be computed from the same document.
std::vector<LinhaEstatistica> LinhasEstatistica(const COLETA &c, const EstatisticaColeta &total,
                                                const EstatisticaColeta &visivel)
{
    std::vector<LinhaEstatistica> linhas;
    for (int k = 0; k < total.NumeroCanais; ++k) {
        const EstatisticaCanal &t = total.Canais[k];
        const EstatisticaCanal &v = visivel.Canais[k];
        // The channel number kept in the result picks the tag, unit and decimals, not its position
        // k.
        const bool um = t.Canal == 1;
        const int decimais = um ? c.DecimaisCanal1 : c.DecimaisCanal2;
        QString nome = TextoCampo(um ? c.TagCanal1 : c.TagCanal2);
        if (nome.isEmpty())
            nome = Texto(um ? T3::Canal1 : T3::Canal2);
        // Both value texts stay empty in a title row; Atualiza goes by that to set it in bold.
        linhas.push_back({nome + QStringLiteral(" [") + TextoCampo(um ? c.UnidadeCanal1 : c.UnidadeCanal2)
                              + QLatin1Char(']'),
                          {},
                          {}});
        // One text function serves both ranges, so the two columns of a row have the same format.
        auto linha = [&](int rotulo, const std::function<QString(const EstatisticaCanal &)> &texto) {
            linhas.push_back({TextoEstatistica(rotulo), texto(t), texto(v)});
        };
        // Without readings in a range its extremes and mean say nothing, so the cell stays empty;
        // the row with the count still shows 0.
        auto comLeituras = [](const EstatisticaCanal &e, const QString &texto) {
            return e.Leituras > 0 ? texto : QString();
        };
        linha(3, [](const EstatisticaCanal &e) { return QString::number(e.Leituras); });
        linha(4, [&](const EstatisticaCanal &e) {
            return comLeituras(e, FormataValor(e.Minimo, decimais) + QLatin1Char(' ') + TextoEstatistica(15)
                                      + QLatin1Char(' ') + TextoDataHora(e.InstanteMinimo));
        });
        linha(5, [&](const EstatisticaCanal &e) {
            return comLeituras(e, FormataValor(e.Maximo, decimais) + QLatin1Char(' ') + TextoEstatistica(15)
                                      + QLatin1Char(' ') + TextoDataHora(e.InstanteMaximo));
        });
        // Mean and standard deviation get two decimals more than the readings: 3 for a channel
        // that has 1.
        linha(6,
              [&](const EstatisticaCanal &e) { return comLeituras(e, FormataValor(e.Media, decimais + 2)); });
        linha(7, [&](const EstatisticaCanal &e) {
            return comLeituras(e, FormataValor(e.DesvioPadrao, decimais + 2));
        });
        auto alarme = [&](const std::optional<ExcursoesAlarme> &a) {
            if (!a)
                return TextoEstatistica(14);
            // The first arg fills %1 with the count and the second fills %2 to %4 in one go. 3700
            // seconds over 2 excursions, the longest of 3600, read "1:01:40 (2 excursions, longest
            // 1:00:00)".
            return Duracao(a->Segundos)
                   + QStringLiteral(" (%1 %2, %3 %4)")
                         .arg(a->Excursoes)
                         .arg(TextoEstatistica(10), TextoEstatistica(11), Duracao(a->MaisLongaSegundos));
        };
        linha(8, [&](const EstatisticaCanal &e) { return alarme(e.AcimaAlarme); });
        linha(9, [&](const EstatisticaCanal &e) { return alarme(e.AbaixoAlarme); });
        // The scale of the whole acquisition decides on the row for both columns; a range without
        // a computed value gets an empty cell.
        if (t.Escala != EscalaTemperatura::Nenhuma)
            linha(12, [&](const EstatisticaCanal &e) {
                return e.TemperaturaCineticaMedia ? FormataValor(*e.TemperaturaCineticaMedia, decimais + 2)
                                                  : QString();
            });
    }
    return linhas;
}

TFormEstatistica::TFormEstatistica(DocumentoColeta *documento, FaixaVisivel *faixa, JanelaDocumento *dono)
    : JanelaCompanheira(documento, dono, TextoEstatistica(0)), faixa_(faixa)
{
    DefineContextoAjuda(this, ContextoAjudaEstatistica);
    auto *conteudo = new QWidget;
    auto *coluna = new QVBoxLayout(conteudo);
    auto *linhaEnergia = new QHBoxLayout;
    edtEnergia = new QDoubleSpinBox(conteudo);
    edtEnergia->setRange(1, 1000);
    edtEnergia->setDecimals(3);
    edtEnergia->setValue(EnergiaAtivacaoPadrao);
    linhaEnergia->addWidget(new QLabel(TextoEstatistica(13), conteudo));
    linhaEnergia->addWidget(edtEnergia);
    linhaEnergia->addStretch();
    stgEstatistica = new QTableWidget(0, 3, conteudo);
    stgEstatistica->setHorizontalHeaderLabels({QString(), TextoEstatistica(1), TextoEstatistica(2)});
    stgEstatistica->verticalHeader()->setVisible(false);
    stgEstatistica->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgEstatistica->setColumnWidth(0, 230);
    stgEstatistica->setColumnWidth(1, 260);
    stgEstatistica->setColumnWidth(2, 260);
    stgEstatistica->horizontalHeader()->setStretchLastSection(true);
    coluna->addLayout(linhaEnergia);
    coluna->addWidget(stgEstatistica, 1);
    DefineConteudo(conteudo);
    // Connected after setValue, so building the window computes nothing; the first showing or size
    // request does.
    connect(edtEnergia, &QDoubleSpinBox::valueChanged, this, &TFormEstatistica::Atualiza);
    if (faixa)
        connect(faixa, &FaixaVisivel::Alterada, this, &TFormEstatistica::AtualizaSeVisivel);
    if (documento)
        connect(documento, &DocumentoColeta::ValoresAlterados, this, &TFormEstatistica::AtualizaSeVisivel);
    resize(790, 420);
    OcultaJanela();
}

void TFormEstatistica::AtualizaSeVisivel()
{
    if (isVisible())
        Atualiza();
}

QSize TFormEstatistica::TamanhoConteudo()
{
    // The rows and widths measured below must be current, and a hidden window has not followed the
    // last changes.
    Atualiza();
    QLayout *coluna = stgEstatistica->parentWidget()->layout();
    const QMargins margens = coluna->contentsMargins();
    const int moldura = 2 * stgEstatistica->frameWidth();
    // The scroll bar's width is counted even when every row fits, so its appearance does not cover
    // a column.
    int largura = moldura + stgEstatistica->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < stgEstatistica->columnCount(); ++c)
        largura += stgEstatistica->columnWidth(c);
    int altura = moldura + stgEstatistica->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < stgEstatistica->rowCount(); ++r)
        altura += stgEstatistica->rowHeight(r);
    // The line with the energy field, plus the layout's gap between it and the table.
    const int energia = edtEnergia->sizeHint().height() + coluna->spacing();
    return {margens.left() + largura + margens.right(), margens.top() + energia + altura + margens.bottom()};
}

void TFormEstatistica::showEvent(QShowEvent *evento)
{
    // Catches up with the changes that AtualizaSeVisivel passed over while the window was hidden.
    Atualiza();
    JanelaCompanheira::showEvent(evento);
}

void TFormEstatistica::Atualiza()
{
    // faixa_ is a QPointer and turns null when the range object is destroyed; the table then keeps
    // its last contents.
    if (!Documento() || !faixa_)
        return;
    const COLETA &c = Documento()->Coleta();
    const double energia = edtEnergia->value();
    const auto [inicio, fim] = faixa_->TempoVisivel();
    // The empty braces ask for the whole acquisition; the second call passes the two ends of the
    // visible time range.
    const EstatisticaColeta total = CalculaEstatistica(c, {}, energia);
    const EstatisticaColeta visivel = CalculaEstatistica(c, {inicio, fim}, energia);
    linhas_ = LinhasEstatistica(c, total, visivel);
    stgEstatistica->setRowCount(int(linhas_.size()));
    for (int r = 0; r < int(linhas_.size()); ++r) {
        const LinhaEstatistica &l = linhas_[size_t(r)];
        auto *rotulo = new QTableWidgetItem(l.Rotulo);
        if (l.Total.isEmpty() && l.Visivel.isEmpty()) {
            QFont negrito = rotulo->font();
            negrito.setBold(true);
            rotulo->setFont(negrito);
        }
        // The table owns its items and deletes the one a new item replaces, so filling again does
        // not pile them up.
        stgEstatistica->setItem(r, 0, rotulo);
        stgEstatistica->setItem(r, 1, new QTableWidgetItem(l.Total));
        stgEstatistica->setItem(r, 2, new QTableWidgetItem(l.Visivel));
    }
    // Columns as wide as their texts (never narrower than at first), so nothing needs a
    // horizontal scroll bar.
    const int minimas[] = {230, 260, 260};
    for (int c = 0; c < 3; ++c) {
        stgEstatistica->resizeColumnToContents(c);
        // The 12 pixels are spare room: in the first column, contents of 240 give 252, while
        // contents of 200 stay at the minimum of 230.
        stgEstatistica->setColumnWidth(c, std::max(minimas[c], stgEstatistica->columnWidth(c) + 12));
    }
}
