/*
 * Lets the user browse groups of resource names, preview one, and pick a name or a list of taunts.
 * Run carries a request through: Begin fills the controls from FLogic, exec waits, and Finish
 * takes the answer. User input goes to FLogic first, and the controls are then set from it with
 * signals blocked so that the change does not echo back. FWorker makes previews and thumbnails on
 * its own thread and they return as queued calls, where a serial or generation number sorts out
 * the stale ones.
 */
#include "resources/res_picker_form.h"

#include "app/help_viewer.h"
#include "resources/res_name_model.h"
#include "resources/wav_player.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace dw {

namespace {

constexpr int PreviewSide = 256;
constexpr int ThumbSide = 64;

// The pixels lie row after row without gaps, four bytes each. With a width of 64, row 2 starts at
// pixel 128 and 256 bytes are copied.
QImage ToQImage(const TArgbImage& img) {
    QImage q(img.Width, img.Height, QImage::Format_ARGB32);
    for (int y = 0; y < img.Height; ++y)
        std::memcpy(q.scanLine(y), img.Pixels.data() + static_cast<std::size_t>(y) * img.Width,
                    static_cast<std::size_t>(img.Width) * 4);
    return q;
}

// Pictures of the game are small: they are enlarged by whole pixels, never smoothed.
QPixmap Fitted(const QImage& img, int side) {
    if (img.isNull()) return {};
    if (img.width() <= side && img.height() <= side) {
        // The largest whole factor that fits both sides. For 100 x 40 in a side of 256 the factors
        // are 2 and 6, so 2 is used and the result is 200 x 80. The inner max keeps a zero size
        // from dividing.
        const int f = std::max(1, std::min(side / std::max(1, img.width()), side / std::max(1, img.height())));
        return QPixmap::fromImage(img.scaled(img.width() * f, img.height() * f));
    }
    // A picture too large in either direction is shrunk with its proportions kept: 512 x 256
    // becomes 256 x 128 for a side of 256.
    return QPixmap::fromImage(img.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation));
}

// Kinds whose names are mostly pictures open on the grid.
bool PicturesByDefault(TPickKind k) {
    return k == TPickKind::Texture || k == TPickKind::Palette || k == TPickKind::Sprite || k == TPickKind::Object ||
           k == TPickKind::SpriteItem;
}

} // namespace

