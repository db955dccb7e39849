#pragma once
// The form a map command asks its values with: a line of text for each number and a list for
// each choice, with OK and Cancel. What was typed goes back to the command, which checks it.
#include "mapper/map_value_form.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;

namespace dw {

class TValueFormDialog : public QDialog {
    Q_OBJECT
public:
    TValueFormDialog(const TValueForm& form, QWidget* parent);
    // The values shown now, into form.
    void Read(TValueForm& form) const;

    // Shows the form modally; false when cancelled.
    static bool Ask(TValueForm& form, QWidget* parent);

private:
    std::vector<QWidget*> FEditors; // a QLineEdit or a QComboBox for each field
};

} // namespace dw
