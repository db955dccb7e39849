/*
 * Shows the message texts in a list and lets the user choose one or search for it. TMsgPicker
 * holds the items and the selection; the window passes row changes and searches to it and then
 * shows what it holds. PickMessage runs the whole course: Begin loads and fills the list, exec
 * waits for the user, and Finish turns the way the dialog closed into a number.
 */
#include "resources/msg_picker_form.h"

#include "base/prompts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dw {

TMsgPickerForm::TMsgPickerForm(TMsgPicker& logic, TPrompts& prompts, QWidget* parent)
    : QDialog(parent), FLogic(logic), FPrompts(prompts) {
    setWindowTitle("Message Picker");
    MsgList = new QListWidget;
    MsgList->setUniformItemSizes(true);
    LBDetails = new QLabel;
    EBFind = new QLineEdit;
    EBFind->setPlaceholderText("Find text");
    BNFind = new QPushButton("&Find");
    BNOK = new QPushButton("&OK");
    BNOK->setDefault(true);
    BNCancel = new QPushButton("&Cancel");
    SBHelp = new QPushButton("&Help");
    SBHelp->setEnabled(false); // the message picker has no help topic

    auto* find = new QHBoxLayout;
    find->addWidget(EBFind, 1);
    find->addWidget(BNFind);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LBDetails, 1);
    buttons->addWidget(BNOK);
    buttons->addWidget(BNCancel);
    buttons->addWidget(SBHelp);
    auto* all = new QVBoxLayout(this);
    all->addLayout(find);
    all->addWidget(MsgList, 1);
    all->addLayout(buttons);
    resize(560, 480);

    // This is the path for a row the user moves to. Rows set by the code come through
    // ShowSelected, which blocks this signal and sets the details itself.
    connect(MsgList, &QListWidget::currentRowChanged, this, [this](int row) {
        FLogic.Select(row);
        LBDetails->setText(QString::fromStdString(FLogic.Details()));
    });
    connect(MsgList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(BNFind, &QPushButton::clicked, this, &TMsgPickerForm::BNFindClick);
    EBFind->installEventFilter(this);
    connect(BNOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BNCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter in the find box searches on; it must not also press the default "&OK".
bool TMsgPickerForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EBFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BNFindClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMsgPickerForm::Begin(int id) {
    FLogic.Load();
    FLogic.Begin(id);
    // While the list is emptied and refilled, a change of row must not reach FLogic.Select, or it
    // would replace the selection that Begin has just made for id.
    const QSignalBlocker block(MsgList);
    MsgList->clear();
    for (const TMsgItem& m : FLogic.Items())
        MsgList->addItem(QString::fromLatin1(m.Text.data(), static_cast<qsizetype>(m.Text.size())));
    ShowSelected();
    MsgList->setFocus();
}

void TMsgPickerForm::ShowSelected() {
    const QSignalBlocker block(MsgList);
    MsgList->setCurrentRow(FLogic.Selected());
    // There is no current item when the selected row is not in the list, for example when the list
    // is empty, so there is nothing to scroll to.
    if (MsgList->currentItem()) MsgList->scrollToItem(MsgList->currentItem(), QAbstractItemView::PositionAtCenter);
    LBDetails->setText(QString::fromStdString(FLogic.Details()));
}

int TMsgPickerForm::PickMessage(int id) {
    Begin(id);
    return Finish(exec() == QDialog::Accepted);
}

// An empty text is not searched for. After a hit the logic's selection has moved, and ShowSelected
// brings the list to it; after a miss the list stays where it was.
void TMsgPickerForm::BNFindClick() {
    if (EBFind->text().isEmpty()) return;
    if (FLogic.FindNext(EBFind->text().toStdString()))
        ShowSelected();
    else
        FPrompts.MessageBox("Text not found", windowTitle().toStdString(), MsgButtons::OK, MsgIcon::Information);
}

} // namespace dw
