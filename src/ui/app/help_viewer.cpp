#include "help_viewer.h"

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

void THelpViewer::ShowTopic(TPrompts& prompts, const std::string& helpFile, const QString& topic) {
    const QString file = QString::fromStdString(helpFile);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        prompts.MessageBox("Cannot open the help file " + helpFile, "Dustwork", MsgButtons::OK, MsgIcon::Error);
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

void ShowHelpTopic(TPrompts& prompts, const std::string& helpFile, const QString& topic) {
    if (!g_viewer) {
        g_viewer = new THelpViewer;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete g_viewer;
            g_viewer = nullptr;
        });
    }
    g_viewer->ShowTopic(prompts, helpFile, topic);
}

} // namespace dw
