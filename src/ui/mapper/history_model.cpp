/*
 * Feeds a list view from FList, which is caught up once on construction and then by each Refresh.
 * Refresh turns the kind of change into the matching model signal.
 */
#include "history_model.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace dw {

THistoryModel::THistoryModel(TMapWindow& logic, QObject* parent) : QAbstractListModel(parent), FList(logic) {
    FList.Update();
}

// The list is flat: a row has no children.
int THistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FList.RowCount(); }

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FList.RowCount()) return {};
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(FList.Row(index.row()).Text);
    case Qt::FontRole: {
        // An empty answer leaves the view its usual font.
        if (!FList.Row(index.row()).Current) return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::ForegroundRole:
        if (!FList.Row(index.row()).Undone) return {};
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    default: return {};
    }
}

THistoryUpdate THistoryModel::Refresh() {
    const THistoryUpdate u = FList.Update();
    if (u == THistoryUpdate::Rows) {
        // FList has already changed by now, so the reset encloses nothing; it only makes the view
        // read the rows again.
        beginResetModel();
        endResetModel();
    } else if (u == THistoryUpdate::Marks) {
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, Qt::FontRole, Qt::ForegroundRole});
    }
    return u;
}

} // namespace dw
