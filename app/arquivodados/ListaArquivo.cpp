/*
 * Shows archive entries as a table, on screen and as CSV. TituloColuna and TextoCelula give the
 * text of each column, and both the model and ListaCsv use them, so the two outputs agree. Define
 * loads the first page together with a function that fetches more, and the view then asks for
 * further rows through canFetchMore and fetchMore. For sorting, data returns raw values under a
 * role of its own.
 */
#include "app/arquivodados/ListaArquivo.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/textos/Textos.h"

#include <QLocale>

#include <cmath>

namespace {

QString Instante(double dias)
{
    return DiasParaDataHora(dias).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Rounds to whole seconds first, so a carry reaches the minutes and hours: 3599.6 becomes 3600 and
// shows 1:00:00. Hours are not wrapped into days, so 90000 shows 25:00:00.
QString Duracao(double segundos)
{
    const qint64 s = qint64(std::llround(segundos));
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}

// Null when the entry has no such channel. The pointer goes into e.Canais and is valid only while
// that vector is unchanged.
const CanalEntrada *Canal(const EntradaArquivo &e, int canal)
{
    for (const CanalEntrada &c : e.Canais)
        if (c.Canal == canal)
            return &c;
    return nullptr;
}

QString Extremos(const EntradaArquivo &e, int canal)
{
    const CanalEntrada *c = Canal(e, canal);
    // Minimum and maximum are 0 without readings, and showing them would look like a measurement.
    if (!c || c->Leituras == 0)
        return {};
    const QLocale l; // the program's locale (set at start-up)
    QString t = QStringLiteral("%1 – %2").arg(l.toString(c->Minimo, 'g', 8), l.toString(c->Maximo, 'g', 8));
    if (!c->Unidade.isEmpty())
        t += QLatin1Char(' ') + c->Unidade;
    return t;
}

// Adds the time beyond both alarms on every channel, so it can exceed the time that passed: two
// channels above their limit during the same 60 s give 120.
double SegundosAlem(const EntradaArquivo &e)
{
    double s = 0;
    for (const CanalEntrada &c : e.Canais)
        s += c.SegundosAcima + c.SegundosAbaixo;
    return s;
}

} // namespace

// A new column needs a case here and in TextoCelula; without one it shows an empty title or cell.
QString TituloColuna(int coluna)
{
    switch (coluna) {
    case ColunaSerie:
        return Texto(T21::Serie);
    case ColunaModelo:
        return Texto(T21::Modelo);
    case ColunaTitulo:
        return Texto(T21::Titulo);
    case ColunaPrimeira:
        return Texto(T21::PrimeiraLeitura);
    case ColunaUltima:
        return Texto(T21::UltimaLeitura);
    case ColunaLeituras:
        return Texto(T21::Leituras);
    case ColunaCanal1:
        return Texto(T21::CanalMinMax).arg(1);
    case ColunaCanal2:
        return Texto(T21::CanalMinMax).arg(2);
    case ColunaAlemAlarme:
        return Texto(T21::AlemAlarme);
    case ColunaExcursoes:
        return Texto(T21::Excursoes);
    case ColunaAssinaturas:
        return Texto(T43::Assinaturas);
    case ColunaArquivo:
        return Texto(T21::Arquivo);
    case ColunaVersao:
        return Texto(T35::Versao);
    case ColunaEstacao:
        return Texto(T21::Estacao);
    case ColunaUsuario:
        return Texto(T21::Usuario);
    }
    return {};
}

QString TextoCelula(const EntradaArquivo &e, int coluna)
{
    // Without readings the first and last instants are 0, which would print as a real date, so
    // those cells stay empty.
    const bool ha = e.Leituras > 0;
    switch (coluna) {
    case ColunaSerie:
        return QString::number(e.NumeroSerie);
    case ColunaModelo:
        return NomeModeloEntrada(e.Modelo);
    case ColunaTitulo:
        return e.Titulo;
    case ColunaPrimeira:
        return ha ? Instante(e.Primeira) : QString();
    case ColunaUltima:
        return ha ? Instante(e.Ultima) : QString();
    case ColunaLeituras:
        return QString::number(e.Leituras);
    case ColunaCanal1:
        return Extremos(e, 1);
    case ColunaCanal2:
        return Extremos(e, 2);
    case ColunaAlemAlarme:
        // An empty cell means no time beyond an alarm, which makes the rows with an excursion
        // stand out. A time under half a second is still above 0 and shows as 0:00:00.
        return SegundosAlem(e) > 0 ? Duracao(SegundosAlem(e)) : QString();
    case ColunaExcursoes:
        return e.Excursoes ? QString::number(e.Excursoes) : QString();
    case ColunaAssinaturas:
        return ResumoAssinaturas(e.Assinaturas);
    case ColunaArquivo:
        return e.Caminho;
    case ColunaVersao:
        return Texto(T35::De).arg(e.Versao).arg(e.UltimaVersao);
    case ColunaEstacao:
        return e.Estacao;
    case ColunaUsuario:
        return e.Usuario;
    }
    return {};
}

void ModeloListaArquivo::Define(std::vector<EntradaArquivo> entradas, bool mais, PaginaSeguinte proxima)
{
    // Everything changes between the two reset calls, so a view never sees the new rows with the
    // old paging state. Indexes the view held before are invalid afterwards.
    beginResetModel();
    entradas_ = std::move(entradas);
    mais_ = mais;
    proxima_ = std::move(proxima);
    endResetModel();
}

bool ModeloListaArquivo::canFetchMore(const QModelIndex &pai) const
{
    // The table is flat: a valid parent is a cell, and cells have no children. rowCount and
    // columnCount return 0 for the same reason.
    return !pai.isValid() && Mais();
}

void ModeloListaArquivo::fetchMore(const QModelIndex &pai)
{
    if (pai.isValid() || !Mais())
        return;
    // The number of rows already held tells the function where to go on: with 200 rows loaded it
    // receives 200.
    auto pagina = proxima_(int(entradas_.size()));
    if (!pagina || pagina->first.empty()) {
        // A failed fetch and an empty page both end the paging, otherwise the view would keep
        // asking. This must come before beginInsertRows, which cannot announce an empty range.
        mais_ = false;
        return;
    }
    const int primeira = int(entradas_.size());
    // The range is inclusive and must be announced before the rows are added: 200 rows and a page
    // of 50 give 200 to 249.
    beginInsertRows({}, primeira, primeira + int(pagina->first.size()) - 1);
    for (EntradaArquivo &e : pagina->first)
        entradas_.push_back(std::move(e));
    mais_ = pagina->second;
    endInsertRows();
}

int ModeloListaArquivo::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(entradas_.size());
}

