#pragma once
// The editor's application object. Its error handler shows a failure that reaches the event
// loop in a message box, and the program goes on.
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

// How the error handler shows a failure: input/output errors as a plain box with their
// text, everything else as an error box captioned with the program's name.
void ShowException(TPrompts& prompts, const std::exception& e);

} // namespace dw
