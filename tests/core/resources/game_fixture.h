#pragma once
// A small game directory made for a test: a few LABs (some named in another letter case on
// disk, some missing), a project directory and a data folder of list files.
#include "app/game_resource_files.h"
#include "containers/cache.h"
#include "sample_game/game_encoders.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <string>

namespace dw::test {

inline TBytes Bytes(const std::string& s) { return TBytes(s.begin(), s.end()); }

inline TBytes SmallPcx(int w, int h, std::uint8_t colour) {
    TRgbPalette pal{};
    const std::size_t at = std::size_t{colour} * 3;
    pal[at] = 200, pal[at + 1] = 100, pal[at + 2] = 50;
    return EncodePcx(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, colour), pal);
}

struct GameFixture {
    TempDir Root;
    TestContext Ctx;
    TGameResourceFiles Files{Ctx.Locations};

    GameFixture() {
        FreeContainerCache();
        const std::string game = Root.Dir() + "game/";
        std::filesystem::create_directories(game);
        std::filesystem::create_directories(Root.Dir() + "project");
        std::filesystem::create_directories(Root.Dir() + "data/DWDATA");
        // On disk in upper case while the settings name it in lower case.
        WriteLab(game + "OLTEX.LAB", {{"b.pcx", SmallPcx(4, 2, 7)},
                                      {"A.PCX", SmallPcx(2, 2, 3)},
                                      {"c.atx", Bytes("FRAMES 1\n")},
                                      {"d.txt", Bytes("not a texture")}});
        WriteLab(
            game + "outlaws.lab",
            {{"RANCH.PCX", SmallPcx(2, 2, 1)}, {"x.phy", Bytes("GRAVITY -60\n")}, {"main.msc", Bytes("TRACK 1\n")}});
        WriteLab(game + "olobj.lab", {{"barrel.itm", Bytes("ITEM 1.0\n# ANIM none.nwx\nANIM barrel.nwx\n")},
                                      {"key.itm", Bytes("ITEM 1.0\nINT  USE_ID\t42\n")},
                                      {"plain.itm", Bytes("ITEM 1.0\nNAME PLAIN\n")},
                                      {"barrel.nwx", EncodeNwx(3, 2, {0, 5, 5, 6, 6, 0})},
                                      {"box.3do", Bytes("3DO\n")}});
        WriteLab(game + "olsfx.lab", {{"door.wav", EncodeWav({128, 200, 50}, 11025)}});
        WriteLab(game + "olgeo.lab", {{"one.lvt", Bytes("LVT 1.1\n")}, {"a.chk", Bytes("")}, {"g.msc", Bytes("")}});
        // A whole install has all nine; the patches and taunts hold nothing here.
        for (const char* empty : {"olweap.lab", "oltaunt.lab", "olpatch1.lab", "olpatch2.lab"})
            WriteLab(game + empty, {});
        Root.Write("game/intro.san", "");
        Root.Write("game/readme.txt", "");
        Root.Write("project/local.pcx", "");
        Root.Write("project/mine.itm", "ITEM 1.0\nINT USE_ID 7\n");
        Root.Write("project/MINE.WAV", "");
        Root.Write("project/level.lvt", "");
        for (int lab = 0; lab < GameLabCount; ++lab)
            Ctx.Locations.Labs[lab] = game + GameLabName(static_cast<TGameLab>(lab));
        Ctx.Locations.ProjectDir = Root.Dir() + "project/";
        Ctx.Settings.GameDir = game;
        Ctx.Dirs.ProgramDir = Root.Dir() + "bin/";
        Ctx.Dirs.DataDir = Root.Dir() + "data/";
    }
    ~GameFixture() { FreeContainerCache(); }

    void Data(const std::string& name, const std::string& text) { Root.Write("data/DWDATA/" + name, text); }
    // A tree file and its list file in one go.
    void DataPair(const std::string& base, const std::string& tree, const std::string& lists) {
        Data(base + ".olh", tree);
        Data(base + ".oll", lists);
    }
};

} // namespace dw::test
