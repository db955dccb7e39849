/*
 * Shows the message log in a read-only text window and keeps it current. The form hooks into the
 * log's OnChange; a change queues one Refresh on the event loop, which rebuilds the whole text
 * from the log's lines. The log is held by reference and must outlive the form.
 */
#include "msg_form.h"

#include "base/log.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

namespace dw {

TMsgForm::TMsgForm(TMessageLog& log, QWidget* parent)
    : QMainWindow(parent), FLog(log), FMemo(new QPlainTextEdit(this)) {
    setObjectName("MsgForm");
    setWindowTitle("Messages");
    resize(520, 260);

    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(FMemo);

    QMenu* menu = menuBar()->addMenu("&Messages");
    FClear = menu->addAction("&Clear");
    FClear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    FClear->setShortcutContext(Qt::WindowShortcut);
    connect(FClear, &QAction::triggered, this, [this] { FLog.Clear(); });
    FHide = menu->addAction("Hide this window");
    connect(FHide, &QAction::triggered, this, &QWidget::hide);

    FLog.OnChange = [this] { LogChanged(); };
    Refresh();
}

// The callback captures this form, so it must not stay behind in the log.
TMsgForm::~TMsgForm() { FLog.OnChange = nullptr; }

void TMsgForm::LogChanged() {
    if (FRefreshDue) return;
    FRefreshDue = true;
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void TMsgForm::Refresh() {
    // Cleared first, so that a later change can queue a refresh again.
    FRefreshDue = false;
    QString text;
    for (const std::string& line : FLog.Lines()) {
        if (!text.isEmpty()) text += '\n';
        text += QString::fromStdString(line);
    }
    FMemo->setPlainText(text);
}

} // namespace dw
