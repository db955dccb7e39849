#pragma once
// The "Messages" window: the message log, newest line first.
#include <QMainWindow>

class QAction;
class QPlainTextEdit;

namespace dw {

class TMessageLog;

class TMsgForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMsgForm(TMessageLog& log, QWidget* parent = nullptr);
    ~TMsgForm() override;

    // Shows the log as it is now.
    void Refresh();

    QPlainTextEdit* Memo() const { return FMemo; }
    QAction* ClearAction() const { return FClear; }
    QAction* HideAction() const { return FHide; }

private:
    // Readers may log thousands of lines in a row: one refresh when the program is idle again.
    void LogChanged();

    TMessageLog& FLog;
    QPlainTextEdit* FMemo;
    QAction* FClear;
    QAction* FHide;
    bool FRefreshDue = false;
};

} // namespace dw
