#pragma once
// The services of a run with nobody to ask (the CLI, fuzzers, benchmarks): prompts that answer
// without asking, a log and a progress shown nowhere, default settings, a clipboard in memory.
// Files are read from disk until the caller gives the container-entry opener.
#include "base/app_context.h"
#include "base/memory_clipboard.h"

namespace dw {

struct TBatchContext {
    TSilentPrompts Prompts;
    TMessageLog Log{Prompts};
    TProgress Progress;
    TSettings Settings;
    TMemoryClipboard Clipboard;
    TFileOpener Files;
    TGameLocations Locations;
    TAppDirs Dirs;
    TNoOptions Options;
    TNoPicker Picker;
    TAppContext Context{Prompts, Log, Progress, Settings, Clipboard, Files, Locations, Dirs, Options, Picker};

    TBatchContext() = default;
    explicit TBatchContext(TFileOpener::EntryOpener entries) : Files(std::move(entries)) {}
    TBatchContext(const TBatchContext&) = delete;
    TBatchContext& operator=(const TBatchContext&) = delete;

    operator const TAppContext&() const { return Context; }
};

} // namespace dw