TResPickerForm::TResPickerForm(const TAppContext& ctx, TResourceFiles& files, THelpViewer* help, QWidget* parent)
    : QDialog(parent), FCtx(ctx), FFiles(files), FHelp(help), FLogic(ctx, files) {
    setWindowTitle("Resource Picker");
    setObjectName("ResPicker");
    FModel = new TResNameModel(FLogic, this);
    FPlayer = new TWavPlayer(this);

    TVGroups = new QTreeWidget;
    TVGroups->setHeaderHidden(true);
    TVGroups->setObjectName("TVGroups");
    EBFilter = new QLineEdit;
    EBFilter->setPlaceholderText("Filter names");
    EBFilter->setClearButtonEnabled(true);
    EBFilter->setObjectName("EBFilter");
    CBUsed = new QCheckBox("&Used in this level");
    CBThumbnails = new QCheckBox("&Thumbnails");
    ResList = new QListView;
    ResList->setObjectName("ResList");
    ResList->setModel(FModel);
    ResList->setUniformItemSizes(true);
    ResList->setResizeMode(QListView::Adjust);
    ResList->setSelectionMode(QAbstractItemView::SingleSelection);
    ResList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BMPreview = new QLabel;
    BMPreview->setMinimumSize(PreviewSide, PreviewSide);
    BMPreview->setAlignment(Qt::AlignCenter);
    LBDetails = new QLabel;
    LBDetails->setWordWrap(true);
    Memo = new QPlainTextEdit;
    Memo->setReadOnly(true);
    Memo->setMinimumWidth(PreviewSide);
    EBResName = new QLineEdit;
    EBResName->setObjectName("EBResName");
    LBTauntList = new QListWidget;
    LBTauntList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BNToList = new QPushButton("<");
    BNFromList = new QPushButton(">");
    BNOK = new QPushButton("&OK");
    BNOK->setDefault(true);
    BNCancel = new QPushButton("&Cancel");
    SBHelp = new QPushButton("&Help");

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(EBFilter, 1);
    filterRow->addWidget(CBUsed);
    filterRow->addWidget(CBThumbnails);
    auto* middle = new QVBoxLayout;
    middle->addLayout(filterRow);
    middle->addWidget(ResList, 1);
    auto* preview = new QVBoxLayout;
    preview->addWidget(BMPreview);
    preview->addWidget(LBDetails);
    preview->addWidget(Memo, 1);
    preview->addStretch();
    auto* tauntButtons = new QVBoxLayout;
    tauntButtons->addStretch();
    tauntButtons->addWidget(BNToList);
    tauntButtons->addWidget(BNFromList);
    tauntButtons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(TVGroups, 2);
    body->addLayout(middle, 5);
    body->addLayout(tauntButtons);
    body->addWidget(LBTauntList, 2);
    body->addLayout(preview, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EBResName, 1);
    buttons->addStretch(); // holds the buttons at the right while the name box is hidden (taunts)
    buttons->addWidget(BNOK);
    buttons->addWidget(BNCancel);
    buttons->addWidget(SBHelp);
    auto* all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(buttons);
    resize(1100, 620);

    connect(TVGroups, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { TVGroupsChange(item); });
    // A press makes the name current (previewed at once, as arrow keys do); the click that ends
    // it previews again only a name that was current already, so a sound starts once.
    connect(ResList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        FJustChanged = index;
        ResListClick(index);
    });
    connect(ResList, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index != FJustChanged) ResListClick(index);
        // Cleared after each click, so that a second click on the same name previews it again, for
        // instance to hear a sound once more.
        FJustChanged = QModelIndex();
    });
    // With taunts a double click adds to the list and the window stays open; otherwise it confirms
    // the name, which the first press has already put in the box.
    connect(ResList, &QListView::doubleClicked, this, [this] {
        if (FLogic.TauntMode())
            BNToListClick();
        else
            accept();
    });
    connect(EBResName, &QLineEdit::textChanged, this, &TResPickerForm::EBResNameChange);
    connect(EBFilter, &QLineEdit::textChanged, this, &TResPickerForm::EBFilterChange);
    connect(CBUsed, &QCheckBox::toggled, this, [this](bool on) {
        FLogic.SetUsedOnly(on);
        ShowNames();
    });
    connect(CBThumbnails, &QCheckBox::toggled, this, [this](bool on) {
        // The user's choice is remembered for this kind, and Begin prefers it to the default the
        // next time the kind is asked for.
        FGridOn[FLogic.Kind()] = on;
        ShowNames();
    });
    connect(BNToList, &QPushButton::clicked, this, &TResPickerForm::BNToListClick);
    connect(BNFromList, &QPushButton::clicked, this, &TResPickerForm::BNFromListClick);
    connect(LBTauntList, &QListWidget::itemClicked, this, [this] { LBTauntListClick(); });
    connect(BNOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BNCancel, &QPushButton::clicked, this, &QDialog::reject);
    // F1 goes through the button, so both ways share the one handler below.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, SBHelp, &QPushButton::click);
    connect(SBHelp, &QPushButton::clicked, this, [this] {
        if (FHelp) FHelp->ShowTopic("Hlp_Resource_Picker");
    });
    EBFilter->installEventFilter(this);
    FModel->OnWantThumbnail = [this](const std::string& name) {
        // Without a worker the answer is false, so the model does not mark the name as asked for.
        // The repaint in showEvent then asks again.
        if (!FWorker) return false;
        FWorker->RequestThumbnail(name);
        return true;
    };
}

// The worker's callbacks use this object and FFiles, so it is stopped before the members are
// destroyed.
TResPickerForm::~TResPickerForm() { StopWorker(); }

// Enter or Down in the filter box goes to the first name left, as a click on it; Enter does not
// confirm a text the filter may have hidden.
bool TResPickerForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EBFilter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            if (FModel->rowCount() > 0) {
                ResList->setFocus();
                ResList->selectionModel()->setCurrentIndex(FModel->index(0), QItemSelectionModel::ClearAndSelect);
            }
            // The key is swallowed even when no name is left, so Enter in the filter box does not
            // reach the default OK button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// May be called at any time: a worker that exists is kept. The callbacks below run on the worker's
