#include "help_viewer.h"

#include "base/prompts.h"

#include <QFileInfo>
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
}

void THelpViewer::ShowTopic(const QString& topic) {
    const QString file = QString::fromStdString(FHelpFile);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        FPrompts.MessageBox("Cannot open the help file " + FHelpFile, "Dustwork", MsgButtons::OK, MsgIcon::Error);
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

} // namespace dw
