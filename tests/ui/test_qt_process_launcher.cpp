// The Qt launcher starts a real program: the recording stand-in for the game.
#include "app/qt_process_launcher.h"

#include "qt_app.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace dw;
namespace fs = std::filesystem;

namespace {

// The recording, once the program has written it whole (it ends with the last argument).
std::string WaitForRecording(const std::string& path, const std::string& lastLine) {
    // 500 tries, 10 ms apart, give the program about five seconds. After that the text read so far
    // is returned, so the caller's comparison fails and shows what was written.
    for (int i = 0; i < 500; ++i) {
        std::string s = test::TempDir::Read(path);
        if (s.size() >= lastLine.size() + 1 && s.ends_with(lastLine + "\n")) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return test::TempDir::Read(path);
}

} // namespace

TEST(QtProcessLauncher, StartsTheProgramInItsDirectoryWithEachArgumentAsGivenAndNoShell) {
    test::QtApp();
    test::TempDir tmp;
    const std::string game = tmp.Path("Outlaws game") + "/";
    fs::create_directories(game);
    fs::copy_file(std::string(DW_FIXTURES_DIR) + "/publish/olwin.exe", game + "olwin.exe");
    const std::string record = tmp.Path("record.txt");
    ::setenv("OLWIN_RECORD", record.c_str(), 1);

    TQtProcessLauncher launcher;
    const std::vector<std::string> args = {"/df", "testlog.txt", "my level; rm -rf $HOME *.lvt"};
    TStartResult r = launcher.Start(game + "olwin.exe", args, game);
    ASSERT_TRUE(r.Started) << r.Error;
    // Start can return before the program has written anything, hence the wait. The recording is
    // the working directory without its trailing slash, then one argument per line. The third
    // argument holds spaces, a semicolon, $HOME and an asterisk, which a shell would split or
    // expand, so finding it unchanged on one line shows that none came between.
    EXPECT_EQ(WaitForRecording(record, args.back()),
              tmp.Path("Outlaws game") + "\n/df\ntestlog.txt\nmy level; rm -rf $HOME *.lvt\n");
    ::unsetenv("OLWIN_RECORD");

    // Nothing was copied under this name, so the start must fail and say why.
    r = launcher.Start(game + "absent.exe", {}, game);
    EXPECT_FALSE(r.Started);
    EXPECT_FALSE(r.Error.empty());
}