// thread, so they touch no widget directly and only post their results.
void TResPickerForm::StartWorker() {
    if (FWorker) return;
    // Results come back on the worker thread and are posted to this window's thread; a result
    // arriving after the window went is dropped with it.
    FWorker = std::make_unique<TPreviewWorker>(
        [this](const std::string& name) { return PreviewResource(FFiles, name); },
        [this](const std::string& name) -> std::optional<TArgbImage> {
            // Warnings met while making a thumbnail are dropped here; the preview of a name
            // carries its own to the log.
            std::vector<std::string> warnings;
            try {
                TArgbImage img = DecodePicture(FFiles, name, warnings);
                if (img.Width > 0) return Thumbnail(img, ThumbSide);
            } catch (const std::exception&) {} // the grid shows an empty frame; a click tells why
            // No image is an answer too: ShowThumbnail stores it as a null pixmap, so the name is
            // not decoded over and over.
            return std::nullopt;
        },
        [this](TPreviewResult r) {
            // The posted lambda holds a shared pointer, so copying the lambda does not copy the
            // picture or sound in the result.
            auto shared = std::make_shared<TPreviewResult>(std::move(r));
            QMetaObject::invokeMethod(
                this, [this, shared] { ShowPreview(*shared); }, Qt::QueuedConnection);
        },
        [this](TThumbnailResult t) {
            auto shared = std::make_shared<TThumbnailResult>(std::move(t));
            QMetaObject::invokeMethod(
                this, [this, shared] { ShowThumbnail(*shared); }, Qt::QueuedConnection);
        });
}

void TResPickerForm::StopWorker() {
    if (FWorker) FWorker->Stop();
    FWorker.reset();
    // Requests still queued went with the worker. Unless their marks were cleared, the model would
    // wait for those pictures forever.
    FModel->ForgetRequests();
}

// The worker has to exist before the repaint, since the model's requests are refused without one.
void TResPickerForm::showEvent(QShowEvent* e) {
    StartWorker();
    ResList->viewport()->update(); // what was laid out before the thread ran asks again
    QDialog::showEvent(e);
}

// The thread runs only while it is needed, and a sound does not play on after the window is gone.
void TResPickerForm::hideEvent(QHideEvent* e) {
    StopWorker();
    FPlayer->Stop();
    QDialog::hideEvent(e);
}

QPixmap TResPickerForm::PreviewPixmap() const { return BMPreview->pixmap(); }

void TResPickerForm::FillGroups() {
    // Setting the current item would otherwise run TVGroupsChange; Begin measures and shows the
    // names itself once the tree is filled.
    const QSignalBlocker block(TVGroups);
    TVGroups->clear();
    std::vector<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < FLogic.Groups().size(); ++i) {
        const TResGroup& g = FLogic.Groups()[i];
        // A negative Parent makes a top item. Any other value is the index of a group already
        // added, so parents must come before their children: group 1 with Parent 0 hangs under
        // items[0].
        auto* item = g.Parent < 0 ? new QTreeWidgetItem(TVGroups)
                                  : new QTreeWidgetItem(items[static_cast<std::size_t>(g.Parent)]);
        item->setText(0, QString::fromStdString(g.Caption).trimmed());
        // The item carries its group's index, which TVGroupsChange reads back, as the position in
        // the tree does not give it.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        items.push_back(item);
    }
    TVGroups->expandAll();
    if (FLogic.CurrentGroup() >= 0) TVGroups->setCurrentItem(items[static_cast<std::size_t>(FLogic.CurrentGroup())]);
}

// Prepares the window for a request without showing it. FLogic is set up first because the
// caption, text, taunts and groups below are read from it, and MeasureNames comes before
// ShowNames, which uses the width it finds.
void TResPickerForm::Begin(const TPickRequest& request, const std::vector<std::string>& usedNames) {
    // Thumbnails are cached by name alone, and another project may have a different picture under
    // the same name, so the cache is emptied when the project directory changes.
    if (FCacheProject != FCtx.Locations.ProjectDir) {
        FModel->Forget();
        FCacheProject = FCtx.Locations.ProjectDir;
    }
    FLogic.Begin(request);
    FLogic.SetUsedNames(usedNames);
    setWindowTitle(FLogic.Caption());
    {
        // These are the program's settings and not the user's. Without the blocks, setting
        // CBThumbnails would record the default in FGridOn as if it had been chosen, and each
        // change would rebuild the list too early.
        const QSignalBlocker b1(EBFilter), b2(CBUsed), b3(CBThumbnails), b4(EBResName);
        EBFilter->clear();
        CBUsed->setChecked(false);
        // With no used names the box would only empty the list, so it cannot be ticked.
        CBUsed->setEnabled(!usedNames.empty());
        auto grid = FGridOn.find(request.Kind);
        CBThumbnails->setChecked(grid != FGridOn.end() ? grid->second : PicturesByDefault(request.Kind));
        EBResName->setText(QString::fromStdString(FLogic.Text()));
    }
    SetTauntLayout(FLogic.TauntMode());
    ShowTaunts();
    FillGroups();
    MeasureNames();
    ShowNames();
    BMPreview->hide();
    LBDetails->hide();
    Memo->hide();
    EBResName->setFocus();
}

