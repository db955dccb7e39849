/*
 * Lists the faults that FPanel finds in the level of the map window, and lets the user go to one
 * or have it fixed. RunChecks checks at once. Later edits come in through LevelMaybeChanged, which
 * starts FPause; StartRecheck then has the panel check the level under a stamp, and FPoll calls
 * PollRecheck until the result can be taken over and the list redrawn. Equal stamps are taken to
 * mean that the listed result still fits the level. Work that may throw or ask the user goes
 * through Guarded, and PollRecheck holds off meanwhile.
 */
#include "checker_dock.h"

#include "base/app_context.h"
#include "mapper/map_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string>

namespace dw {

TCheckerDock::TCheckerDock(TMapWindow& w, const TAppContext& ctx, Hooks hooks, QWidget* parent)
    : QDockWidget("Consistency Checker", parent), W(w), FCtx(ctx), FHooks(std::move(hooks)),
      FPanel(ctx.Prompts, ctx.Settings) {
    setObjectName("Consistency");
    auto* body = new QWidget(this);
    FList = new QListWidget(body);
    FList->setObjectName("Errors");
    FList->setUniformItemSizes(true);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    FStatus = new QLabel(body);
    FStatus->setObjectName("CheckerStatus");

    auto button = [body](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, body);
        b->setObjectName(name);
        return b;
    };
    BNGoto = button("BNGoto", "&Go to");
    BNGoto->setDefault(true);
    BNFix = button("BNFix", "F&ix");
    BNFix->setToolTip("Repair the fault of the selected line");
    BNCheck = button("BNCheck", "&Recheck");
    BNOptions = button("BNOptions", "&Options...");
    auto* help = button("SBHelp", "?");
    help->setToolTip("Help");
    BNClose = button("BNClose", "&Close");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BNGoto, BNFix, BNCheck, BNOptions}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(BNClose);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FList, 1);
    layout->addWidget(FStatus);
    layout->addLayout(buttons);
    setWidget(body);

    // FPause fires once, PauseMs after its latest start, so repeated starts push it back; FPoll
    // repeats until PollRecheck stops it.
    FPause = new QTimer(this);
    FPause->setSingleShot(true);
    FPause->setInterval(PauseMs);
    FPoll = new QTimer(this);
    FPoll->setInterval(20);
    connect(FPause, &QTimer::timeout, this, [this] { StartRecheck(); });
    connect(FPoll, &QTimer::timeout, this, [this] { PollRecheck(); });

    connect(FList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    // A click selects and shows the item; a double click is "&Go to" as well.
    connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { GoToLine(FList->row(i)); });
    connect(FList, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { GoToLine(FList->row(i)); });
    connect(FList, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int line = FList->row(FList->itemAt(at));
        // Below the last line there is no item, and the row is -1.
        if (line < 0) return;
        QMenu menu(this);
        QAction* go = menu.addAction("&Go to");
        go->setEnabled(FPanel.CanGoTo(line));
        QAction* fix = menu.addAction("F&ix");
        fix->setEnabled(FPanel.CanFix(line));
        QAction* chosen = menu.exec(FList->viewport()->mapToGlobal(at));
        if (chosen == go) GoToLine(line);
        if (chosen == fix) FixLine(line);
    });
    connect(BNGoto, &QPushButton::clicked, this, [this] { GoToLine(FList->currentRow()); });
    connect(BNFix, &QPushButton::clicked, this, [this] { FixLine(FList->currentRow()); });
    connect(BNCheck, &QPushButton::clicked, this, [this] { RunChecks(); });
    connect(BNOptions, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // The setting is read at the next run.
            FCtx.Options.ShowOptions(TOptionsPage::Misc);
        });
    });
    connect(help, &QPushButton::clicked, this, [this] {
        if (FHooks.Help) FHooks.Help("Hlp_Consistency_Checker");
    });
    // Only hides the dock: the lines stay, and LevelMaybeChanged ignores edits while it is hidden.
    connect(BNClose, &QPushButton::clicked, this, &QWidget::hide);
    UpdateButtons();
}

// FAsking is a count and not a flag, because a dialog opened by f keeps handling events, which can
// enter Guarded again; it is back at zero only when the outermost call is done. A std::exception
// ends here, so the count is lowered after such a failure too and the caller carries on.
void TCheckerDock::Guarded(const std::function<void()>& f) {
    ++FAsking;
    try {
        f();
    } catch (const std::exception& e) {
        if (FHooks.Error) FHooks.Error(e);
    }
    --FAsking;
}

std::uint64_t TCheckerDock::LevelStamp() const {
    // Edits, undo and redo count in the content version; another level shows in its title and size.
    const TMapDocument& doc = W.Doc();
    std::uint64_t h = std::hash<std::string>{}(W.Project().LevelTitle());
    h ^= static_cast<std::uint64_t>(doc.Level().Sectors.Count()) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(doc.Level().Objects.Count()) << 32;
    // While the title, the counts and the loaded state stay the same, different content versions
    // give different stamps: 6 and 7 differ in the lowest bit, and xor with the same value keeps
    // them apart.
    return (h << 1) ^ static_cast<std::uint64_t>(doc.ContentVersion()) ^ (doc.Loaded() ? 1u : 0u);
}

