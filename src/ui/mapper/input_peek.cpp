/*
 * Begin puts a filter on the whole application, Pending lets events run through it, and End takes
 * it off and posts the held copies again. Between Begin and End the state is FSeen and FHeld.
 */
#include "input_peek.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace dw {

namespace {

constexpr int LookEveryMs = 20;

bool IsUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Close: return true;
    default: return false;
    }
}

} // namespace

void TInputPeek::Begin() {
    if (FActive) return;
    FActive = true;
    FSeen = false;
    FClock.start();
    QCoreApplication::instance()->installEventFilter(this);
}

bool TInputPeek::Pending() {
    if (!FActive) return false;
    // Once true, the answer stays true until the next Begin.
    if (FSeen) return true;
    if (FClock.elapsed() < LookEveryMs) return false;
    // The filter runs inside this call and may set FSeen. Events other than user input, such as
    // timers, are delivered here as usual.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    FClock.restart();
    return FSeen;
}

void TInputPeek::End() {
    if (!FActive) return;
    FActive = false;
    QCoreApplication::instance()->removeEventFilter(this);
    auto held = std::move(FHeld);
    FHeld.clear();
    // A receiver destroyed meanwhile leaves a null pointer, and its event is dropped. postEvent
    // takes ownership, hence the release.
    for (auto& [receiver, e] : held)
        if (receiver) QCoreApplication::postEvent(receiver, e.release());
}

bool TInputPeek::eventFilter(QObject* receiver, QEvent* e) {
    if (!FActive) return false;
    const QEvent::Type t = e->type();
    // A shortcut would run a command in the middle of the paint: the key is held instead.
    if (t == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    if (t == QEvent::Shortcut) return true;
    // Input enters through its window; held there, it takes its whole usual way later.
    if (!receiver->isWindowType() || !IsUserInput(t)) return false;
    // A key counts when released, the left button when pressed; other input is held without
    // setting FSeen.
    if (t == QEvent::KeyRelease) FSeen = true;
    if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) FSeen = true;
    // The event itself belongs to its sender, so a copy is kept.
    FHeld.emplace_back(receiver, std::unique_ptr<QEvent>(e->clone()));
    return true;
}

} // namespace dw
