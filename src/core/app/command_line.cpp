/*
 * Turns the arguments into a TCommandLine and, for actions that end the program at once, into the
 * text and exit code to give. ParseCommandLine reads from left to right and stops at the first
 * help, version or error, so what stands earlier wins. Qt's options are recognised only to be
 * stepped over; ReplyTo then answers from the parsed action.
 */
#include "app/command_line.h"

#include "app/version.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace dw {

namespace {

// QGuiApplication's and QApplication's own options: those of the first list take a value.
constexpr std::array<std::string_view, 12> QtValueOptions = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",     "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session",       "display"};
// These take no value; with an '=' they are refused as unknown.
constexpr std::array<std::string_view, 6> QtFlagOptions = {"reverse", "nograb",      "dograb",
                                                           "sync",    "widgetcount", "qwindowframeless"};

template <std::size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Starts from an empty result, so a file read before the error is dropped.
TCommandLine Bad(std::string error) {
    TCommandLine cl;
    cl.Action = TStartAction::BadUsage;
    cl.Error = std::move(error);
    return cl;
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine cl;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only the first "--" is a separator; a later one is taken as a file name.
        if (options && a == "--") {
            options = false;
            continue;
        }
        // A lone "-" is too short for an option and is taken as the file.
        if (options && a.size() > 1 && a[0] == '-') {
            if (a == "-h" || a == "--help") return TCommandLine{TStartAction::Help, {}, {}};
            if (a == "-v" || a == "--version") return TCommandLine{TStartAction::Version, {}, {}};
            // Qt takes its options with one dash or two, the value after '=' or as the next argument.
            std::string_view name(a);
            // "--style=fusion" becomes "style=fusion", with eq at 5 and bare "style". Without '=',
            // eq is npos and bare is the whole name.
            name.remove_prefix(name.starts_with("--") ? 2 : 1);
            const std::size_t eq = name.find('=');
            const std::string_view bare = name.substr(0, eq);
            if (In(QtValueOptions, bare)) {
                // The index moves only when there is no '=', which skips the value: in "-style
                // fusion", "fusion" is not taken as the file. The value is skipped even when it
                // begins with '-'. As the last argument, "-style" is an error.
                if (eq == std::string_view::npos && ++i == args.size()) return Bad("option " + a + " needs a value");
                continue;
            }
            if (In(QtFlagOptions, bare) && eq == std::string_view::npos) continue;
            return Bad("unknown option " + a);
        }
        // An empty argument leaves File empty, so it counts as no file and a later one is still
        // accepted.
        if (!cl.File.empty()) return Bad("one file at a time: " + cl.File + " and " + a);
        cl.File = a;
    }
    return cl;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [OPTION]... [FILE]\n"
           "Edit an Outlaws level on a map. FILE is a level (.lvt), opened in the map window, or a\n"
           "GOB, LAB, LFD or WAD container, opened in the container manager.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  -v, --version  print the name and version and exit\n"
           "  --             take what follows as a file, even when it begins with '-'\n"
           "\n"
           "The options of the Qt toolkit (-style, -platform, -display, ...) are passed on to it.\n";
}

std::string VersionText() { return std::string(ProductName) + " " + VersionLine + "\n"; }

TStartReply ReplyTo(const TCommandLine& cl, const std::string& program) {
    switch (cl.Action) {
    case TStartAction::Help: return {0, UsageText(program), {}};
    case TStartAction::Version: return {0, VersionText(), {}};
    // Usage errors go to Err with code 2, while help and version go to Out with code 0.
    case TStartAction::BadUsage: return {2, {}, program + ": " + cl.Error + "\n" + UsageText(program)};
    // Falls through to the default reply, whose code of -1 means the program goes on.
    case TStartAction::Run: break;
    }
    return {};
}

} // namespace dw
