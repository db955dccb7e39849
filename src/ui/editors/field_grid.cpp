/*
 * Shows the rows of a field edit as a table and passes typed text back to it. BuildRows makes the
 * cells and has to run before ShowValues, which writes into the items that are already there. Text
 * finished in a cell comes back through itemChanged, goes to the field edit, and its row is marked
 * again. A shared flag, FShowing, tells the grid's own writes from the user's. Picker requests and
 * key releases go out as signals for the owner to act on.
 */
#include "field_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace dw {

TFieldGrid::TFieldGrid(TFieldEdit& fields, QWidget* parent) : QTableWidget(parent), FFields(fields) {
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    connect(this, &QTableWidget::itemChanged, this, &TFieldGrid::CellChanged);
}

void TFieldGrid::BuildRows() {
    // Placing an item raises itemChanged; with the flag set, CellChanged ignores it and no label
    // or blank cell reaches the field edit as typed text.
    FShowing = true;
    setRowCount(FFields.FieldCount());
    const QColor labelGround = palette().color(QPalette::Button);
    for (int row = 0; row < FFields.FieldCount(); ++row) {
        const TFieldInfo& f = FFields.FieldAt(row);
        auto* label = new QTableWidgetItem(QString::fromStdString(f.Label()));
        label->setFlags(Qt::NoItemFlags); // never current: the keyboard skips it
        label->setBackground(labelGround);
        label->setForeground(palette().color(QPalette::ButtonText));
        if (f.IsCaption()) {
            QFont bold = font();
            bold.setBold(true);
            label->setFont(bold);
        }
        setItem(row, 0, label);
        auto* value = new QTableWidgetItem;
        value->setFlags(FFields.MaySelect(1, row) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                                  : Qt::NoItemFlags);
        if (f.IsCaption()) value->setBackground(labelGround);
        setItem(row, 1, value);
    }
    FShowing = false;
}

void TFieldGrid::ShowValues() {
    FShowing = true;
    const QBrush mixed(palette().color(QPalette::AlternateBase));
    for (int row = 0; row < FFields.FieldCount(); ++row) {
        const TFieldInfo& f = FFields.FieldAt(row);
        if (f.IsCaption()) continue;
        QTableWidgetItem* value = item(row, 1);
        value->setText(QString::fromStdString(f.GetText()));
        // The empty brush takes the tint off a row that was mixed at the last showing and no
        // longer is.
        value->setBackground(f.Mixed ? mixed : QBrush());
        MarkRow(row);
    }
    FShowing = false;
}

// A changed row is bold until it is committed or rolled back: the user sees what Commit writes.
void TFieldGrid::MarkRow(int row) {
    const TFieldInfo& f = FFields.FieldAt(row);
    QTableWidgetItem* value = item(row, 1);
    if (!value || f.IsCaption()) return;
    QFont ft = font();
    ft.setBold(f.Changed());
    // Bold wins over italics: a mixed row the user has changed is shown bold and upright.
    ft.setItalic(f.Mixed && !f.Changed());
    // ShowValues calls this in the middle of its loop with the flag already set. Clearing it here,
    // instead of putting the old value back, would make the next row's setText count as an edit.
    const bool showing = FShowing;
    FShowing = true; // a font is no edit
    value->setFont(ft);
    value->setToolTip(f.Changed() ? "Changed: Commit (F2) writes it, Rollback (Esc) takes it back"
                      : f.Mixed   ? "The multiselection holds other values here"
                                  : QString());
    FShowing = showing;
}

void TFieldGrid::CellChanged(QTableWidgetItem* it) {
    if (FShowing) return;
    FFields.CellEdited(it->column(), it->row(), it->text().toStdString());
    MarkRow(it->row());
}

// commitData writes the editor's text into the cell, which raises itemChanged and so runs
// CellChanged before this returns. It has to come before closeEditor, which drops the editor
// without saving its text. With no editor open nothing happens.
void TFieldGrid::EndEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TFieldGrid::ResizeLabels(int delta) {
    const int w = columnWidth(0);
    // A width of 2 can still shrink to 1, but at 1 the call is refused, since a width of 0 would
    // hide the column.
    if (delta < 0 && w < 2) return false;
    setColumnWidth(0, w + delta);
    return true;
}

bool TFieldGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid() || !FFields.MaySelect(index.column(), index.row())) return false;
    // Picker rows are typed into, or double-clicked for their picker: a click does not open the
    // in-place editor under the picker.
    const TFieldInfo& f = FFields.FieldAt(index.row());
    if (f.IsPicker() && FFields.OnFieldDblClick) {
        if (trigger == QAbstractItemView::SelectedClicked) return false;
        if (trigger == QAbstractItemView::DoubleClicked) {
            // Text typed so far reaches the field edit before the picker is asked for. Returning
            // false then keeps the table from opening its own editor.
            EndEdit();
            emit PickerRequested(index.row());
            return false;
        }
    }
    return QTableWidget::edit(index, trigger, event);
}

// F2 and Esc belong to the editor window (commit and rollback), Tab goes back to the map.
void TFieldGrid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab) {
        e->accept();
        return;
    }
    // The press is swallowed so that the current cell does not move; the release still goes out
    // through KeyReleased.
    if ((e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void TFieldGrid::keyReleaseEvent(QKeyEvent* e) {
    // A held key sends repeated releases. Only the real one is signalled, so holding a key down
    // acts once.
    if (!e->isAutoRepeat()) emit KeyReleased(e->key(), e->modifiers());
    QTableWidget::keyReleaseEvent(e);
}

} // namespace dw
