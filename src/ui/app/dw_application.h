#pragma once
// The editor's application object. Its error handler shows a failure that reaches the event
// loop in a message box, and the program goes on.
#include "base/prompts.h"

#include <QApplication>

#include <exception>

namespace dw {

class TPrompts;

class TDwApplication : public QApplication {
    Q_OBJECT
public:
    TDwApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Where failures are shown; until set, they are dropped (each program sets its prompts).
    void SetErrorPrompts(TPrompts& prompts) { FPrompts = &prompts; }

private:
    TPrompts* FPrompts = nullptr;
};

// The error handler shows failures as the core's ShowException (base/prompts.h) does.

} // namespace dw
