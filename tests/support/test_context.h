#pragma once
// An application context made of fakes: scripted prompts, a log of its own, a progress whose
// display records, in-memory settings and clipboard. Each test builds its own, so nothing
// leaks from one test into the next.
#include "base/app_context.h"
#include "base/memory_clipboard.h"
#include "support/fake_prompts.h"
#include "support/message_log.h"

#include <string>
#include <vector>

namespace dw::test {

struct RecordingDisplay : TProgressDisplay {
    int Shows = 0, Hides = 0;
    int Pos = -1;
    std::string Caption;
    void ShowProgress() override { ++Shows; }
    void HideProgress() override { ++Hides; }
    void SetCaption(const std::string& c) override { Caption = c; }
    void SetRange(int, int) override {}
    void SetPosition(int p) override { Pos = p; }
};

struct TestContext {
    FakePrompts Prompts;
    TMessageLog Log{Prompts};
    RecordingDisplay Display;
    TProgress Progress;
    TSettings Settings;
    TMemoryClipboard Clipboard;
    TFileOpener Files; // disk paths only; a test of containers adds their entry opener
    TGameLocations Locations;
    TAppDirs Dirs;
    TNoOptions Options;
    TNoPicker Picker;
    TAppContext Context{Prompts, Log, Progress, Settings, Clipboard, Files, Locations, Dirs, Options, Picker};

    TestContext() { Progress.SetDisplay(&Display); }
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    operator const TAppContext&() const { return Context; }

    // The messages logged, oldest first.
    std::vector<std::string> Logged() const { return LoggedMessages(Log); }
};

} // namespace dw::test
