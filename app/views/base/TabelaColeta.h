#pragma once
// The acquisition table without its window: which column shows what, the header and cell
// texts, and a row as fixed-width text. The table model reads cells on demand, so a full
// memory costs no text until a row is painted.

#include "app/data/Coleta.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

// What one column of the table shows.
enum class ConteudoColuna { Numero, Horario, Data, Canal1, Canal2, Formula1, Formula2 };

// Number, time and date, the present channels (channel 1 before 2), then the formula columns.
std::vector<ConteudoColuna> ColunasTabela(const COLETA &coleta);

QString CabecalhoColuna(const COLETA &coleta, ConteudoColuna coluna);
// Text of reading `leitura` (0-based) in a column; empty outside the readings.
QString TextoCelula(const COLETA &coleta, size_t leitura, ConteudoColuna coluna);

// The table as a Qt model: row 0 of the grid is the header, so model row r is reading r.
class ModeloTabelaColeta : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows this record (its readings stay shared with the document).
    void Atualiza(const COLETA &coleta);
    const COLETA &Coleta() const { return coleta_; }
    ConteudoColuna Coluna(int coluna) const { return colunas_.at(size_t(coluna)); }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

    // The grid's cell (column, row), row 0 the header (as printing and export address it).
    QString Celula(int coluna, int linha) const;

private:
    COLETA coleta_;
    std::vector<ConteudoColuna> colunas_;
};

// One grid row as fixed-width text: number, time and date padded to 15, 12 and 12 characters,
// then the first value, padded to 20 when a second value column follows, and the second.
QString MontaLinhaTabela(const ModeloTabelaColeta &modelo, int linha);

// The cells of a rectangular range, tab between cells and a line break after each row.
QString TextoFaixa(const ModeloTabelaColeta &modelo, int linha0, int coluna0, int linha1, int coluna1);
