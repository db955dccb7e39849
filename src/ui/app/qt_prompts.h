#pragma once
// The prompts port shown with Qt's own dialogs.
#include "base/prompts.h"

#include <QString>

class QWidget;

namespace dw {

class TQtPrompts : public TPrompts {
public:
    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& preset) override;
    std::vector<std::string> OpenFileDialog(const FileDialogOptions& opt) override;
    std::optional<std::string> SaveFileDialog(const FileDialogOptions& opt) override;
    std::optional<std::string> ChooseDirectory(const std::string& caption, const std::string& start) override;
};

// "Name|*.a;*.b|Other|*.*" as a Qt filter list: "Name (*.a *.b);;Other (*.*)".
QString QtFilterOf(const std::string& filter);
// The n-th (1-based) filter of that list, for preselecting it.
QString QtFilterAt(const std::string& filter, int index);

// The window dialogs belong to: the active one, if any.
QWidget* DialogParent();

} // namespace dw
