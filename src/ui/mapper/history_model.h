#pragma once
// The rows of the history panel over the map window's history: each row is read from the
// history when the view asks for it, so ten thousand steps cost the view nothing until shown.
#include "mapper/map_history_list.h"

#include <QAbstractListModel>

namespace dw {

class THistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    THistoryModel(TMapWindow& logic, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    TMapHistoryList& List() { return FList; }
    // Catches up with the history: a reset when steps came or went, the marks alone otherwise.
    THistoryUpdate Refresh();

private:
    TMapHistoryList FList;
};

} // namespace dw
