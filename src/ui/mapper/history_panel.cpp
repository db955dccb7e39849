#include "history_panel.h"

#include "history_model.h"

#include <QItemSelectionModel>
#include <QListView>

namespace dw {

THistoryPanel::THistoryPanel(TMapWindow& logic, std::function<void(const std::exception&)> onError, QWidget* parent)
    : QDockWidget("History", parent), FModel(new THistoryModel(logic, this)), FView(new QListView(this)),
      FOnError(std::move(onError)) {
    setObjectName("HistoryPanel");
    FView->setObjectName("HistoryList");
    // Rows of one height let the view place ten thousand of them without measuring each.
    FView->setUniformItemSizes(true);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setSelectionMode(QAbstractItemView::SingleSelection);
    FView->setModel(FModel);
    setWidget(FView);
    connect(FView, &QListView::clicked, this, [this](const QModelIndex& i) { RowClicked(i.row()); });
    ShowCurrent();
}

void THistoryPanel::Refresh() {
    if (FModel->Refresh() != THistoryUpdate::None) ShowCurrent();
}

void THistoryPanel::RowClicked(int row) {
    try {
        FModel->List().Click(row);
    } catch (const std::exception& e) {
        FOnError(e);
    }
    // Shown at once rather than at the form's next sync; a click that went nowhere (the current
    // row, or forward during a drag) still moved the selection, which goes back.
    FModel->Refresh();
    ShowCurrent();
}

void THistoryPanel::ShowCurrent() {
    const QModelIndex current = FModel->index(FModel->List().CurrentRow());
    FView->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    FView->scrollTo(current);
}

} // namespace dw
