/*
 * Gives the container manager its window: menus, views, status text and drag and drop around a
 * TConMan object that does the work. Menu commands pass through Run to the logic, which reaches
 * back through this window for the list, the selection and Changed. The window owns the logic and
 * hands itself to it, so construction order matters: views first, then logic, then menus, then the
 * first Changed. Files dropped here go to AddFiles, and dragging entries out is bracketed by
 * BeginDrag and EndDrag.
 */
#include "con_man_window.h"

#include "app/dw_application.h"
#include "app/help_viewer.h"
#include "app/qt_records.h"
#include "app/window_front.h"
#include "entry_views.h"
#include "file_list_mime.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace dw {

namespace {

// Items are found by their names, as the Part names them.
QAction* Item(QMenu* menu, const char* name, const char* caption, const QKeySequence& key = {}) {
    QAction* a = menu->addAction(caption, key);
    // The object name lets code find the item with findChild whatever its caption is.
    a->setObjectName(name);
    return a;
}

// Items the menu has and never shows.
void Hidden(QMenu* menu, const char* name, const char* caption) { Item(menu, name, caption)->setVisible(false); }

} // namespace

TConManWindow::TConManWindow(const TAppContext& ctx, TTransferFolder& folder, THelpViewer& help, QWidget* parent)
    : QMainWindow(parent), FCtx(ctx), FHelp(help), FViews(new TEntryViews(this)), FStatus(new QLabel(this)) {
    setObjectName("ConMan");
    resize(520, 420);
    setCentralWidget(FViews);
    FStatus->setObjectName("StatusPanel");
    FStatus->setMinimumWidth(150);
    statusBar()->addWidget(FStatus);
    setAcceptDrops(true);
    // The logic receives this window as its view, so the entry views and the status label are
    // created before it.
    FLogic = std::make_unique<TConMan>(ctx, folder, *this);
    // Needs FLogic, since the commands connected inside keep a reference to the object it points
    // to.
    BuildMenu();
    FViews->OnDrag = [this] { DragOut(); };
    // Clicking a column heading sorts the same way as the Arrange menu. Columns other than the
    // first two do nothing; sorting by type is offered in the menu only.
    connect(FViews->Details()->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == 0) FLogic->SortBy(TConSort::Name);
        if (column == 1) FLogic->SortBy(TConSort::Size);
    });
    // Sets the first title, status and enabled state. It reads FLogic and the File actions, so it
    // cannot come earlier.
    Changed();
}

TConManWindow::~TConManWindow() = default;

void TConManWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    QMenu* fresh = file->addMenu("&New Container");
    fresh->setObjectName("FileNew");
    FileNewLAB = Item(fresh, "FileNewLAB", "LA&B", QKeySequence(Qt::CTRL | Qt::Key_N));
    FileNewGOB = Item(fresh, "FileNewGOB", "&GOB");
    FileNewLFD = Item(fresh, "FileNewLFD", "LF&D");
    FileOpen = Item(file, "FileOpen", "&Open container...", QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addSeparator();
    FileAdd = Item(file, "FileAdd", "&Add Files...", QKeySequence(Qt::Key_Insert));
    FileExtract = Item(file, "FileExtract", "&Extract files...", QKeySequence(Qt::CTRL | Qt::Key_E));
    FileDelete = Item(file, "FileDelete", "&Delete Files", QKeySequence(Qt::Key_Delete));
    file->addSeparator();
    FileClose = Item(file, "FileClose", "&Close");

    QMenu* edit = menuBar()->addMenu("&Edit");
    EditCopy = Item(edit, "EditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    EditPaste = Item(edit, "EditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    EditSelectAll = Item(edit, "EditSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A));
    EditInvert = Item(edit, "EditInvert", "&Invert Selection");

    QMenu* view = menuBar()->addMenu("&View");
    Hidden(view, "ViewToolbar", "&Toolbar");
    Hidden(view, "ViewStatusBar", "Status &Bar");
    // An action group is exclusive by default: choosing one style unchecks the others.
    auto* styles = new QActionGroup(this);
    auto style = [&](const char* name, const char* caption, TEntryViewStyle s) {
        QAction* a = Item(view, name, caption);
        a->setCheckable(true);
        styles->addAction(a);
        // The style concerns the views alone, so it goes straight to them and not through the
        // logic. The lambda copies s because it outlives this function.
        connect(a, &QAction::triggered, this, [this, s] { FViews->SetStyle(s); });
        return a;
    };
    ViewLargeIcons = style("ViewLargeIcons", "Lar&ge Icons", TEntryViewStyle::LargeIcons);
    ViewSmallIcons = style("ViewSmallIcons", "S&mall Icons", TEntryViewStyle::SmallIcons);
    ViewList = style("ViewList", "&List", TEntryViewStyle::List);
    ViewDetails = style("ViewDetails", "&Details", TEntryViewStyle::Details);
    // setChecked() does not emit triggered, so this marks the item without calling SetStyle.
    ViewDetails->setChecked(true);
    view->addSeparator();
    QMenu* arrange = view->addMenu("Arrage &Icons");
    arrange->setObjectName("ViewArrange");
    ArrangeName = Item(arrange, "ArrangeName", "By &Name");
    ArrangeType = Item(arrange, "ArrangeType", "By &Type");
    ArrangeSize = Item(arrange, "ArrangeSize", "By Si&ze");
    Hidden(view, "ViewLineUp", "Line &up Icons");
    view->addSeparator();
    ViewRefresh = Item(view, "ViewRefresh", "&Refresh", QKeySequence(Qt::Key_F5));
    Hidden(view, "ViewOptions", "&Options...");

    QMenu* help = menuBar()->addMenu("&Help");
    HelpTopic = Item(help, "HelpTopic", "Container manager &Help", QKeySequence(Qt::Key_F1));
    HelpAbout = Item(help, "HelpAbout", "&About Container manager");

    // The lambdas below keep this reference for the life of their actions, so FLogic must not be
    // replaced by another object after the menu is built.
    TConMan& l = *FLogic;
    // Connects an action to a command wrapped in Run, so that a command that throws ends in a
    // message. The command is moved into the connection, which keeps it alive.
    auto on = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f = std::move(f)] { Run(f); });
    };
    on(FileNewLAB, [&l] { l.NewContainer(TContainerKind::LAB); });
    on(FileNewGOB, [&l] { l.NewContainer(TContainerKind::GOB); });
    on(FileNewLFD, [&l] { l.NewContainer(TContainerKind::LFD); });
    on(FileOpen, [&l] { l.OpenContainerDialog(); });
    on(FileAdd, [&l] { l.AddFilesDialog(); });
    on(FileExtract, [&l] { l.ExtractFiles(); });
    on(FileDelete, [&l] { l.DeleteFiles(); });
    on(FileClose, [this] { close(); });
    on(EditCopy, [&l] { l.Copy(); });
    on(EditPaste, [&l] { l.Paste(); });
    on(EditSelectAll, [&l] { l.SelectAll(); });
    on(EditInvert, [&l] { l.InvertSelection(); });
    on(ArrangeName, [&l] { l.SortBy(TConSort::Name); });
    on(ArrangeType, [&l] { l.SortBy(TConSort::Type); });
    on(ArrangeSize, [&l] { l.SortBy(TConSort::Size); });
    on(ViewRefresh, [&l] { l.Refresh(); });
    on(HelpTopic, [this] { FHelp.ShowTopic(ContainerManagerTopic); });
    on(HelpAbout, [this] { ShowAboutContMan(this); });
}

