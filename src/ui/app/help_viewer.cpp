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
    connect(FBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = FBrowser->documentTitle();
        setWindowTitle(title.isEmpty() ? "Dustwork Help" : "Dustwork Help - " + title);
    });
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
    // A topic is a page of its own beside the index; a section of the index serves otherwise.
    const QString page = QFileInfo(file).absolutePath() + "/" + topic + ".html";
    QUrl url = QUrl::fromLocalFile(file);
    if (!topic.isEmpty() && QFileInfo::exists(page))
        url = QUrl::fromLocalFile(page);
    else if (!topic.isEmpty())
        url.setFragment(topic);
    FBrowser->setSource(url);
    if (url.hasFragment()) FBrowser->scrollToAnchor(topic);
    show();
    raise();
    activateWindow();
}

} // namespace dw
