/*
 * Lays the options out on three tab pages and moves their values between the widgets and
 * FLogic.Controls. Execute fills the widgets and runs the dialog; OK takes texts, check boxes and
 * radio choices back and closes the form only if FLogic accepts them. The script font and the
 * confirmations go another way: each change is handed to FLogic at once, and the widgets are then
 * refreshed from it.
 */
#include "options_form.h"

#include "help_viewer.h"
#include "qt_records.h"

#include "base/paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dw {

namespace {

// Pairs the box, which goes into a layout, with the group that reads and sets the choice. The box
// owns the group, so both go together.
struct TRadioGroup {
    QGroupBox* Box;
    QButtonGroup* Group; // button ids are the item numbers
};

// Ids count from 0 in the order of items, so a choice is stored as its place in the list: of the
// three ways to fix errors, 0 asks, 1 never fixes and 2 always fixes. Reordering the texts changes
// what a stored number means.
TRadioGroup RadioGroup(const QString& title, const QStringList& items, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return {box, group};
}

// An id without a button, such as 3 in a group of three, leaves the group as it was.
void Check(QButtonGroup* group, int id) {
    if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

} // namespace

TOptionsForm::TOptionsForm(TSettings& settings, TSettingsStore& store, TPrompts& prompts, THelpViewer& help,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FLogic(settings, store, prompts) {
    setObjectName("Options");
    setWindowTitle("Options");
    FLogic.SetView(this);

    FPages = new QTabWidget(this);
    FPages->addTab(MakeOutlawsPage(), "Outlaws");
    FPages->addTab(MakeMiscPage(), "Misc");
    FPages->addTab(MakeConfirmationsPage(), "Confirmations");

    FOK = new QPushButton("&OK", this);
    FOK->setDefault(true);
    FCancel = new QPushButton("&Cancel", this);
    auto* helpButton = new QPushButton("&Help", this);
    connect(FOK, &QPushButton::clicked, this, &TOptionsForm::OKClick);
    // Cancel goes round TakeControls, so typed text does not reach FLogic.Controls, and the next
    // Execute writes over it.
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The viewer is captured by reference and not kept in a field, so it must live as long as this
    // form.
    connect(helpButton, &QPushButton::clicked, this, [&help] { help.ShowTopic("Hlp_Options"); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 presses the button, so the key and the mouse take the same path.
    connect(f1, &QShortcut::activated, helpButton, &QPushButton::click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOK);
    buttons->addWidget(FCancel);
    buttons->addWidget(helpButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TOptionsForm::MakeOutlawsPage() {
    // Made without a parent; addTab in the constructor hands the page to the tab widget, which
    // then owns it.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Takes the field as a reference to the pointer, so that one helper can set both FDirList and
    // FCD.
    auto chooser = [&](const QString& title, QLineEdit*& edit, const QString& caption) {
        auto* box = new QGroupBox(title, page);
        auto* row = new QHBoxLayout(box);
        edit = new QLineEdit(box);
        edit->setMinimumWidth(300);
        auto* browse = new QPushButton("Browse...", box);
        row->addWidget(edit);
        row->addWidget(browse);
        // The click comes long after this helper has returned, so the handler keeps its own copy
        // of the pointer.
        QLineEdit* e = edit;
        connect(browse, &QPushButton::clicked, this, [this, e, caption] { Browse(e, caption); });
        layout->addWidget(box);
    };
    chooser("&Outlaws Directory", FDirList, "Outlaws Directory");
    chooser("&Outlaws CD", FCD, "Outlaws CD");
    FCD->setPlaceholderText("the CD's directory (it holds the Outlaws folder)");
    layout->addStretch();
    return page;
}

QWidget* TOptionsForm::MakeMiscPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    TRadioGroup fix =
        RadioGroup("&Fix correctable Consistency Errors", {"Ask each &time", "&Never fix", "&Always fix"}, page);
    FFixErrors = fix.Group;
    layout->addWidget(fix.Box);
    TRadioGroup lev = RadioGroup(
        "&When importing DF levels",
        {"&Set all textures to DEFAULT.PCX", "&Keep original texture names", "&Change extension from .BM to .PCX"},
        page);
    FLevTextures = lev.Group;
    layout->addWidget(lev.Box);

    auto* script = new QGroupBox("&Script Editor", page);
    auto* srow = new QHBoxLayout(script);
    auto* fontLabel = new QLabel("&Font:", script);
    FFontButton = new QPushButton(script);
    // The & in a label's text works only through a buddy: Alt with that letter moves the focus to
    // the button.
    fontLabel->setBuddy(FFontButton);
    FScrOnTop = new QCheckBox("Stay On Top", script);
    srow->addWidget(fontLabel);
    srow->addWidget(FFontButton, 1);
    srow->addWidget(FScrOnTop);
    connect(FFontButton, &QPushButton::clicked, this, &TOptionsForm::FontClick);
    layout->addWidget(script);

    auto* test = new QGroupBox("Test level", page);
    auto* tcol = new QVBoxLayout(test);
    FLogTest = new QCheckBox("Log test session to testlog.txt", test);
    tcol->addWidget(FLogTest);
    auto* lrow = new QHBoxLayout;
    auto* launcherLabel = new QLabel("Game &launcher:", test);
    FLauncher = new QLineEdit(test);
    FLauncher->setObjectName("GameLauncher");
    FLauncher->setPlaceholderText("empty: start olwin.exe directly");
    FLauncher->setToolTip("The program the game is started through, with its arguments (for example wine); "
                          "words with blanks go in double quotes");
    launcherLabel->setBuddy(FLauncher);
    lrow->addWidget(launcherLabel);
    lrow->addWidget(FLauncher, 1);
    tcol->addLayout(lrow);
    layout->addWidget(test);

    auto* projects = new QGroupBox("New projects", page);
    auto* prow = new QHBoxLayout(projects);
    auto* projectsLabel = new QLabel("Fol&der:", projects);
    FProjectsDir = new QLineEdit(projects);
    FProjectsDir->setObjectName("ProjectsDir");
    FProjectsDir->setPlaceholderText("empty: the Dustwork folder in your documents");
    FProjectsDir->setToolTip("Where a new level, or one opened from a container, is proposed in a folder of its own");
    projectsLabel->setBuddy(FProjectsDir);
    prow->addWidget(projectsLabel);
    prow->addWidget(FProjectsDir, 1);
    layout->addWidget(projects);
    return page;
}

// Every cell gets its item here, once; FillGrid only changes the texts and relies on no item being
// null. Row 0 serves as the heading, made of ordinary cells, as the table's own headers are
// hidden.
QWidget* TOptionsForm::MakeConfirmationsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    FGrid = new QTableWidget(TOptions::GridRows, TOptions::GridCols, page);
    FGrid->horizontalHeader()->hide();
    FGrid->verticalHeader()->hide();
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The row height follows the font: a font 16 pixels high gives rows of 22. The table's fixed
    // height below is worked out from this size, so it has to be set first.
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 6);
    for (int r = 0; r < TOptions::GridRows; ++r)
        for (int c = 0; c < TOptions::GridCols; ++c) {
            auto* item = new QTableWidgetItem;
            if (r == 0) {
                // Without the selectable flag, a click on the heading does not select it.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            FGrid->setItem(r, c, item);
        }
    // Tall enough for the eleven rows, so the pages keep the size of their contents.
    FGrid->setFixedHeight(TOptions::GridRows * FGrid->verticalHeader()->defaultSectionSize() + 2 * FGrid->frameWidth());
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setCurrentItem(nullptr);
    // The column is ignored, so a double click on any cell of a row switches that row's
    // confirmation.
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { GridDoubleClick(row); });
    layout->addWidget(FGrid);
    layout->addStretch();
    return page;
}

void TOptionsForm::FillControls() {
    const TOptionsControls& c = FLogic.Controls;
    FDirList->setText(QString::fromStdString(c.OutlawsDir));
    FCD->setText(QString::fromStdString(c.CDDrive));
    Check(FFixErrors, c.FixErrors);
    Check(FLevTextures, c.LevTextures);
    FScrOnTop->setChecked(c.ScrEditOnTop);
    FLogTest->setChecked(c.LogTest);
    FLauncher->setText(QString::fromStdString(c.GameLauncher));
    FProjectsDir->setText(QString::fromStdString(c.ProjectsDir));
    ShowFontCaption();
    FillGrid();
}

// The reverse of FillControls, except for the font and the grid, whose changes FLogic has already
// been given. A new control needs a line in both methods, or its value is lost one way.
void TOptionsForm::TakeControls() {
    TOptionsControls& c = FLogic.Controls;
    c.OutlawsDir = FDirList->text().trimmed().toStdString();
    c.CDDrive = FCD->text().trimmed().toStdString();
    // checkedId gives -1 when no button is checked; that becomes 0, the first choice.
    c.FixErrors = std::max(0, FFixErrors->checkedId());
    c.LevTextures = std::max(0, FLevTextures->checkedId());
    c.ScrEditOnTop = FScrOnTop->isChecked();
    c.LogTest = FLogTest->isChecked();
    c.GameLauncher = FLauncher->text().trimmed().toStdString();
    c.ProjectsDir = FProjectsDir->text().trimmed().toStdString();
}

// GridCell takes the column first, while the table's item takes the row first.
void TOptionsForm::FillGrid() {
    for (int r = 0; r < TOptions::GridRows; ++r)
        for (int c = 0; c < TOptions::GridCols; ++c)
            FGrid->item(r, c)->setText(QString::fromStdString(FLogic.GridCell(c, r)));
}

// Can be called again on the same form, as each call fills the controls anew before the dialog
// shows.
bool TOptionsForm::Execute(TOptionsPage page) {
    FillControls();
    const int tab = static_cast<int>(page);
    // The page's number is used as the tab index, so TOptionsPage has to follow the order of the
    // addTab calls. A number outside the tabs leaves the current one in front.
    if (tab >= 0 && tab < FPages->count()) FPages->setCurrentIndex(tab);
    // Asks for the tab really shown, which need not be the one passed in.
    if (FPages->currentIndex() == static_cast<int>(TOptionsPage::Outlaws)) FDirList->setFocus();
    CenterOnScreen(this);
    return exec() == QDialog::Accepted;
}

// When Accept returns false the dialog stays open, so the user can go on editing. The controls
// must be taken first, as Accept is given no values of its own.
void TOptionsForm::OKClick() {
    TakeControls();
    if (FLogic.Accept()) accept();
}

void TOptionsForm::GridDoubleClick(int row) {
    // Row 0 is the heading, so the first confirmation is row 1, and FLogic gets the grid's row
    // number unchanged.
    if (row < 1) return;
    FLogic.ToggleConfirmation(row);
    FillGrid();
}

// An empty name stands for the system's fixed-width font, and the button then shows that font's
// family instead of a blank.
void TOptionsForm::ShowFontCaption() {
    const std::string& name = FLogic.SettingsRef().ScriptFont.Name;
    FFontButton->setText(name.empty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                                      : QString::fromStdString(name));
}

void TOptionsForm::FontClick() {
    // The same fallback as in ShowFontCaption: the dialog starts from the system's fixed-width
    // font, with the stored record applied to it.
    QFont current = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ApplyFont(current, FLogic.SettingsRef().ScriptFont);
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, current, this, "Font");
    // The font dialog returns a font even when cancelled, so only ok tells whether to store it.
    if (!ok) return;
    FLogic.SetScriptFont(FontRecOf(chosen));
    ShowFontCaption();
}

void TOptionsForm::Browse(QLineEdit* edit, const QString& caption) {
    QString d = QFileDialog::getExistingDirectory(this, caption, edit->text());
    // A cancelled dialog gives an empty string, and the old text stays. A chosen folder goes
    // through WithTrailingSlash, while a typed one is only trimmed in TakeControls.
    if (!d.isEmpty()) edit->setText(QString::fromStdString(WithTrailingSlash(d.toStdString())));
}

} // namespace dw
