#pragma once
// The two-column grid a field edit drives: labels on the left (grey, never current), values on
// the right, edited in place. What the user types reaches the field edit; a double click on a
// "+" row goes to its owner instead of opening the in-place editor.
#include "editors/field_edit.h"

#include <QTableWidget>

namespace dw {

class TFieldGrid : public QTableWidget {
    Q_OBJECT
public:
    TFieldGrid(TFieldEdit& fields, QWidget* parent = nullptr);

    // The labels, once the rows are declared.
    void BuildRows();
    // The values as the field edit holds them now; rows whose value differs in the
    // multiselection are shown in italics on a tinted ground.
    void ShowValues();
    // Text still in the in-place editor reaches its cell (and marks its row).
    void EndEdit();
    // The label column one pixel narrower (wider); false when it is as narrow as it goes.
    bool ResizeLabels(int delta);

signals:
    // A key released in the grid (or its in-place editor), for the window's keys.
    void KeyReleased(int key, Qt::KeyboardModifiers modifiers);
    // A double click on the value of a "+" row.
    void PickerRequested(int row);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CellChanged(QTableWidgetItem* item);
    void MarkRow(int row);

    TFieldEdit& FFields;
    bool FShowing = false;
};

} // namespace dw
