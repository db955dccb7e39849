#pragma once
// The services of one running program, handed to what needs them: the GUI builds it from the
// Qt implementations, the CLI from silent ones, tests from fakes. It owns nothing.
#include "base/clipboard_port.h"
#include "base/dirs.h"
#include "base/files.h"
#include "base/game_locations.h"
#include "base/log.h"
#include "base/options_port.h"
#include "base/pick_port.h"
#include "base/progress.h"
#include "base/prompts.h"
#include "base/settings.h"

namespace dw {

struct TAppContext {
    TPrompts& Prompts;
    TMessageLog& Log;
    TProgress& Progress;
    TSettings& Settings;
    TClipboardPort& Clipboard;
    TFileOpener& Files;
    TGameLocations& Locations;
    TAppDirs& Dirs;
    TOptionsPort& Options;
    TPickPort& Picker;
};

} // namespace dw
