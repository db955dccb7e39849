/*
 * Lets container code fill and query a Qt list through names alone. Entries become TNameItem
 * objects, whose comparison gives the list its order once sorting is on. BeginFill and EndFill
 * bracket a fill so the list is not repainted for each entry.
 */
#include "DirListBox.h"

namespace dw {

namespace {

// Names sort without regard to case, as the container looks them up.
class TNameItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

TDirListBox::TDirListBox(QWidget* parent) : QListWidget(parent) {
    setObjectName("DirList");
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

int TDirListBox::ClientWidth() const { return viewport()->width(); }

// A font sized in pixels reports -1 points; 9 stands in for it.
int TDirListBox::FontSize() const {
    int pt = font().pointSize();
    return pt > 0 ? pt : 9;
}

void TDirListBox::SetColumnCount(int n) {
    // Several columns: the names run down one column and on into the next.
    const bool columns = n > 1;
    setFlow(columns ? QListView::TopToBottom : QListView::LeftToRight);
    setWrapping(columns);
    setResizeMode(columns ? QListView::Adjust : QListView::Fixed);
    // The cell width is fixed from the viewport as it is at the call: 400 pixels and 3 columns
    // give 133.
    if (columns) setGridSize(QSize(ClientWidth() / n, fontMetrics().height() + 4));
    else setGridSize(QSize());
}

void TDirListBox::SetSorted(bool on) {
    setSortingEnabled(on);
    if (on) sortItems();
}

// Must be paired with EndFill, or the list stays unpainted. The calls are not counted, so the
// first EndFill ends a nested fill too.
void TDirListBox::BeginFill() { setUpdatesEnabled(false); }

void TDirListBox::EndFill() { setUpdatesEnabled(true); }

void TDirListBox::Clear() { clear(); }

void TDirListBox::AddEntry(const std::string& name, const std::string&, const TFileInfo*) {
    addItem(new TNameItem(QString::fromStdString(name)));
}

QListWidgetItem* TDirListBox::ItemNamed(const std::string& name) const {
    const QString n = QString::fromStdString(name);
    // Unlike the sort order, this match is case-sensitive. The first item with the name wins.
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == n) return item(i);
    return nullptr;
}

} // namespace dw
