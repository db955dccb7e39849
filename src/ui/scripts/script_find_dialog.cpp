/*
 * Collects the search and replace texts and turns button clicks into signals; the searching is
 * left to whoever connects to them. One dialog serves for both finding and replacing, as Open
 * shows or hides the replace parts on each call. The listener reads the texts through the getters
 * when a signal arrives.
 */
#include "script_find_dialog.h"

#include "app/window_front.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dw {

TScriptFindDialog::TScriptFindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FindDialog");
    auto* form = new QFormLayout;
    FFind = new QLineEdit(this);
    FFind->setObjectName("FindText");
    FReplace = new QLineEdit(this);
    FReplace->setObjectName("ReplaceText");
    form->addRow("Fi&nd what:", FFind);
    form->addRow("Re&place with:", FReplace);
    // addRow made this label itself; it is fetched here because Open has to hide it together with
    // its field.
    FReplaceLabel = form->labelForField(FReplace);
    FCase = new QCheckBox("Match &case", this);
    FCase->setObjectName("MatchCase");
    form->addRow(FCase);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next = buttons->addButton("&Find Next", QDialogButtonBox::ActionRole);
    next->setObjectName("FindNext");
    next->setDefault(true);
    FReplaceButton = buttons->addButton("&Replace", QDialogButtonBox::ActionRole);
    FReplaceButton->setObjectName("Replace");
    FAllButton = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
    FAllButton->setObjectName("ReplaceAll");
    buttons->addButton(QDialogButtonBox::Close);
    connect(next, &QPushButton::clicked, this, &TScriptFindDialog::FindNext);
    connect(FReplaceButton, &QPushButton::clicked, this, &TScriptFindDialog::ReplaceOne);
    connect(FAllButton, &QPushButton::clicked, this, &TScriptFindDialog::ReplaceAll);
    // Close has the reject role and only hides the dialog, so the texts are still there at the
    // next Open.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(buttons);
}

void TScriptFindDialog::Open(bool replace, const QString& selected) {
    setWindowTitle(replace ? "Replace" : "Find");
    FReplace->setVisible(replace);
    FReplaceLabel->setVisible(replace);
    FReplaceButton->setVisible(replace);
    FAllButton->setVisible(replace);
    // A cursor's selected text has a paragraph separator at each line break, so a selection over
    // several lines is not taken and the last search text stays.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) FFind->setText(selected);
    BringToFront(this);
    FFind->setFocus();
    FFind->selectAll();
}

QString TScriptFindDialog::FindText() const { return FFind->text(); }
QString TScriptFindDialog::ReplaceText() const { return FReplace->text(); }
bool TScriptFindDialog::MatchCase() const { return FCase->isChecked(); }

} // namespace dw
