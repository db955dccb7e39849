#pragma once
// The container manager's list of entries: one model seen through a report view (the details)
// and an icon view (large icons, small icons, list), sharing one selection. Drags out of either
// view are handed to the window.
#include "containers/file_dialogs.h"

#include <QHash>
#include <QIcon>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>

#include <functional>

namespace dw {

enum class TEntryViewStyle { LargeIcons, SmallIcons, List, Details };

class TEntryViews : public QStackedWidget, public TDirListControl {
    Q_OBJECT
public:
    explicit TEntryViews(QWidget* parent = nullptr);

    int ClientWidth() const override { return width(); }
    int FontSize() const override;
    void SetColumns(const std::vector<TDirColumn>& columns) override;
    void BeginFill() override { setUpdatesEnabled(false); }
    void EndFill() override;
    void Clear() override;
    void AddEntry(const std::string& name, const std::string& size, const TFileInfo* info) override;

    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    void SetStyle(TEntryViewStyle style);
    TEntryViewStyle Style() const { return FStyle; }

    QTreeView* Details() const { return FDetails; }
    QListView* Icons() const { return FIcons; }
    QStandardItemModel* Model() const { return FModel; }

    // A drag began over a selected entry.
    std::function<void()> OnDrag;

private:
    QStandardItemModel* FModel;
    QTreeView* FDetails;
    QListView* FIcons;
    TEntryViewStyle FStyle = TEntryViewStyle::Details;
    QHash<QString, QIcon> FIconCache;
};

} // namespace dw
