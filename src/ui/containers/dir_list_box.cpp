#include "dir_list_box.h"

#include "base/text_case.h"

#include <algorithm>

namespace dw {

namespace {

// Names sort without regard to case, as the container looks them up.
class TNameItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override {
        return LessText(text().toStdString(), other.text().toStdString());
    }
};

} // namespace

TDirListBox::TDirListBox(QWidget* parent) : QListWidget(parent) {
    setObjectName("DirList");
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// Before the dialog first shows, the list is not laid out yet: its designed width counts then.
int TDirListBox::ClientWidth() const { return std::max(viewport()->width(), minimumWidth()); }

int TDirListBox::FontSize() const {
    int pt = font().pointSize();
    return pt > 0 ? pt : 9;
}

void TDirListBox::SetColumnCount(int n) {
    // Several columns: the names run down one column and on into the next, each column as
    // wide as its longest name.
    const bool columns = n > 1;
    setFlow(QListView::TopToBottom);
    setWrapping(columns);
    setResizeMode(columns ? QListView::Adjust : QListView::Fixed);
    setSpacing(columns ? 2 : 0);
}

void TDirListBox::SetSorted(bool on) {
    setSortingEnabled(on);
    if (on) sortItems();
}

void TDirListBox::BeginFill() { setUpdatesEnabled(false); }

void TDirListBox::EndFill() { setUpdatesEnabled(true); }

void TDirListBox::Clear() { clear(); }

void TDirListBox::AddEntry(const std::string& name, const std::string&, const TFileInfo*) {
    addItem(new TNameItem(QString::fromStdString(name)));
}

QListWidgetItem* TDirListBox::ItemNamed(const std::string& name) const {
    const QString n = QString::fromStdString(name);
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == n) return item(i);
    return nullptr;
}

} // namespace dw
