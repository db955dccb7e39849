#pragma once
// The services of a form under test: the fakes of a test context, but the system clipboard of
// Qt, and a help viewer of the form's own with no help file (asking for help is told through
// the prompts). Made after the application, which it starts if need be.
#include "app/help_viewer.h"
#include "mapper/qt_clipboard.h"
#include "qt_app.h"
#include "support/test_context.h"

namespace dw::test {

struct FormContext {
    QApplication& App = QtApp();
    TestContext Fakes;
    TQtClipboard Clipboard;
    THelpViewer Help{Fakes.Prompts, ""};
    TAppContext Context{Fakes.Prompts, Fakes.Log,       Fakes.Progress, Fakes.Settings, Clipboard,
                        Fakes.Files,   Fakes.Locations, Fakes.Dirs,     Fakes.Options,  Fakes.Picker};

    FormContext() = default;
    FormContext(const FormContext&) = delete;
    FormContext& operator=(const FormContext&) = delete;

    operator const TAppContext&() const { return Context; }
};

} // namespace dw::test
