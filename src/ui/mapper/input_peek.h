#pragma once
// Lets a long paint notice that the user pressed a key or the left button, without acting on
// it: while a paint runs, user input reaching any window is held back (and noted); when the
// paint ends, the held events are delivered in their order.
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace dw {

class TInputPeek : public QObject {
public:
    void Begin();
    // True once a key release or a left-button press has arrived since Begin. Looks at the
    // event queue at most every few milliseconds.
    bool Pending();
    void End();

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override;

private:
    bool FActive = false;
    bool FSeen = false;
    QElapsedTimer FClock;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> FHeld;
};

} // namespace dw
