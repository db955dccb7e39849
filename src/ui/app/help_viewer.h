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
    explicit THelpViewer(QWidget* parent = nullptr);
    // Shows the help file at the section named topic (the contents when topic is empty); a
    // missing file is told through prompts.
    void ShowTopic(TPrompts& prompts, const std::string& helpFile, const QString& topic);
    QTextBrowser* Browser() const { return FBrowser; }

private:
    QTextBrowser* FBrowser;
};

// The one viewer of the program, made when help is first asked for.
void ShowHelpTopic(TPrompts& prompts, const std::string& helpFile, const QString& topic);

} // namespace dw

#include "app/legacy_ui_app.h"
