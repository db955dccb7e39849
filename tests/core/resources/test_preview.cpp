// Previews of the game's resources and the preview thread: what each kind shows, and that
// only the newest request is answered.
#include "game_fixture.h"
#include "resources/preview_worker.h"
#include "resources/wav_format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace dw {
namespace {

// GoogleTest constructs the fixture anew for each test, so G is not shared between tests.
struct PreviewTest : ::testing::Test {
    test::GameFixture G;
};

// The answer's Kind decides which field matters: Image for pictures, Text for texts, Sound for a
// whole WAV. Pixels are 0xAARRGGBB, so 0xFFC86432 is opaque with red 200, green 100 and blue 50.
TEST_F(PreviewTest, PicturesTextsAndSounds) {
    TPreviewResult pcx = PreviewResource(G.Files, "b.PCX");
    ASSERT_EQ(pcx.Kind, TPreviewKind::Picture) << pcx.Details;
    EXPECT_EQ(pcx.Details, "Width 4 height 2");
    EXPECT_EQ(pcx.Image.Pixels[0], 0xFFC86432u); // colour 7 of the file's own palette

    // An object whose ANIM names a sprite shows the sprite, colour 0 transparent.
    TPreviewResult itm = PreviewResource(G.Files, "barrel.itm");
    ASSERT_EQ(itm.Kind, TPreviewKind::Picture) << itm.Details;
    EXPECT_EQ(itm.Details, "Width 3 height 2");
    EXPECT_EQ(itm.Image.Pixels[0], 0u);
    EXPECT_EQ(itm.Image.Pixels[1] >> 24, 0xFFu);

    // There is no ANIM line in this object, so its own text is shown instead of a sprite.
    TPreviewResult plain = PreviewResource(G.Files, "plain.itm");
    ASSERT_EQ(plain.Kind, TPreviewKind::Text);
    EXPECT_EQ(plain.Text, "ITEM 1.0\nNAME PLAIN\n");

    TPreviewResult wav = PreviewResource(G.Files, "DOOR.wav");
    ASSERT_EQ(wav.Kind, TPreviewKind::Sound);
    EXPECT_EQ(wav.Sound.size(), 44u + 3u);

    // A kind that has no preview answers Hide, which is not an error.
    EXPECT_EQ(PreviewResource(G.Files, "one.lvt").Kind, TPreviewKind::Hide);
}

// Failures come back as a result of kind Error with the message in Details; nothing is thrown to
// the caller, and the same file set goes on serving later requests.
TEST_F(PreviewTest, FailuresSayWhatWasMissing) {
    TPreviewResult r = PreviewResource(G.Files, "gone.pcx");
    EXPECT_EQ(r.Kind, TPreviewKind::Error);
    EXPECT_EQ(r.Details, "Exception in thread: gone.pcx not found");
    G.Root.Write("project/bad.pcx", "PCX? no");
    EXPECT_EQ(PreviewResource(G.Files, "bad.pcx").Kind, TPreviewKind::Error);
    EXPECT_EQ(PreviewResource(G.Files, "b.pcx").Kind, TPreviewKind::Picture); // the next one works
}

TEST_F(PreviewTest, TextsStopAt4000Characters) {
    G.Root.Write("project/long.txt", std::string(5000, 'x'));
    EXPECT_EQ(PreviewResource(G.Files, "long.txt").Text.size(), 4000u);
}

// The 44 header bytes are 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data chunk's
// head.
TEST(WavFormat, PcmIsReadAndAnythingElseRefused) {
    const TBytes wav = EncodeWav({1, 2, 3, 4, 5}, 22050);
    auto f = ParseWav(wav);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Rate, 22050);
    EXPECT_EQ(f->Bits, 8);
    EXPECT_EQ(f->DataStart, 44u);
    EXPECT_EQ(f->DataSize, 5u);
    // 46 bytes leave 2 of the 5 samples claimed, and the size is cut to those 2 instead of the
    // file being refused.
    const TBytes cut(wav.begin(), wav.begin() + 46); // the data chunk claims more than is left
    ASSERT_TRUE(ParseWav(cut));
    EXPECT_EQ(ParseWav(cut)->DataSize, 2u);
    TBytes adpcm = wav;
    // Byte 20 holds the format tag, where 1 is PCM.
    adpcm[20] = 2;
    EXPECT_FALSE(ParseWav(adpcm));
    // 30 bytes end inside the format chunk, whose body runs from 20 to 35.
    EXPECT_FALSE(ParseWav(TBytes(wav.begin(), wav.begin() + 30)));
    EXPECT_FALSE(ParseWav(test::Bytes("RIFF....WAVE")));
}