// Exceptions must not travel through Qt's event loop, so commands stop here and the user is told
// through the prompts. Only types derived from std::exception are caught. The command has finished
// or failed when this returns, which is why callers may pass lambdas that capture locals by
// reference.
void TConManWindow::Run(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        ShowException(FCtx.Prompts, e);
    }
}

void TConManWindow::ShowOn(const std::string& path) {
    // A container that cannot be shown is reported inside Run, and the window still comes to the
    // front afterwards.
    Run([&] { FLogic->ShowContainer(path); });
    Present();
}

void TConManWindow::Present() { BringToFront(this); }

TDirListControl& TConManWindow::DirList() { return *FViews; }

std::vector<int> TConManWindow::SelectedRows() const { return FViews->SelectedRows(); }

void TConManWindow::SelectRows(const std::vector<int>& rows) { FViews->SelectRows(rows); }

// Brings everything that depends on the logic's state up to date in one place: title, status text
// and the two actions that need a container. The other actions stay enabled whether a container is
// shown or not.
void TConManWindow::Changed() {
    setWindowTitle(QString::fromStdString(FLogic->Caption()));
    FStatus->setText(QString::fromStdString(FLogic->StatusText()));
    const bool shown = FLogic->ContainerShown();
    FileAdd->setEnabled(shown);
    FileDelete->setEnabled(shown);
}

void TConManWindow::DragOut() {
    std::vector<std::string> files;
    // When BeginDrag throws, Run shows the error and files stays empty, so no drag is started.
    Run([&] { files = FLogic->BeginDrag(); });
    if (files.empty()) return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, and Qt deletes the drag object itself once it is
    // done.
    drag->setMimeData(FileListMimeData(files));
    // Only a copy: the entries stay in the container.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // exec() returns only when the drag has been dropped or cancelled. Until then Dragging() is
    // what makes the handlers below refuse the window's own files.
    FLogic->EndDrag();
}

void TConManWindow::dragEnterEvent(QDragEnterEvent* e) {
    // Accepts a drag only with a container to add to and local files in it, and not when it
    // started in this window. An event that is not accepted here brings no move or drop events
    // after it.
    if (FLogic->ContainerShown() && !FLogic->Dragging() && !LocalFilesOf(*e->mimeData()).empty()) {
        // Set to copy even if the source proposes a move, so the source does not take the drop as
        // leave to delete its files.
        e->setDropAction(Qt::CopyAction);
        e->accept();
    }
}

void TConManWindow::dragMoveEvent(QDragMoveEvent* e) {
    if (FLogic->Dragging()) return;
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void TConManWindow::dropEvent(QDropEvent* e) {
    // The paths are copied out now because the mime data belongs to the drag and is not to be used
    // after this handler returns. The timer has this window as its context, so the call is dropped
    // if the window is destroyed first.
    std::vector<std::string> files = LocalFilesOf(*e->mimeData());
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // The drop ends first, so the file manager that dragged is not held while the container is rebuilt.
    QTimer::singleShot(0, this, [this, files = std::move(files)] { Run([&] { FLogic->AddFiles(files); }); });
}

void TConManWindow::hideEvent(QHideEvent* e) {
    // Minimising is no release: what was copied must still paste.
    if (!e->spontaneous()) FLogic->Hidden();
    QMainWindow::hideEvent(e);
}

// The box lives on the stack and exec() blocks until it is closed, so its labels, buttons and
// layout are destroyed with it on return.
void ShowAboutContMan(QWidget* parent) {
    QDialog box(parent);
    box.setObjectName("AboutContMan");
    box.setWindowTitle("About Container Manager");
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel("Use to program to view/edit WAD, LFD, GOB and LAB container files ", &box));
    layout->addWidget(new QLabel("", &box));
    auto* buttons = new QDialogButtonBox(&box);
    // Added by text and role instead of as a standard button; the accept role is what makes the
    // button box emit accepted.
    buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CenterOnScreen(&box);
    box.exec();
}

} // namespace dw
