#pragma once
// The program's help viewer: the help file beside the program, opened at a topic.
#include <QWidget>

class QTextBrowser;

namespace dw {

class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent = nullptr);
    // Shows the help file at the section named topic (the contents when topic is empty).
    void ShowTopic(const QString& topic);
    QTextBrowser* Browser() const { return FBrowser; }

private:
    QTextBrowser* FBrowser;
};

// The one viewer of the program, made when help is first asked for.
void ShowHelpTopic(const QString& topic);

} // namespace dw