// FLogic turns the outcome into the answer, and the window returns to its layout for a single name
// whatever the request was.
std::string TResPickerForm::Finish(bool confirmed) {
    std::string answer = FLogic.Finish(confirmed);
    SetTauntLayout(false);
    return answer;
}

// Begin is followed by exactly one Finish, whether the dialog is confirmed, cancelled or left by
// an exception.
std::string TResPickerForm::Run(const TPickRequest& request, const std::vector<std::string>& usedNames) {
    Begin(request, usedNames);
    bool ok = false;
    try {
        ok = exec() == QDialog::Accepted;
    } catch (...) {
        Finish(false); // the layout and the remembered group are restored even so
        throw;
    }
    return Finish(ok);
}

// Taunts are collected in a list of their own, so the name box gives way to that list and its
// buttons, and several names can be selected and added at once.
void TResPickerForm::SetTauntLayout(bool taunts) {
    LBTauntList->setVisible(taunts);
    BNToList->setVisible(taunts);
    BNFromList->setVisible(taunts);
    EBResName->setVisible(!taunts);
    ResList->setSelectionMode(taunts ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Room for the group's widest name, so no name is cut; measured once a group, not at every key
// of the filter.
void TResPickerForm::MeasureNames() {
    // Eight wide letters are the least width, so a group of short names or one without a list
    // still gets usable columns. If the widest name takes 80 pixels, FNameWidth becomes 104.
    const QFontMetrics fm(ResList->font());
    int widest = fm.horizontalAdvance("MMMMMMMM");
    const int g = FLogic.CurrentGroup();
    if (g >= 0)
        if (const TNameList& items = FLogic.Groups()[static_cast<std::size_t>(g)].Items)
            for (const std::string& n : *items)
                widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(n)));
    FNameWidth = widest + 24; // the view keeps a margin on each side of a name
}

// Lays the list out anew after a change of group, filter, used names or view. Thumbnails queued
// for the previous list are dropped and their marks cleared together, so that names still shown
// can be asked for again.
void TResPickerForm::ShowNames() {
    if (FWorker) FWorker->DropThumbnails();
    FModel->ForgetRequests();
    const bool grid = CBThumbnails->isChecked();
    const int lineHeight = QFontMetrics(ResList->font()).height();
    if (grid) {
        ResList->setViewMode(QListView::IconMode);
        ResList->setIconSize(QSize(ThumbSide, ThumbSide));
        // The cell is at least 80 wide to hold the picture and at most 200, so one long name does
        // not spread the grid: a width of 70 gives 80, and 260 gives 200. With a line height of 16
        // the cell is 92 high.
        ResList->setGridSize(QSize(std::clamp(FNameWidth, ThumbSide + 16, 200), ThumbSide + lineHeight + 12));
        ResList->setFlow(QListView::LeftToRight);
        ResList->setWrapping(true);
        // In icon mode the user could drag the items about; Static keeps them in the grid.
        ResList->setMovement(QListView::Static);
    } else {
        // Names run down in columns, as a list box of several columns does.
        ResList->setViewMode(QListView::ListMode);
        ResList->setIconSize(QSize());
        ResList->setGridSize(QSize(FNameWidth, lineHeight + 4));
        ResList->setFlow(QListView::TopToBottom);
        ResList->setWrapping(true);
    }
    FModel->SetThumbnails(grid);
    // Has to come last: SetThumbnails resets the model, and a reset loses the current row and the
    // selection.
    SelectTextInList();
}

void TResPickerForm::SelectTextInList() {
    // The selection only follows the text here. If the signal got through, ResListClick would run,
    // start a preview and write the name over what the user is typing.
    const QSignalBlocker block(ResList->selectionModel());
    ResList->clearSelection();
    // A negative value means that no shown name is selected, and the list is then left without a
    // selection.
    if (FLogic.Selected() >= 0) {
        const QModelIndex at = FModel->index(FLogic.Selected());
        ResList->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        ResList->scrollTo(at);
    }
}

void TResPickerForm::TVGroupsChange(QTreeWidgetItem* item) {
    // The tree reports no item when it has no current one; the group then stays as it was.
    if (!item) return;
    FLogic.SelectGroup(item->data(0, Qt::UserRole).toInt());
    MeasureNames();
    ShowNames();
}

