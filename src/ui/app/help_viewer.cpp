#include "help_viewer.h"

#include "base/prompts.h"
#include "window_front.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace dw {

THelpViewer::THelpViewer(TPrompts& prompts, std::string helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), FPrompts(prompts), FHelpFile(std::move(helpFile)), FBrowser(new QTextBrowser(this)) {
    setObjectName("HelpViewer");
    setWindowTitle("Dustwork Help");
    resize(640, 520);
    FBrowser->setOpenExternalLinks(false);
    connect(FBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = FBrowser->documentTitle();
        const QString name = "Dustwork Help";
        setWindowTitle(title.isEmpty() || title == name ? name : name + " - " + title);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
}

// Escape closes the help, as it closes the editor's other windows.
void THelpViewer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void THelpViewer::ShowTopic(const QString& topic) {
    const QString file = QString::fromStdString(FHelpFile);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        FPrompts.MessageBox("Cannot open the help file " + FHelpFile, "Dustwork", MsgButtons::OK, MsgIcon::Error);
        return;
    }
    // A topic is a page of its own beside the index; a section of the index serves otherwise.
    const QString page = QFileInfo(file).absolutePath() + "/" + topic + ".html";
    QUrl url = QUrl::fromLocalFile(file);
    if (!topic.isEmpty() && QFileInfo::exists(page))
        url = QUrl::fromLocalFile(page);
    else if (!topic.isEmpty())
        url.setFragment(topic);
    FollowModal();
    FBrowser->setSource(url);
    if (url.hasFragment()) FBrowser->scrollToAnchor(topic);
    BringToFront(this);
}

} // namespace dw

namespace dw {

// A modal dialog blocks every window but its own, so help asked for from one could not be
// scrolled: the viewer is the dialog's window while the dialog is up.
void THelpViewer::FollowModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this || parentWidget() == modal) return;
    const QRect place = geometry();
    setParent(modal, Qt::Window);
    setGeometry(place);
    modal->installEventFilter(this);
}

bool THelpViewer::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Hide) {
        // The dialog goes: the viewer stays, on its own again, before the dialog can free it.
        watched->removeEventFilter(this);
        const bool shown = isVisible();
        const QRect place = geometry();
        setParent(nullptr, Qt::Window);
        setGeometry(place);
        if (shown) show();
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace dw
