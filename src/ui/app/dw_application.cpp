#include "dw_application.h"

#include "base/errors.h"
#include "base/prompts.h"

#include <clocale>

#include <QLocale>

namespace dw {

TDwApplication::TDwApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName("Brakenfold");
    setApplicationName("Dustwork");
    // Numbers use '.' whatever the user's locale; Qt has just set the process locale.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

bool TDwApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (FPrompts) ShowException(*FPrompts, e);
    }
    return false;
}

} // namespace dw