// FLogic decides what a click means and returns the name to preview. The box is filled from the
// logic's text with signals blocked, so the text is not sent back through SetText; with taunts the
// box is hidden and left alone.
void TResPickerForm::ResListClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    const std::string name = FLogic.Click(index.row());
    if (!FLogic.TauntMode()) {
        const QSignalBlocker block(EBResName);
        EBResName->setText(QString::fromStdString(FLogic.Text()));
    }
    Preview(name);
}

// Typing moves the selection to the name the logic finds for the text, but previews nothing.
void TResPickerForm::EBResNameChange(const QString& text) {
    FLogic.SetText(text.toStdString());
    SelectTextInList();
}

void TResPickerForm::EBFilterChange(const QString& text) {
    FLogic.SetFilter(text.toStdString());
    ShowNames();
}

void TResPickerForm::Preview(const std::string& name) {
    if (name.empty()) return;
    // The worker is absent while the window is hidden, and Begin can be used without showing it,
    // so it is started here if need be.
    StartWorker();
    FWorker->Preview(name);
}

// Runs on the window's thread from the queued call. That call may arrive after StopWorker, so
// FWorker can be null by now.
void TResPickerForm::ShowPreview(const TPreviewResult& r) {
    if (!FWorker || !FWorker->IsLatest(r.Serial)) return; // the user has moved on
    for (const std::string& w : r.Warnings) FCtx.Log.AddMessageLine(w);
    // Everything is hidden first, so each case shows just the parts it fills, and Hide has nothing
    // more to do.
    BMPreview->hide();
    LBDetails->hide();
    Memo->hide();
    switch (r.Kind) {
    case TPreviewKind::Picture:
        BMPreview->setPixmap(Fitted(ToQImage(r.Image), PreviewSide));
        LBDetails->setText(QString::fromStdString(r.Details));
        BMPreview->show();
        LBDetails->show();
        break;
    case TPreviewKind::Text:
        Memo->setPlainText(QString::fromLatin1(r.Text.data(), static_cast<qsizetype>(r.Text.size())));
        Memo->show();
        break;
    case TPreviewKind::Sound:
        // Play returns an empty text when the sound has started and otherwise the reason, which is
        // shown with the name.
        if (const QString why = FPlayer->Play(r.Sound); !why.isEmpty()) {
            LBDetails->setText(QString::fromStdString(r.Name) + ": " + why);
            LBDetails->show();
        }
        break;
    case TPreviewKind::Error:
        // Told beside the list rather than in a box, so browsing goes on; the log keeps it.
        LBDetails->setText(QString::fromStdString(r.Details));
        LBDetails->show();
        FCtx.Log.LogMessage(MsgWarning, r.Details);
        break;
    case TPreviewKind::Hide: break;
    }
}

void TResPickerForm::ShowThumbnail(const TThumbnailResult& t) {
    // A thumbnail of another generation answers a request that no longer counts, so it is not
    // added to the model.
    if (!FWorker || t.Generation != FWorker->Generation()) return;
    FModel->AddThumbnail(t.Name, t.Image ? Fitted(ToQImage(*t.Image), ThumbSide) : QPixmap());
}

void TResPickerForm::ShowTaunts() {
    LBTauntList->clear();
    for (const std::string& t : FLogic.Taunts()) LBTauntList->addItem(QString::fromStdString(t));
}

void TResPickerForm::BNToListClick() {
    std::vector<int> rows;
    for (const QModelIndex& i : ResList->selectionModel()->selectedIndexes()) rows.push_back(i.row());
    // The selection may list its rows in the order they were picked. Sorting adds the names in
    // list order: rows picked as 5, 2 go in as 2, 5.
    std::sort(rows.begin(), rows.end());
    FLogic.AddTaunts(rows);
    ShowTaunts();
}

void TResPickerForm::BNFromListClick() {
    std::vector<int> rows;
    // The row numbers are gathered before anything changes, because ShowTaunts clears the list and
    // deletes the items they were read from.
    for (QListWidgetItem* item : LBTauntList->selectedItems()) rows.push_back(LBTauntList->row(item));
    FLogic.RemoveTaunts(rows);
    ShowTaunts();
}

// A click on a collected taunt previews it by name, through the same worker as the names in the
// main list.
void TResPickerForm::LBTauntListClick() {
    if (QListWidgetItem* item = LBTauntList->currentItem()) Preview(item->text().toStdString());
}

} // namespace dw
