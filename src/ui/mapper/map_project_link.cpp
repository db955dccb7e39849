/*
 * Connects the project commands of the logic to the menu, the tool bar and the window caption.
 * Menu items and buttons call the same TMapWindow commands, and the project reports changes
 * through a callback that runs Sync. Sync then brings the caption, the enabled commands and the
 * recent items up to date. The form's menu and controller must exist before the link is made, and
 * the logic must outlive it.
 */
#include "map_project_link.h"

#include "app/dw_application.h"
#include "map_controller.h"
#include "map_form.h"
#include "mapper/map_project.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace dw {

namespace {

// The button goes in front of the given action; with a null action Qt appends it instead.
QToolButton* FileButton(QToolBar* bar, QAction* before, const char* name, const char* caption, const char* hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    bar->insertWidget(before, b);
    return b;
}

} // namespace

TMapProjectLink::TMapProjectLink(TMapForm& form) : QObject(&form), FForm(form) {
    TMapMenu& m = form.Menu;
    TMapWindow& l = form.Logic();

    ProjectSaveAs = new QAction("Save &As...", &form);
    ProjectSaveAs->setObjectName("ProjectSaveAs");
    // Right below Save.
    const QList<QAction*> items = m.ProjectMenu->actions();
    const qsizetype at = items.indexOf(m.ProjectSave);
    // Inserts before the item that follows Save. A null position, when nothing follows, makes Qt
    // append.
    m.ProjectMenu->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, ProjectSaveAs);
    ProjectSaveAs->setEnabled(false);

    QToolBar* bar = form.Controller().Controls().ToolbarMain;
    // Taken once, before anything is added: inserting each button before this same action leaves
    // them in the order New, Open, Save, ahead of the older buttons.
    QAction* first = bar->actions().isEmpty() ? nullptr : bar->actions().first();
    SpeedButtonNewProject = FileButton(bar, first, "SpeedButtonNewProject", "New", "New Project");
    SpeedButtonOpen = FileButton(bar, first, "SpeedButtonOpen", "Open", "Open Project");
    SpeedButtonSave = FileButton(bar, first, "SpeedButtonSave", "Map Save", "Save Project");
    SpeedButtonSave->setEnabled(false);
    bar->insertSeparator(first);

    OpenForm = new TGetFileOpenForm(&form);
    FOpen = std::make_unique<TGetFileOpen>(form.Context(), OpenForm);
    l.Project().SetOpenDialog(FOpen.get());
    l.Project().SetOnChanged([this] { Sync(); });

    // Wraps a TMapWindow command as a slot that ignores the checked flag of the signal. The logic
    // is looked up at each call through FForm.
    auto run = [this](void (TMapWindow::*command)()) { return [this, command] { (FForm.Logic().*command)(); }; };
    connect(m.ProjectNew, &QAction::triggered, this, run(&TMapWindow::NewProject));
    connect(SpeedButtonNewProject, &QToolButton::clicked, this, run(&TMapWindow::NewProject));
    connect(m.ProjectOpen, &QAction::triggered, this, run(&TMapWindow::OpenProject));
    connect(SpeedButtonOpen, &QToolButton::clicked, this, run(&TMapWindow::OpenProject));
    connect(m.ProjectSave, &QAction::triggered, this, run(&TMapWindow::SaveLevel));
    connect(SpeedButtonSave, &QToolButton::clicked, this, run(&TMapWindow::SaveLevel));
    connect(ProjectSaveAs, &QAction::triggered, this, run(&TMapWindow::SaveLevelAs));
    Sync();
}

// The project belongs to the form's logic and outlives this link, so it must let go of the
// callback, which captures this, and of the dialog that FOpen is about to destroy.
TMapProjectLink::~TMapProjectLink() {
    FForm.Logic().Project().SetOnChanged(nullptr);
    FForm.Logic().Project().SetOpenDialog(nullptr);
}

void TMapProjectLink::HandleCommandLine(const std::string& arg) {
    try {
        FForm.Logic().HandleCommandLine(arg);
    } catch (const std::exception& e) {
        FForm.ShowError(e);
    }
    // Runs after a failure too, so the window shows whatever state the attempt left.
    Sync();
}

void TMapProjectLink::Sync() {
    const TMapProject& l = FForm.Logic().Project();
    const bool loaded = FForm.Logic().Doc().Loaded();
    FForm.setWindowTitle(QString::fromStdString(l.Caption()));
    if (loaded && !FLevelCommandsOn) {
        // Once a level is loaded, its commands stay enabled for the rest of the run.
        FLevelCommandsOn = true;
        FForm.Menu.SetLevelCommandsEnabled(true);
        for (QWidget* w : FForm.Controller().Controls().LevelButtons()) w->setEnabled(true);
        SpeedButtonSave->setEnabled(true);
        ProjectSaveAs->setEnabled(true);
    }
    if (loaded) {
        // This must follow the block above, which enables the mission item along with the rest
        // even when the project has no use for it.
        FForm.Menu.MissionMenu->setEnabled(l.MissionEnabled());
        FForm.Menu.MissionMenu->setStatusTip(QString::fromStdString(l.MissionHint()));
    }
    RebuildRecent();
}

void TMapProjectLink::RebuildRecent() {
    std::vector<std::string>& list = FForm.Logic().Project().RecentProjects();
    // Sync runs often, so an unchanged list costs only this comparison. An empty list at the start
    // equals the empty FRecentShown and builds nothing.
    if (list == FRecentShown) return;
    FRecentShown = list;
    for (QAction* a : FRecentItems) {
        FForm.Menu.ProjectMenu->removeAction(a);
        // The rebuild may be running inside this very action's triggered signal, when opening a
        // recent project changes the list, so deletion waits for the event loop.
        a->deleteLater();
    }
    FRecentItems.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* a = new QAction(QString::fromStdString(RecentCaption(list[i])), &FForm);
        a->setStatusTip(QString::fromStdString(list[i]));
        a->setToolTip(a->statusTip());
        // The item remembers its position, not its path; a changed list replaces all items at the
        // next Sync, which keeps positions and entries matched.
        const int index = static_cast<int>(i);
        connect(a, &QAction::triggered, this, [this, index] { FForm.Logic().OpenRecent(index); });
        FForm.Menu.ProjectMenu->addAction(a);
        FRecentItems.push_back(a);
    }
}

} // namespace dw