void TCheckerDock::RunChecks() {
    // Read before it is set: only the first showing sets the height, so a height the user chooses
    // later is kept.
    const bool first = !FShownOnce;
    FShownOnce = true;
    show();
    raise();
    // A strip below the map at first, so the map keeps most of the window.
    if (first)
        if (auto* main = qobject_cast<QMainWindow*>(parentWidget()))
            if (main->dockWidgetArea(this) != Qt::NoDockWidgetArea) main->resizeDocks({this}, {170}, Qt::Vertical);
    if (!W.Doc().Loaded()) {
        FPanel.Clear();
        ShowLines(-1);
        FStatus->setText("No level is open.");
        return;
    }
    Guarded([this] {
        FPanel.RunChecks(W.Doc(), W.Project().ProjectFile());
        FPanel.SetStamp(LevelStamp()); // the run's own repairs need no re-check
    });
    // Also reached when the run threw, and then shows whatever the panel holds. With no lines, row
    // 0 fails the range test and nothing is selected.
    ShowLines(0);
}

void TCheckerDock::LevelMaybeChanged() {
    if (!isVisible() || !FPanel.HasRun()) return;
    if (LevelStamp() == FPanel.Stamp()) return;
    FPause->start(); // restarted by every edit: the check waits for a pause
}

void TCheckerDock::StartRecheck() {
    if (!W.Doc().Loaded()) return;
    const std::uint64_t stamp = LevelStamp();
    // A run of RunChecks during the pause may already have set this stamp, and then nothing is
    // left to do.
    if (stamp == FPanel.Stamp()) return;
    if (!FPanel.StartRecheck(W.Doc().Level(), W.Project().ProjectFile(), stamp)) {
        FPause->start(); // one is still running: try again after it
        return;
    }
    FStatus->setText("Checking...");
    FPoll->start();
}

void TCheckerDock::PollRecheck() {
    // Not while a question of the panel is open: its lines stay as the user sees them.
    if (FPanel.RecheckBusy() || FAsking > 0) return;
    FPoll->stop();
    if (!FPanel.PollRecheck(LevelStamp())) {
        LevelMaybeChanged(); // the level changed while it ran: check it again
        return;
    }
    // Keep the selected line where the same text is listed again, else its place in the list.
    const QListWidgetItem* cur = FList->currentItem();
    const QString before = cur ? cur->text() : QString();
    // Row 5 with three lines left becomes 2; with no lines the result is -1, which ShowLines takes
    // as no selection. A line with the same text overrides this, the last one if several match.
    int select = std::min(std::max(FList->currentRow(), 0), FPanel.Count() - 1);
    for (int i = 0; i < FPanel.Count(); ++i)
        if (QString::fromStdString(FPanel.Lines()[static_cast<std::size_t>(i)].Text) == before) select = i;
    ShowLines(select);
    // Edits made while it ran are checked next.
    LevelMaybeChanged();
}

// Rows are added in the panel's order, so a row of FList is also the line number passed to
// CanGoTo, CanFix, Target and Fix. Sorting or filtering the list alone would break that.
void TCheckerDock::ShowLines(int select) {
    FList->clear();
    for (const TConsistencyLine& l : FPanel.Lines()) {
        auto* item = new QListWidgetItem(QString::fromStdString(l.Text), FList);
        if (l.Fix != TConsistencyFix::None) item->setToolTip("Can be fixed: F&ix or the line's menu");
    }
    if (FPanel.HasRun())
        FStatus->setText(FPanel.Count() == 0 ? "No problems found." : QString("%1 problems").arg(FPanel.Count()));
    if (select >= 0 && select < FList->count()) FList->setCurrentRow(select);
    UpdateButtons();
}

void TCheckerDock::UpdateButtons() {
    const int line = FList->currentRow();
    BNGoto->setEnabled(FPanel.CanGoTo(line));
    BNFix->setEnabled(FPanel.CanFix(line));
}

void TCheckerDock::GoToLine(int line) {
    if (!FPanel.CanGoTo(line) || !W.Doc().Loaded()) return;
    Guarded([this, line] {
        // The level may have changed since the check, so the place is looked up in it now; without
        // a target nothing happens.
        const std::optional<TConsistencyTarget> t = FPanel.Target(W.Doc().Level(), line);
        if (!t) return;
        switch (t->Kind) {
        case TConsistencyErrorKind::Sector: W.GoToSector(t->Sector); break;
        case TConsistencyErrorKind::Wall: W.GoToWall(t->Sector, t->Wall); break;
        case TConsistencyErrorKind::Object: W.GoToObject(t->Object); break;
        default: break;
        }
    });
}

void TCheckerDock::FixLine(int line) {
    if (!FPanel.CanFix(line) || !W.Doc().Loaded()) return;
    Guarded([this, line] { FPanel.Fix(W.Doc(), line); });
    // The line keeps its row and takes its text anew from the panel, so the other rows keep their
    // numbers until the next redraw. The count is read after Fix, which keeps the index in range
    // even if there are fewer lines.
    if (QListWidgetItem* item = line < FPanel.Count() ? FList->item(line) : nullptr) {
        item->setText(QString::fromStdString(FPanel.Lines()[static_cast<std::size_t>(line)].Text));
        item->setToolTip({});
    }
    UpdateButtons();
    // A repair that changed the stamp gets a re-check after the pause.
    LevelMaybeChanged();
}

} // namespace dw
