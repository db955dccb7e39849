#pragma once
// A find dialog ("Find Sectors", "Find Walls", "Find Objects"): an operator box and a value box
// per property, the choice of what the hits are for, Find, Cancel and Help. It shows what its
// logic holds and hands every change to it; the logic keeps the query between uses.
#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace dw {

class TFindDialog;

class TFindForm : public QDialog {
    Q_OBJECT
public:
    // help: shows a help topic.
    TFindForm(TFindDialog& logic, std::function<void(const QString&)> help, QWidget* parent = nullptr);

    // The boxes of a property, for tests.
    QComboBox* OperatorBox(int field) const { return FRows.at(static_cast<std::size_t>(field)).Op; }
    QLineEdit* ValueBox(int field) const { return FRows.at(static_cast<std::size_t>(field)).Value; }
    QRadioButton *RBAdd = nullptr, *RBSubtract = nullptr, *RBFocus = nullptr;

    // Shows the logic's state, then the dialog; true on Find.
    bool Execute();

private:
    struct TRow {
        QComboBox* Op = nullptr;
        QLineEdit* Value = nullptr;
    };
    void ShowRow(int field);
    void ValueEdited(int field, const QString& text);

    TFindDialog& FLogic;
    std::vector<TRow> FRows;
    bool FShowing = false; // the form is writing into its boxes: not the user's typing
};

} // namespace dw
