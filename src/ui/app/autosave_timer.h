#pragma once
// Asks the core every few seconds whether the map's level is due for an autosave; the write
// itself runs on the core's worker thread.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <string>

namespace dw {

class TAutosave;
class TMapWindow;
class TMessageLog;
class TSettings;

// The user's autosave folder: $XDG_STATE_HOME/Dustwork/autosave/, else ~/.local/state/Dustwork/autosave/.
std::string AutosaveDirectory();

class TAutosaveTimer : public QObject {
    Q_OBJECT
public:
    TAutosaveTimer(TAutosave& autosave, TMapWindow& w, const TSettings& settings, TMessageLog& log,
                   QObject* parent = nullptr);
    void Start();
    void Stop();

private:
    void Tick();

    TAutosave& FAutosave;
    TMapWindow& W;
    const TSettings& FSettings;
    TMessageLog& FLog;
    QTimer FTimer;
    QElapsedTimer FClock;
};

} // namespace dw
