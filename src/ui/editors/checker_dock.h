#pragma once
// The Consistency Checker panel: a dock of the map window a designer can leave open. It lists
// the last check's lines; a click selects and shows a line's item on the map; a line with a
// repair can be fixed; after each edit the level is checked again on a copy, off the GUI
// thread, once the edits pause. It shows what its logic (TCheckerPanel) holds.
#include "editors/checker_panel.h"

#include <QDockWidget>

#include <cstdint>
#include <exception>
#include <functional>

class QListWidget;
class QPushButton;
class QLabel;
class QTimer;

namespace dw {

class TMapWindow;
struct TAppContext;

class TCheckerDock : public QDockWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> Help;
        std::function<void(const std::exception&)> Error;
    };
    TCheckerDock(TMapWindow& w, const TAppContext& ctx, Hooks hooks, QWidget* parent = nullptr);

    TCheckerPanel& Logic() { return FPanel; }
    QListWidget* List() const { return FList; }
    QPushButton *BNGoto = nullptr, *BNFix = nullptr, *BNCheck = nullptr, *BNOptions = nullptr, *BNClose = nullptr;

    // F10, the menu and "&Recheck": shows the panel and checks the level now.
    void RunChecks();
    // The map window synced with an edit: a re-check follows once the edits pause.
    void LevelMaybeChanged();
    // How long edits must pause before the re-check starts.
    static constexpr int PauseMs = 300;

    // The actions on a line (the list's click, double click and menu end here).
    void GoToLine(int line);
    void FixLine(int line);

private:
    std::uint64_t LevelStamp() const;
    void StartRecheck();
    void PollRecheck();
    void ShowLines(int select);
    void UpdateButtons();
    void Guarded(const std::function<void()>& f);

    TMapWindow& W;
    const TAppContext& FCtx;
    Hooks FHooks;
    TCheckerPanel FPanel;
    QListWidget* FList = nullptr;
    QLabel* FStatus = nullptr;
    QTimer* FPause = nullptr; // the edits' pause before a re-check
    QTimer* FPoll = nullptr;  // while a re-check runs
    bool FShownOnce = false;
    int FAsking = 0; // a run, fix or go-to is under way (it may be showing a question)
};

} // namespace dw
