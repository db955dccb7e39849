// While a long paint runs, a left-button press is noticed but not acted on; it reaches its
// widget, in order, once the paint ends.
#include "input_peek.h"
#include "qt_app.h"

#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace dw;

namespace {

class Pad : public QWidget {
public:
    int Presses = 0, Releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++Presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++Releases; }
};

void Post(QWindow* w, QEvent::Type t, Qt::MouseButton b) {
    const QPointF at(10, 10);
    QCoreApplication::postEvent(w, new QMouseEvent(t, at, at, w->mapToGlobal(at), b,
                                                   t == QEvent::MouseButtonPress ? b : Qt::NoButton, Qt::NoModifier));
}

} // namespace

TEST(InputPeek, HoldsInputBackUntilThePaintEnds) {
    test::QtApp();
    Pad pad;
    pad.resize(100, 100);
    pad.show();
    QCoreApplication::processEvents();
    ASSERT_NE(pad.windowHandle(), nullptr);

    TInputPeek peek;
    peek.Begin();
    EXPECT_FALSE(peek.Pending());
    Post(pad.windowHandle(), QEvent::MouseButtonPress, Qt::RightButton); // not a reason to stop
    QThread::msleep(30);
    EXPECT_FALSE(peek.Pending());
    Post(pad.windowHandle(), QEvent::MouseButtonPress, Qt::LeftButton);
    Post(pad.windowHandle(), QEvent::MouseButtonRelease, Qt::LeftButton);
    QThread::msleep(30);
    EXPECT_TRUE(peek.Pending());
    EXPECT_EQ(pad.Presses, 0); // noticed, not acted on
    peek.End();
    QCoreApplication::processEvents();
    EXPECT_EQ(pad.Presses, 2);
    EXPECT_EQ(pad.Releases, 1);
    EXPECT_FALSE(peek.Pending());
}
