#include "app/autosave_timer.h"

#include "app/map_autosave.h"
#include "base/settings.h"

#include <QDir>

namespace dw {

namespace {
// Often enough that a write starts within seconds of being due; each tick costs next to nothing.
constexpr int TickMs = 5000;
} // namespace

std::string AutosaveDirectory() {
    // The XDG rule: a relative XDG_STATE_HOME is to be ignored.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.local/state";
    return QDir::cleanPath(base + "/Dustwork/autosave").toStdString() + "/";
}

TAutosaveTimer::TAutosaveTimer(TAutosave& autosave, TMapWindow& w, const TSettings& settings, TMessageLog& log,
                               QObject* parent)
    : QObject(parent), FAutosave(autosave), W(w), FSettings(settings), FLog(log) {
    FTimer.setInterval(TickMs);
    connect(&FTimer, &QTimer::timeout, this, &TAutosaveTimer::Tick);
}

void TAutosaveTimer::Start() {
    FClock.start();
    FTimer.start();
}

void TAutosaveTimer::Stop() { FTimer.stop(); }

void TAutosaveTimer::Tick() { AutosaveTick(FAutosave, W, FLog, FSettings.AutosaveMinutes, FClock.elapsed()); }

} // namespace dw
