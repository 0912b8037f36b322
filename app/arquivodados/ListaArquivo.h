#pragma once
// The archive's search result as the window's table shows it and as its list is exported:
// the columns, their texts and the values they sort by. No widgets.

#include "app/arquivodados/EntradaArquivo.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

enum ColunaLista {
    ColunaSerie,
    ColunaModelo,
    ColunaTitulo,
    ColunaAssinaturas, // the meanings and names of the signatures bound to the entry's bytes
    ColunaPrimeira,
    ColunaUltima,
    ColunaLeituras,
    ColunaCanal1,
    ColunaCanal2,
    ColunaAlemAlarme,
    ColunaExcursoes,
    ColunaArquivo,
    ColunaVersao,
    ColunaEstacao,
    ColunaUsuario,
    ColunasLista
};

class ModeloListaArquivo : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The next page of a long result from the given offset and whether more follow; empty
    // when it could not be read (the caller has said why).
    using PaginaSeguinte =
        std::function<std::optional<std::pair<std::vector<EntradaArquivo>, bool>>(int deslocamento)>;

    // The first page; `proxima` fetches the others as the list scrolls to its end.
    void Define(std::vector<EntradaArquivo> entradas, bool mais = false, PaginaSeguinte proxima = {});
    bool Mais() const { return mais_ && proxima_; }
    bool canFetchMore(const QModelIndex &pai) const override;
    void fetchMore(const QModelIndex &pai) override;
    const std::vector<EntradaArquivo> &Entradas() const { return entradas_; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // The value a column sorts by (numbers and instants as numbers).
    static constexpr int PapelOrdem = Qt::UserRole + 1;

private:
    std::vector<EntradaArquivo> entradas_;
    bool mais_ = false;
    PaginaSeguinte proxima_;
};

QString TituloColuna(int coluna);
QString TextoCelula(const EntradaArquivo &e, int coluna);

// The list as a CSV file as the program's exports write it: ';', Windows-1252, CR LF.
QByteArray ListaCsv(const std::vector<EntradaArquivo> &entradas);
