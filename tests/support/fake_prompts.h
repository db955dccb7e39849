/*
 * Lets code that asks the user run unattended. A test fills the queues beforehand, one per kind of
 * prompt, and each call takes the front entry of its queue or falls back to a default when that is
 * empty, so a call never blocks. Message boxes, input boxes and file dialogs are also recorded in
 * call order for the test to inspect afterwards.
 */
#pragma once
// A prompts port that answers from a queue and records every question.
#include "base/prompts.h"

#include <deque>
#include <string>
#include <vector>

namespace dw::test {

struct AskedBox {
    std::string Text, Caption;
    MsgButtons Buttons;
    MsgIcon Icon;
};

class FakePrompts : public TPrompts {
public:
    std::deque<MsgResult> Answers;                      // for MessageBox; default: Yes/OK
    std::deque<std::optional<std::string>> Inputs;      // for InputBox; default: cancelled
    std::deque<std::vector<std::string>> OpenFiles;     // for OpenFileDialog; default: none
    std::deque<std::optional<std::string>> SaveFiles;   // for SaveFileDialog; default: cancelled
    std::deque<std::optional<std::string>> Directories; // for ChooseDirectory; default: cancelled
    std::vector<AskedBox> Asked;
    struct Input {
        std::string Caption, Prompt, Preset;
    };
    std::vector<std::string> InputCaptions;
    std::vector<Input> InputsAsked;
    std::vector<FileDialogOptions> FileDialogs;

    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override {
        // Recorded before the answer is chosen, so a box answered by default shows up too.
        Asked.push_back({text, caption, buttons, icon});
        if (!Answers.empty()) {
            MsgResult r = Answers.front();
            Answers.pop_front();
            return r;
        }
        // The default agrees: OK for boxes with OK or OK and Cancel, Yes for any other set of
        // buttons.
        return buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel ? MsgResult::OK : MsgResult::Yes;
    }
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& preset) override {
        InputCaptions.push_back(caption);
        InputsAsked.push_back({caption, prompt, preset});
        return Pop(Inputs);
    }
    std::vector<std::string> OpenFileDialog(const FileDialogOptions& opt) override {
        // Open and save dialogs share this list, in the order they were asked.
        FileDialogs.push_back(opt);
        if (OpenFiles.empty()) return {};
        auto r = OpenFiles.front();
        OpenFiles.pop_front();
        return r;
    }
    std::optional<std::string> SaveFileDialog(const FileDialogOptions& opt) override {
        FileDialogs.push_back(opt);
        return Pop(SaveFiles);
    }
    std::optional<std::string> ChooseDirectory(const std::string&, const std::string&) override {
        return Pop(Directories);
    }

private:
    // An empty queue and a queued nullopt both read as cancelled; queueing nullopt lets a test
    // cancel one prompt and answer a later one. The front is copied before pop_front destroys it.
    static std::optional<std::string> Pop(std::deque<std::optional<std::string>>& q) {
        if (q.empty()) return std::nullopt;
        auto r = q.front();
        q.pop_front();
        return r;
    }
};

} // namespace dw::test