// The longer side is brought to the limit and the other follows: 100 * 64 / 200 = 32. A picture
// that fits already is not enlarged.
TEST(Thumbnail, ShrinksKeepingTheShape) {
    TArgbImage big{200, 100, std::vector<std::uint32_t>(std::size_t{200} * 100, 7)};
    TArgbImage t = Thumbnail(big, 64);
    EXPECT_EQ(t.Width, 64);
    EXPECT_EQ(t.Height, 32);
    EXPECT_EQ(t.Pixels.size(), 64u * 32u);
    EXPECT_EQ(Thumbnail(TArgbImage{10, 10, std::vector<std::uint32_t>(100)}, 64).Width, 10);
}

// A job that holds on a name until the test lets it go, so requests pile up meanwhile.
struct Gate {
    // Guards Open and the name lists, which the worker's callbacks and the test both touch.
    std::mutex M;
    std::condition_variable C;
    bool Open = false;
    std::vector<std::string> Started, Delivered, Thumbs;

    // The time limit turns a stuck worker into a failure instead of a hang. A failed ASSERT_TRUE
    // leaves just this helper, not the calling test.
    void WaitStarted(std::size_t n) {
        std::unique_lock l(M);
        ASSERT_TRUE(C.wait_for(l, std::chrono::seconds(10), [&] { return Started.size() >= n; }));
    }
    // The list passed in must be one that M guards, as it is read under that lock.
    void WaitDelivered(std::size_t n, std::vector<std::string>& what) {
        std::unique_lock l(M);
        ASSERT_TRUE(C.wait_for(l, std::chrono::seconds(10), [&] { return what.size() >= n; }));
    }
};

TEST(PreviewWorker, OnlyTheNewestRequestIsAnswered) {
    // Declared before the worker so that it is destroyed after it, since the callbacks hold
    // references to it.
    Gate g;
    TPreviewWorker worker(
        [&g](const std::string& name) {
            std::unique_lock l(g.M);
            g.Started.push_back(name);
            g.C.notify_all();
            // Waiting releases M, which lets the test take the lock and open the gate.
            g.C.wait(l, [&] { return g.Open; });
            TPreviewResult r;
            r.Name = name;
            return r;
        },
        [](const std::string&) { return std::optional<TArgbImage>(); },
        [&g](const TPreviewResult& r) {
            std::lock_guard l(g.M);
            g.Delivered.push_back(r.Name);
            g.C.notify_all();
        },
        [](const TThumbnailResult&) {});
    worker.Preview("first");
    // Without this wait "second" could replace "first" before the job took it, and Started would
    // differ from run to run.
    g.WaitStarted(1);
    worker.Preview("second");
    const std::uint64_t last = worker.Preview("third"); // overwrites "second" while "first" runs
    EXPECT_TRUE(worker.IsLatest(last));
    {
        std::lock_guard l(g.M);
        g.Open = true;
    }
    g.C.notify_all();
    g.WaitDelivered(1, g.Delivered);
    worker.Stop();
    // Read without the lock, which relies on Stop having ended the worker's thread.
    EXPECT_EQ(g.Started, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(g.Delivered, (std::vector<std::string>{"third"})); // "first" was overtaken: dropped
}

TEST(PreviewWorker, DroppedThumbnailsAreNotDelivered) {
    Gate g;
    TPreviewWorker worker(
        [](const std::string& name) {
            TPreviewResult r;
            r.Name = name;
            return r;
        },
        [&g](const std::string& name) {
            std::unique_lock l(g.M);
            g.Started.push_back(name);
            g.C.notify_all();
            g.C.wait(l, [&] { return g.Open; });
            return std::optional<TArgbImage>(TArgbImage{1, 1, {0}});
        },
        [](const TPreviewResult&) {},
        [&g](const TThumbnailResult& t) {
            std::lock_guard l(g.M);
            g.Thumbs.push_back(t.Name);
            g.C.notify_all();
        });
    // The gate keeps old1 in hand while the rest is queued, so the order of delivery does not
    // depend on timing.
    worker.RequestThumbnail("old1");
    g.WaitStarted(1);
    worker.RequestThumbnail("old2");
    worker.DropThumbnails(); // another group: old1 in hand and old2 queued are stale
    worker.RequestThumbnail("new1");
    worker.RequestThumbnail("new2");
    worker.RequestThumbnail("new2"); // asked twice, decoded once
    {
        std::lock_guard l(g.M);
        g.Open = true;
    }
    g.C.notify_all();
    // If a stale picture were delivered, it would be in the list too and the comparison below
    // would fail.
    g.WaitDelivered(2, g.Thumbs);
    worker.Stop();
    EXPECT_EQ(g.Thumbs, (std::vector<std::string>{"new2", "new1"})); // newest first
}

} // namespace
} // namespace dw
