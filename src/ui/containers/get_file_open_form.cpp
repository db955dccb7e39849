/*
 * Lays out the dialog and hands the user's choices to the TGetFileOpen given to ShowModal, which
 * sets FLogic for the time the dialog runs; the handlers test it because it is null otherwise. The
 * logic holds the state, and Changed copies its texts and selected entry into the widgets.
 * OpenEntry and Accept decide whether the dialog may close as accepted.
 */
#include "get_file_open_form.h"

#include "dir_list_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dw {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TGetFileOpenForm::TGetFileOpenForm(QWidget* parent) : QDialog(parent) {
    setObjectName("GetFileOpen");
    setWindowTitle("Open File inside ");
    setSizeGripEnabled(false);

    LBContainer = new QLabel(this);
    LBContainer->setObjectName("LBContainer");
    LBContainer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DirListBox = new TDirListBox(this);
    DirListBox->setMinimumSize(420, 260);
    LBFileSize = new QLabel(this);
    LBFileSize->setObjectName("LBFileSize");
    EBFname = new QLineEdit(this);
    EBFname->setObjectName("EBFname");
    CBFilter = new QComboBox(this);
    CBFilter->setObjectName("CBFilter");
    BNOpen = new QPushButton("&Open", this);
    BNOpen->setObjectName("BNOpen");
    BNOpen->setDefault(true);
    BNCancel = new QPushButton("&Cancel", this);
    BNCancel->setObjectName("BNCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(Caption("&Container file:", DirListBox, this), 0, 0);
    grid->addWidget(LBContainer, 0, 1, 1, 2);
    grid->addWidget(DirListBox, 1, 0, 1, 3);
    grid->addWidget(Caption("&Current file size:", DirListBox, this), 2, 0);
    grid->addWidget(LBFileSize, 2, 1, 1, 2);
    grid->addWidget(Caption("&File Name:", EBFname, this), 3, 0);
    grid->addWidget(EBFname, 3, 1);
    grid->addWidget(BNOpen, 3, 2);
    grid->addWidget(Caption("&File Type:", CBFilter, this), 4, 0);
    grid->addWidget(CBFilter, 4, 1);
    grid->addWidget(BNCancel, 4, 2);
    grid->setColumnStretch(1, 1);

    // Covers moves by keyboard too, which send no itemClicked.
    connect(DirListBox, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (FLogic && item) FLogic->SelectEntry(item->text().toStdString());
    });
    // A click on the entry that is already current does not trigger the handler above, so it is
    // passed on here; it picks the entry again after other text was typed.
    connect(DirListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (FLogic && item) FLogic->SelectEntry(item->text().toStdString());
    });
    connect(DirListBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (FLogic && item && FLogic->OpenEntry(item->text().toStdString())) accept();
    });
    // textEdited comes only from the user's typing, so the text that Changed sets does not come
    // back as a typed name.
    connect(EBFname, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (FLogic) FLogic->SetTypedName(t.toStdString());
    });
    connect(CBFilter, &QComboBox::activated, this, [this](int index) {
        if (FLogic) FLogic->SelectFilter(index);
    });
    connect(BNOpen, &QPushButton::clicked, this, &TGetFileOpenForm::BNOpenClick);
    connect(BNCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDirListControl& TGetFileOpenForm::DirList() { return *DirListBox; }

bool TGetFileOpenForm::ShowModal(TGetFileOpen& dialog) {
    FLogic = &dialog;
    {
        QSignalBlocker block(CBFilter);
        CBFilter->clear();
        for (const TFilterItem& f : dialog.Filters()) CBFilter->addItem(Q(f.Description));
        CBFilter->setCurrentIndex(dialog.FilterIndex());
    }
    Changed();
    EBFname->setFocus();
    EBFname->selectAll();
    const bool ok = exec() == QDialog::Accepted;
    // The dialog object is the caller's, so no pointer to it is kept past the call.
    FLogic = nullptr;
    return ok;
}

void TGetFileOpenForm::Changed() {
    if (!FLogic) return;
    setWindowTitle(Q(FLogic->Caption));
    LBContainer->setText(Q(FLogic->ContainerText));
    LBFileSize->setText(Q(FLogic->FileSizeText));
    // Setting even the same text moves the cursor to the end, which would disturb typing in the
    // middle of a name.
    if (EBFname->text() != Q(FLogic->EntryName)) EBFname->setText(Q(FLogic->EntryName));
    // Without the blocker, making an item current would call SelectEntry in the middle of this
    // update.
    QSignalBlocker block(DirListBox);
    // An empty name, or one the list does not show, gives null, and then no entry is current.
    QListWidgetItem* item = FLogic->SelectedName.empty() ? nullptr : DirListBox->ItemNamed(FLogic->SelectedName);
    DirListBox->setCurrentItem(item);
    if (item) DirListBox->scrollToItem(item);
}

void TGetFileOpenForm::BNOpenClick() {
    if (FLogic && FLogic->Accept()) accept();
}

} // namespace dw
