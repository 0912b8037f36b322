#pragma once
// The audit trail's records as the trail window's table shows them: the columns, their texts and
// the values they sort by (numbers as numbers, instants by their UTC form). No widgets.

#include "app/auditoria/TrilhaAuditoria.h"

#include <QAbstractTableModel>

#include <vector>

enum ColunaTrilha {
    ColunaTrilhaId,
    ColunaTrilhaInstante,
    ColunaTrilhaUsuario,
    ColunaTrilhaNome,
    ColunaTrilhaEstacao,
    ColunaTrilhaAcao,
    ColunaTrilhaSerie,
    ColunaTrilhaColeta,
    ColunaTrilhaSha256,
    ColunaTrilhaAnterior,
    ColunaTrilhaNovo,
    ColunaTrilhaMotivo,
    ColunasTrilha
};

class ModeloTrilha : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Define(std::vector<RegistroAuditoria> registros);
    const std::vector<RegistroAuditoria> &Registros() const { return registros_; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // The value a column sorts by.
    static constexpr int PapelOrdem = Qt::UserRole + 1;

private:
    std::vector<RegistroAuditoria> registros_;
};