int ModeloListaArquivo::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : ColunasLista;
}

QVariant ModeloListaArquivo::data(const QModelIndex &indice, int papel) const
{
    // A view may still ask with an index from before a reset, whose row no longer exists.
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const EntradaArquivo &e = entradas_[size_t(indice.row())];
    if (papel == Qt::DisplayRole)
        return TextoCelula(e, indice.column());
    if (papel == Qt::ToolTipRole && indice.column() == ColunaTitulo && !e.Comentario.isEmpty())
        return e.Comentario;
    // The column is short: the whole of each signature, one a line, when the pointer rests on it.
    if (papel == Qt::ToolTipRole && indice.column() == ColunaAssinaturas && !e.Assinaturas.empty()) {
        QStringList linhas;
        for (const AssinaturaMostrada &a : e.Assinaturas)
            linhas << a.Significado + QStringLiteral(": ") + TextoAssinatura(a);
        return linhas.join(QLatin1Char('\n'));
    }
    if (papel == Qt::TextAlignmentRole) {
        switch (indice.column()) {
        case ColunaSerie:
        case ColunaLeituras:
        case ColunaAlemAlarme:
        case ColunaExcursoes:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    }
    // Sorting uses the numbers and not the cell's text, where "10" would come before "9" and dates
    // starting with the day would be out of order.
    if (papel == PapelOrdem) {
        switch (indice.column()) {
        case ColunaSerie:
            return e.NumeroSerie;
        case ColunaPrimeira:
            return e.Primeira;
        case ColunaUltima:
            return e.Ultima;
        case ColunaLeituras:
            return e.Leituras;
        case ColunaCanal1:
        case ColunaCanal2: {
            const CanalEntrada *c = Canal(e, indice.column() == ColunaCanal1 ? 1 : 2);
            // Channels are ordered by their maximum. One that is missing or has no readings gets a
            // value far below any measurement, so it gathers at the low end and is not mixed with
            // readings near 0.
            return c && c->Leituras ? QVariant(c->Maximo) : QVariant(-1e300);
        }
        case ColunaAlemAlarme:
            return SegundosAlem(e);
        case ColunaExcursoes:
            return e.Excursoes;
        case ColunaVersao:
            return e.Versao;
        }
        // The remaining columns are ordered by the text they show.
        return TextoCelula(e, indice.column());
    }
    return {};
}

QVariant ModeloListaArquivo::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return TituloColuna(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

QByteArray ListaCsv(const std::vector<EntradaArquivo> &entradas)
{
    // Quotes a field only when it holds a separator, a quote or a line break, and doubles the
    // quotes inside: a;"b" becomes "a;""b""". The semicolon separates fields, so numbers with a
    // decimal comma need no quoting.
    auto campo = [](QString t) {
        if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')))
            t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        return t;
    };
    QStringList linhas;
    QStringList cabecalho;
    // Titles and cells run over the same column numbers, which keeps each value under its title.
    for (int c = 0; c < ColunasLista; ++c)
        cabecalho << campo(TituloColuna(c));
    linhas << cabecalho.join(QLatin1Char(';'));
    for (const EntradaArquivo &e : entradas) {
        QStringList l;
        for (int c = 0; c < ColunasLista; ++c)
            l << campo(TextoCelula(e, c));
        linhas << l.join(QLatin1Char(';'));
    }
    // Lines end in CR LF, the last one too, and the text is converted to the CP1252 code page at
    // the very end. An empty list still gives the title line.
    return QStringParaCp1252(linhas.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}
