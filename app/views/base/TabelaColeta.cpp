/*
 * Turns an acquisition into the table's columns, headers and cell texts, and offers them as a Qt
 * model, as padded lines and as tab-separated text. Atualiza copies the record and derives the
 * column list from it; after that the model's methods find a column in this list and hand it, with
 * the record, to CabecalhoColuna or TextoCelula. Two row numberings meet here: data() counts
 * readings from 0, while Celula and MontaLinhaTabela take row 0 as the header.
 */
#include "app/views/base/TabelaColeta.h"

#include "app/data/Auxiliares.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

std::vector<ConteudoColuna> ColunasTabela(const COLETA &coleta)
{
    std::vector<ConteudoColuna> colunas = {ConteudoColuna::Numero, ConteudoColuna::Horario,
                                           ConteudoColuna::Data};
    // The value works as a bit mask: 1 is channel 1, 2 is channel 2 and 3 is both. With another
    // value the table gets no channel column.
    switch (coleta.CanaisAtivos) {
    case 1:
        colunas.push_back(ConteudoColuna::Canal1);
        break;
    case 2:
        colunas.push_back(ConteudoColuna::Canal2);
        break;
    case 3:
        colunas.push_back(ConteudoColuna::Canal1);
        colunas.push_back(ConteudoColuna::Canal2);
        break;
    default:
        break;
    }
    // The two tests build on each other: a count of 2 passes both, so Formula1 comes before
    // Formula2.
    if (coleta.NumeroCanaisFormula >= 1)
        colunas.push_back(ConteudoColuna::Formula1);
    if (coleta.NumeroCanaisFormula >= 2)
        colunas.push_back(ConteudoColuna::Formula2);
    return colunas;
}

namespace {

QString NomeComUnidade(const std::string &nome, const QString &padrao, const std::string &unidade)
{
    // An empty tag falls back to the given name. The formula columns pass an empty one, so without
    // a tag their header is just the unit in brackets.
    QString texto = TextoCampo(nome);
    if (texto.isEmpty())
        texto = padrao;
    return texto + QStringLiteral(" [") + TextoCampo(unidade) + QLatin1Char(']');
}

} // namespace

QString CabecalhoColuna(const COLETA &c, ConteudoColuna coluna)
{
    switch (coluna) {
    case ConteudoColuna::Numero:
        return Texto(T8::Aquisicao);
    case ConteudoColuna::Horario:
        return Texto(T8::Horario);
    case ConteudoColuna::Data:
        return Texto(T8::Data);
    case ConteudoColuna::Canal1:
        return NomeComUnidade(c.TagCanal1, Texto(T3::Canal1), c.UnidadeCanal1);
    case ConteudoColuna::Canal2:
        return NomeComUnidade(c.TagCanal2, Texto(T3::Canal2), c.UnidadeCanal2);
    case ConteudoColuna::Formula1:
        return NomeComUnidade(c.TagFormula1, QString(), c.UnidadeFormula1);
    case ConteudoColuna::Formula2:
        return NomeComUnidade(c.TagFormula2, QString(), c.UnidadeFormula2);
    }
    return {};
}

QString TextoCelula(const COLETA &c, size_t leitura, ConteudoColuna coluna)
{
    // Covers a record without a list as well as an index past its end. A negative row cast to
    // size_t becomes a huge number and is turned away here too.
    if (!c.Leituras || leitura >= c.Leituras->size())
        return {};
    const Nodo_leitura &nodo = (*c.Leituras)[leitura];
    switch (coluna) {
    case ConteudoColuna::Numero:
        // The precision pads with zeros to at least five digits: reading 0 shows as 00001, and a
        // number above 99999 is printed in full.
        return QString::asprintf("%.5d", int(leitura + 1));
    case ConteudoColuna::Horario:
        return TextoHora(nodo.DataHora);
    case ConteudoColuna::Data:
        return TextoData(nodo.DataHora);
    case ConteudoColuna::Canal1:
        return FormataValor(nodo.ValorCanal1, c.DecimaisCanal1);
    case ConteudoColuna::Canal2:
        return FormataValor(nodo.ValorCanal2, c.DecimaisCanal2);
    case ConteudoColuna::Formula1:
        return FormataValor(nodo.ValorFormula1, c.DecimaisFormula1);
    case ConteudoColuna::Formula2:
        return FormataValor(nodo.ValorFormula2, c.DecimaisFormula2);
    }
    return {};
}

void ModeloTabelaColeta::Atualiza(const COLETA &coleta)
{
    // Both the rows and the columns may change, so the two assignments stay inside one reset;
    // views then drop the indexes they held for the old record.
    beginResetModel();
    coleta_ = coleta;
    // Must follow the copy, since the columns are derived from the stored record and the other
    // methods rely on the two matching.
    colunas_ = ColunasTabela(coleta_);
    endResetModel();
}

int ModeloTabelaColeta::rowCount(const QModelIndex &pai) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    if (pai.isValid() || !coleta_.Leituras)
        return 0;
    return int(coleta_.Leituras->size());
}

int ModeloTabelaColeta::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(colunas_.size());
}

QVariant ModeloTabelaColeta::data(const QModelIndex &indice, int papel) const
{
    // Only the column is checked against the list, because it indexes colunas_; a row past the
    // readings comes back as an empty text from TextoCelula.
    if (!indice.isValid() || indice.column() >= int(colunas_.size()))
        return {};
    if (papel == Qt::DisplayRole)
        return TextoCelula(coleta_, size_t(indice.row()), colunas_[size_t(indice.column())]);
    if (papel == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ModeloTabelaColeta::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // The base class answers for row headers and for other roles; its default row header is the
    // section number counted from 1.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0
        || secao >= int(colunas_.size()))
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return CabecalhoColuna(coleta_, colunas_[size_t(secao)]);
}

QString ModeloTabelaColeta::Celula(int coluna, int linha) const
{
    if (coluna < 0 || coluna >= int(colunas_.size()) || linha < 0)
        return {};
    if (linha == 0)
        return CabecalhoColuna(coleta_, colunas_[size_t(coluna)]);
    // Grid row 1 is reading 0, because the header takes row 0.
    return TextoCelula(coleta_, size_t(linha - 1), colunas_[size_t(coluna)]);
}

QString MontaLinhaTabela(const ModeloTabelaColeta &modelo, int linha)
{
    auto celula = [&](int coluna, int tamanho) {
        QString texto = modelo.Celula(coluna, linha);
        CompletaComEspacos(texto, tamanho);
        return texto;
    };
    QString texto = celula(0, 15) + celula(1, 12) + celula(2, 12);
    // The first reading (row 1) decides the layout, not the current row, so that the header and
    // each reading's line are padded alike. Column 4 is the last one a line takes.
    if (!modelo.Celula(4, 1).isEmpty())
        texto += celula(3, 20) + modelo.Celula(4, linha);
    else
        texto += modelo.Celula(3, linha);
    return texto;
}

QString TextoFaixa(const ModeloTabelaColeta &modelo, int linha0, int coluna0, int linha1, int coluna1)
{
    QString texto;
    // Both ends of the range are inclusive, and an inverted range gives an empty text. Rows are
    // model rows here, so the header is not part of the result.
    for (int linha = linha0; linha <= linha1; ++linha) {
        for (int coluna = coluna0; coluna <= coluna1; ++coluna) {
            if (coluna > coluna0)
                texto += QLatin1Char('\t');
            texto += modelo.data(modelo.index(linha, coluna), Qt::DisplayRole).toString();
        }
        texto += QLatin1Char('\n');
    }
    return texto;
}
