#include "help_viewer.h"

#include "app/app_dirs.h"
#include "base/prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace dw {

THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window), FBrowser(new QTextBrowser(this)) {
    setObjectName("HelpViewer");
    setWindowTitle("Dustwork Help");
    resize(640, 520);
    FBrowser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
}

void THelpViewer::ShowTopic(const QString& topic) {
    const QString file = QString::fromStdString(HelpFile());
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        MsgBox("Cannot open the help file " + HelpFile(), "Dustwork", MsgButtons::OK, MsgIcon::Error);
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (!topic.isEmpty()) url.setFragment(topic);
    FBrowser->setSource(url);
    if (!topic.isEmpty()) FBrowser->scrollToAnchor(topic);
    show();
    raise();
    activateWindow();
}

namespace {
THelpViewer* g_viewer = nullptr;
}

void ShowHelpTopic(const QString& topic) {
    if (!g_viewer) {
        g_viewer = new THelpViewer;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete g_viewer;
            g_viewer = nullptr;
        });
    }
    g_viewer->ShowTopic(topic);
}

} // namespace dw
