#include "entry_views.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeDatabase>
#include <QStyle>

#include <algorithm>

namespace dw {

namespace {

// The views hand drags to the window instead of building their own data.
template <class View>
class TDragOut : public View {
public:
    TDragOut(TEntryViews* owner) : View(owner), FOwner(owner) {}

protected:
    void startDrag(Qt::DropActions) override {
        if (FOwner->OnDrag) FOwner->OnDrag();
    }

private:
    TEntryViews* FOwner;
};

// An icon for the entry's name, as the desktop shows files of its type; looked up once per
// extension, since a game LAB lists thousands of entries of a few types.
QIcon IconFor(QHash<QString, QIcon>& cache, const QString& name) {
    const int dot = name.lastIndexOf('.');
    const QString ext = dot < 0 ? QString() : name.mid(dot).toLower();
    auto it = cache.find(ext);
    if (it != cache.end()) return *it;
    QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile("x" + ext, QMimeDatabase::MatchExtension);
    const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return *cache.insert(ext, QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback)));
}

template <class View>
void SetUpView(View* v) {
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Drags leave; drops are the window's, so that they land wherever the pointer is.
    v->setDragDropMode(QAbstractItemView::DragOnly);
}

} // namespace

TEntryViews::TEntryViews(QWidget* parent)
    : QStackedWidget(parent), FModel(new QStandardItemModel(0, 2, this)), FDetails(new TDragOut<QTreeView>(this)),
      FIcons(new TDragOut<QListView>(this)) {
    setObjectName("LVDir");
    FModel->setHorizontalHeaderLabels({"Name", "Size"});
    FDetails->setObjectName("LVDirDetails");
    FIcons->setObjectName("LVDirIcons");
    FDetails->setModel(FModel);
    FIcons->setModel(FModel);
    FIcons->setSelectionModel(FDetails->selectionModel());
    FDetails->setRootIsDecorated(false);
    FDetails->setUniformRowHeights(true);
    FDetails->header()->setSectionsClickable(true);
    FDetails->header()->setSortIndicatorShown(false);
    SetUpView(FDetails);
    SetUpView(FIcons);
    FIcons->setResizeMode(QListView::Adjust);
    FIcons->setWrapping(true);
    addWidget(FIcons);
    addWidget(FDetails);
    SetStyle(TEntryViewStyle::Details);
}

int TEntryViews::FontSize() const {
    const int pt = font().pointSize();
    return pt > 0 ? pt : 9;
}

void TEntryViews::SetColumns(const std::vector<TDirColumn>& columns) {
    QStringList labels;
    for (const TDirColumn& c : columns) labels << QString::fromStdString(c.Caption);
    FModel->setColumnCount(static_cast<int>(columns.size()));
    FModel->setHorizontalHeaderLabels(labels);
    if (columns.size() > 1) FModel->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) FDetails->setColumnWidth(i, columns[i].Width);
}

void TEntryViews::EndFill() {
    // The container's column width is a floor: long names widen the column rather than be cut.
    const int designed = FDetails->columnWidth(0);
    FDetails->resizeColumnToContents(0);
    if (FDetails->columnWidth(0) < designed) FDetails->setColumnWidth(0, designed);
    setUpdatesEnabled(true);
}

void TEntryViews::Clear() { FModel->removeRows(0, FModel->rowCount()); }

void TEntryViews::AddEntry(const std::string& name, const std::string& size, const TFileInfo*) {
    const QString n = QString::fromStdString(name);
    auto* nameItem = new QStandardItem(IconFor(FIconCache, n), n);
    auto* sizeItem = new QStandardItem(QString::fromStdString(size));
    sizeItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FModel->appendRow({nameItem, sizeItem});
}

std::vector<int> TEntryViews::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : FDetails->selectionModel()->selectedRows(0)) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TEntryViews::SelectRows(const std::vector<int>& rows) {
    // Runs of rows as one range each: a range per row makes selecting thousands slow.
    QItemSelection sel;
    const int last = FModel->columnCount() - 1;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        sel.select(FModel->index(rows[i], 0), FModel->index(rows[j], last));
        i = j + 1;
    }
    FDetails->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void TEntryViews::SetStyle(TEntryViewStyle style) {
    FStyle = style;
    if (style == TEntryViewStyle::Details) {
        setCurrentWidget(FDetails);
        return;
    }
    const int px = style == TEntryViewStyle::LargeIcons ? 32 : 16;
    FIcons->setIconSize(QSize(px, px));
    FIcons->setViewMode(style == TEntryViewStyle::LargeIcons ? QListView::IconMode : QListView::ListMode);
    // Small icons run across the window in rows; the list runs down in columns.
    FIcons->setFlow(style == TEntryViewStyle::List ? QListView::TopToBottom : QListView::LeftToRight);
    FIcons->setWrapping(true);
    FIcons->setMovement(QListView::Static);
    FIcons->setGridSize(style == TEntryViewStyle::LargeIcons ? QSize(96, 64) : QSize());
    setCurrentWidget(FIcons);
}

} // namespace dw
