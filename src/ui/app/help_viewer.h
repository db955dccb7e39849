#pragma once
// The program's help viewer: the help file beside the program, opened at a topic.
#include <QWidget>

#include <string>

class QTextBrowser;

namespace dw {

class TPrompts;

class THelpViewer : public QWidget {
    Q_OBJECT
public:
    // A missing help file is told through prompts when help is asked for.
    THelpViewer(TPrompts& prompts, std::string helpFile, QWidget* parent = nullptr);
    // Shows the page of the topic (the file named for it beside the help file), else the help
    // file at the section named topic; the contents when topic is empty.
    void ShowTopic(const QString& topic);
    QTextBrowser* Browser() const { return FBrowser; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Over a modal dialog, the viewer becomes the dialog's window until it closes.
    void FollowModal();

    TPrompts& FPrompts;
    std::string FHelpFile;
    QTextBrowser* FBrowser;
};

} // namespace dw
