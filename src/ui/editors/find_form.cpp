/*
 * Builds a find dialog from the properties its logic lists and keeps the boxes and the logic in
 * step. What the user types or picks goes to the logic at once, and the row is read back when the
 * logic holds something else. FShowing marks the form's own writes, so they are not handed back as
 * edits. The form does no searching: Find stores what the hits are for and closes, and the caller
 * goes on from there.
 */
#include "find_form.h"

#include "editors/find_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dw {

TFindForm::TFindForm(TFindDialog& logic, std::function<void(const QString&)> help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FLogic(logic) {
    setWindowTitle(logic.Caption());
    setObjectName(QString(logic.Caption()).remove(' '));

    auto* grid = new QGridLayout;
    FRows.resize(static_cast<std::size_t>(logic.Count()));
    // Two columns of properties, so the longest dialog still fits a small screen.
    const int perColumn = (logic.Count() + 1) / 2;
    // Each property takes four grid columns: label, operator, value and picker button. With 7
    // properties perColumn is 4, so property 5 lands in row 5 % 4 = 1 and starts at column (5 / 4)
    // * 4 = 4.
    for (int i = 0; i < logic.Count(); ++i) {
        const TFindField& f = logic.Fields()[static_cast<std::size_t>(i)];
        const int row = i % perColumn, col = (i / perColumn) * 4;
        auto* label = new QLabel(f.Label, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* op = new QComboBox(this);
        for (const std::string& e : OperatorEntries(f.Kind)) op->addItem(QString::fromStdString(e));
        op->setMinimumContentsLength(8);
        auto* value = new QLineEdit(this);
        value->setMinimumWidth(120);
        label->setBuddy(value);
        grid->addWidget(label, row, col);
        grid->addWidget(op, row, col + 1);
        grid->addWidget(value, row, col + 2);
        FRows[static_cast<std::size_t>(i)] = {op, value};
        // Connected after the entries are added, because the first addItem already changes the
        // current index and would set an operator in the logic. Later changes made by ShowRow are
        // held back by FShowing.
        connect(op, &QComboBox::currentIndexChanged, this, [this, i](int entry) {
            if (!FShowing) FLogic.SetOperator(i, entry);
        });
        // textEdited comes from the user's typing and not from setText, so a value written by
        // ShowRow does not return here.
        connect(value, &QLineEdit::textEdited, this, [this, i](const QString& t) { ValueEdited(i, t); });
        if (logic.CanPick(i)) {
            auto* pick = new QPushButton("...", this);
            pick->setFixedWidth(28);
            pick->setToolTip(QString("Choose a value for %1").arg(f.Label));
            grid->addWidget(pick, row, col + 3);
            connect(pick, &QPushButton::clicked, this, [this, i] {
                // An empty result leaves the row as it was; a picked text takes the same path as a
                // typed one.
                if (std::optional<std::string> t = FLogic.Pick(i)) ValueEdited(i, QString::fromStdString(*t));
            });
        }
    }

    auto* result = new QGroupBox("&Query Result(s) will be", this);
    auto* rl = new QVBoxLayout(result);
    RBAdd = new QRadioButton("&Added to multiselection", result);
    RBSubtract = new QRadioButton("&Subtracted from multiselection", result);
    RBFocus = new QRadioButton("F&ocused in the editor", result);
    RBAdd->setObjectName("RBAdd");
    RBSubtract->setObjectName("RBSubtract");
    RBFocus->setObjectName("RBFocus");
    rl->addWidget(RBAdd);
    rl->addWidget(RBSubtract);
    rl->addWidget(RBFocus);

    auto* find = new QPushButton("&Find", this);
    find->setObjectName("BNFind");
    find->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    auto* helpButton = new QPushButton("&Help", this);
    connect(find, &QPushButton::clicked, this, [this] {
        // The action has to be stored before accept, since the caller reads it once Execute
        // returns. Focus is what remains when neither of the other two buttons is checked.
        FLogic.Action = RBAdd->isChecked()        ? TFindAction::Add
                        : RBSubtract->isChecked() ? TFindAction::Subtract
                                                  : TFindAction::Focus;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    const QString topic = logic.HelpTopic();
    // The lambda owns both the callback and the topic, as it runs long after the constructor's
    // parameters are gone.
    connect(helpButton, &QPushButton::clicked, this, [help = std::move(help), topic] { help(topic); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, helpButton, &QPushButton::click);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(result, 1);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Copies one property from the logic into its boxes. The text is set only when it differs, because
// setText moves the cursor to the end and would disturb someone typing in the middle of a value.
void TFindForm::ShowRow(int field) {
    FShowing = true;
    const TRow& r = FRows[static_cast<std::size_t>(field)];
    r.Op->setCurrentIndex(FLogic.OperatorIndex(field));
    const QString text = QString::fromStdString(FLogic.Text(field));
    if (r.Value->text() != text) r.Value->setText(text);
    FShowing = false;
}

// Takes typed and picked text alike. The row is read back when SetText returns true, and also when
// the logic's text is not what the box shows.
void TFindForm::ValueEdited(int field, const QString& text) {
    if (FShowing) return;
    if (FLogic.SetText(field, text.toStdString())) ShowRow(field);
    // A picked value goes into the box too.
    if (FRows[static_cast<std::size_t>(field)].Value->text() != QString::fromStdString(FLogic.Text(field)))
        ShowRow(field);
}

// Every row is filled again on each use, so the boxes match the logic even if it changed since the
// last time. Cancel does not take back operators and values, which went to the logic as they were
// edited; only the action waits for Find.
bool TFindForm::Execute() {
    for (int i = 0; i < FLogic.Count(); ++i) ShowRow(i);
    RBAdd->setChecked(FLogic.Action == TFindAction::Add);
    RBSubtract->setChecked(FLogic.Action == TFindAction::Subtract);
    RBFocus->setChecked(FLogic.Action == TFindAction::Focus);
    // At least one property is required here, as front() needs a row.
    FRows.front().Value->setFocus();
    return exec() == QDialog::Accepted;
}

} // namespace dw
