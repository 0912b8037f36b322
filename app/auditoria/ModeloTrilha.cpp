/*
 * Presents a list of audit records to a Qt view as a table, one row per record and one column per
 * ColunaTrilha value. Define replaces the whole list, and data and headerData answer the view from
 * then on. TextoCelula supplies the text shared by the cell, its tip and the sort value of columns
 * that sort as text.
 */
#include "app/auditoria/ModeloTrilha.h"

#include "app/textos/Textos.h"

namespace {

QString TextoCelula(const RegistroAuditoria &r, int coluna)
{
    const AcaoAuditoria &a = r.Dados;
    switch (coluna) {
    case ColunaTrilhaId:
        return QString::number(r.Id);
    case ColunaTrilhaInstante:
        return r.InstanteLocal();
    case ColunaTrilhaUsuario:
        return r.Usuario;
    case ColunaTrilhaNome:
        return r.NomeUsuario;
    case ColunaTrilhaEstacao:
        return r.Estacao;
    case ColunaTrilhaAcao:
        return a.Acao;
    case ColunaTrilhaSerie:
        // A record without a number shows an empty cell, so it can't be mistaken for number 0.
        return a.NumeroSerie ? QString::number(*a.NumeroSerie) : QString();
    case ColunaTrilhaColeta:
        return a.Caminho;
    case ColunaTrilhaSha256:
        return a.Sha256Coleta;
    case ColunaTrilhaAnterior:
        return a.Anterior;
    case ColunaTrilhaNovo:
        return a.Novo;
    case ColunaTrilhaMotivo:
        return a.Motivo;
    default:
        return {};
    }
}

} // namespace

void ModeloTrilha::Define(std::vector<RegistroAuditoria> registros)
{
    // The list must change between these two calls: attached views drop their indexes and ask for
    // the row count again, instead of reading rows that are gone.
    beginResetModel();
    registros_ = std::move(registros);
    endResetModel();
}

int ModeloTrilha::rowCount(const QModelIndex &pai) const
{
    // In a flat table a valid parent is a cell, and cells have no children.
    return pai.isValid() ? 0 : int(registros_.size());
}

int ModeloTrilha::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : ColunasTrilha;
}

QVariant ModeloTrilha::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const RegistroAuditoria &r = registros_[size_t(indice.row())];
    const int coluna = indice.column();
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole) {
        const QString texto = TextoCelula(r, coluna);
        // A long value shows its first line in the cell; the tip has it whole.
        return papel == Qt::DisplayRole ? texto.section(QLatin1Char('\n'), 0, 0) : texto;
    }
    // Numbers go out as numbers, since as text "10" would sort before "9".
    if (papel == PapelOrdem) {
        switch (coluna) {
        case ColunaTrilhaId:
            return r.Id;
        case ColunaTrilhaInstante:
            // Records of workstations in different zones sort by when they happened.
            return r.Instante;
        case ColunaTrilhaSerie:
            // Missing numbers sort as -1, together and ahead of records numbered 0 or more.
            return r.Dados.NumeroSerie ? QVariant(qint64(*r.Dados.NumeroSerie)) : QVariant(qint64(-1));
        default:
            return TextoCelula(r, coluna);
        }
    }
    if (papel == Qt::TextAlignmentRole && (coluna == ColunaTrilhaId || coluna == ColunaTrilhaSerie))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloTrilha::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    static constexpr T42::Nome kTitulos[ColunasTrilha] = {
        T42::No,    T42::Instante, T42::Usuario2, T42::NomeImpresso,  T42::Estacao,   T42::Acao2,
        T42::Serie, T42::Coleta,   T42::Serie,    T42::ValorAnterior, T42::ValorNovo, T42::Motivo};
    // This heading is a literal returned before kTitulos is read; the table's entry at that
    // position only keeps the later titles aligned with their columns.
    if (secao == ColunaTrilhaSha256)
        return QStringLiteral("SHA-256");
    return secao >= 0 && secao < ColunasTrilha ? Texto(kTitulos[secao]) : QVariant();
}
