/*
 * Checks a name type the size of one pointer, where an empty name holds null and copies of a
 * filled one share its text. Identity() tells sharing from mere equality: two names can compare
 * equal and still hold separate texts. The later tests build on this: new walls and sectors start
 * with shared constant names, the cache hands out one text per exact spelling, and the index
 * numbers names while ignoring case. Sharing is checked again with several threads copying one
 * name at once.
 */
#include "model/level.h"
#include "model/name.h"
#include "model/name_index.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dw {
namespace {

TEST(Name, EmptyIsNullAndReadsAsTheEmptyString) {
    static_assert(sizeof(TName) == sizeof(void*));
    // The five ways to build an empty name, a null char pointer among them, must all end as the
    // same null state, so code may test Identity() alone.
    for (const TName& n : {TName(), TName(""), TName(std::string()), TName(std::string_view()),
                           TName(static_cast<const char*>(nullptr))}) {
        EXPECT_TRUE(n.empty());
        EXPECT_EQ(n.Identity(), nullptr);
        EXPECT_EQ(n.size(), 0u);
        EXPECT_STREQ(n.c_str(), "");
        const std::string& s = n;
        EXPECT_EQ(s, "");
    }
    TName n("ROCK.PCX");
    n = "";
    EXPECT_EQ(n.Identity(), nullptr);
    n = "ROCK.PCX";
    n.clear();
    EXPECT_TRUE(n.empty());
}

TEST(Name, CopiesShareTheTextAndSettingAStringNeverChangesAShare) {
    TName a("Wall.pcx");
    TName b = a;
    EXPECT_EQ(a.Identity(), b.Identity());
    // Assigning a string gives b a text of its own instead of writing into the one it shares with
    // a.
    b = "Floor.pcx";
    EXPECT_EQ(a, "Wall.pcx"); // the copy's new text left the first alone
    EXPECT_EQ(b, "Floor.pcx");
    EXPECT_NE(a.Identity(), b.Identity());

    TName c(std::move(b));
    EXPECT_TRUE(b.empty()); // NOLINT(bugprone-use-after-move): a moved name is empty
    EXPECT_EQ(c, "Floor.pcx");
    c = a;
    c = c; // self-assignment keeps the text alive
    EXPECT_EQ(c, "Wall.pcx");
    EXPECT_EQ(c.Identity(), a.Identity());
    {
        // Here a, c and last hold one text; after the two clears only last does, so the text must
        // outlive the name it was first made for.
        TName last = a;
        a.clear();
        c.clear();
        EXPECT_EQ(last, "Wall.pcx"); // the last holder keeps the text
    }
}

TEST(Name, ComparesByTextWithNamesAndEveryStringForm) {
    const TName a("SKY.PCX"), same("SKY.PCX"), lower("sky.pcx"), empty;
    const std::string s = "SKY.PCX";
    const std::string_view v = "SKY.PCX";
    // Building from equal strings does not merge the texts, so the equality below has to come from
    // comparing characters, not pointers.
    EXPECT_NE(a.Identity(), same.Identity());
    EXPECT_TRUE(a == same);
    EXPECT_TRUE(a == s && s == a && a == v && v == a && a == "SKY.PCX" && "SKY.PCX" == a);
    EXPECT_TRUE(a != lower && a != "sky.pcx" && empty != a && empty == "" && empty == std::string());
    // Order is by character code, where capitals sort before small letters ('S' is 83, 's' is
    // 115), and a prefix such as "SKY" sorts before the longer "SKY.PCX".
    EXPECT_TRUE(a < lower && a < "sky" && "SKY" < a && empty < a && !(a < same) && a <= same);
    EXPECT_TRUE(std::string("A") < a && a > std::string_view("A"));

    std::ostringstream out;
    out << a << '|' << empty << '|';
    EXPECT_EQ(out.str(), "SKY.PCX||");
    EXPECT_EQ(a + "-x", "SKY.PCX-x");
    EXPECT_EQ("x-" + a, "x-SKY.PCX");
    EXPECT_EQ(std::string("x-") + a + std::string("-y"), "x-SKY.PCX-y");
}

TEST(Name, ASharedTextLivesWhileCopiesComeAndGoOnThreads) {
    const TName shared("RANCH");
    std::vector<std::thread> threads;
    // Four threads copy the same object through a reference. Each vector grows to 65 copies and
    // then drops them together, so holders are added and released concurrently. One lost update of
    // the holder count could free the text while shared still uses it, or leave it unfreed.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            std::vector<TName> copies;
            for (int i = 0; i < 20000; ++i) {
                copies.push_back(shared);
                if (copies.size() > 64) copies.clear();
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(shared, "RANCH");
    TName last = shared;
    EXPECT_EQ(last.Identity(), shared.Identity());
}

TEST(Name, NewItemsShareTheConstantDefaultsWhichCopiesNeverFree) {
    TSector s;
    TWall w;
    for (const TName* n : {&w.Mid.Name, &w.Top.Name, &w.Bot.Name, &s.FloorTx.Name, &s.CeilingTx.Name}) {
        EXPECT_EQ(*n, "DEFAULT.PCX");
        EXPECT_EQ(n->Identity(), DefaultTextureName().Identity());
    }
    EXPECT_TRUE(w.Overlay.Name.empty() && s.Name.empty());
    EXPECT_EQ(s.Palette, "RANCH");
    EXPECT_EQ(s.ColorMap.Identity(), s.Palette.Identity());
    EXPECT_EQ(s.FloorSound, "NULL");
    {
        // A thousand holders of the constant come and go, one of them by way of a move. If
        // releasing them could free the constant, the check after this block would read a dead
        // text.
        std::vector<TName> copies(1000, NullSoundName());
        TName last = std::move(copies.back());
    }
    EXPECT_EQ(s.FloorSound, "NULL");
    EXPECT_EQ(TSector().FloorSound.Identity(), s.FloorSound.Identity());
}

TEST(NameCache, GivesOneTextPerSpelling) {
    TNameCache cache;
    // The result is kept by reference while other spellings are looked up, so a later lookup must
    // not move or replace this entry. Unlike the index below, the cache is case sensitive.
    const TName& a = cache.Get("SPIRIT");
    EXPECT_EQ(cache.Get(std::string("SPIRIT")).Identity(), a.Identity());
    EXPECT_NE(cache.Get("spirit").Identity(), a.Identity());
    EXPECT_EQ(cache.Get("").Identity(), nullptr);
}

TEST(NameIndex, NumbersNamesByFirstUseWhateverTheirCaseAndWhetherTheyShareATextOrNot) {
    const TName wall("Wall.pcx"), wallUpper("WALL.PCX"), wallAgain("Wall.pcx"), floor("floor.pcx");
    const TName wallCopy = wall, upperCopy = wallUpper;
    struct Ref {
        const TName* Name;
        std::int32_t Index;
    };
    // The table mixes names sharing a text (wall and wallCopy), a separate text of the same
    // spelling (wallAgain) and one of another case (wallUpper). All four get 0, and floor gets 1
    // as the second distinct name. Empty names get -1 and use up no number.
    const Ref refs[] = {{&wall, 0},      {&wallCopy, 0}, {&wallUpper, 0}, {&wallAgain, 0}, {&floor, 1},
                        {&upperCopy, 0}, {&wall, 0},     {&floor, 1},     {&wallUpper, 0}};
    TNameIndex index;
    const TName none;
    EXPECT_EQ(index.IndexOf(none), -1);
    for (const Ref& r : refs) EXPECT_EQ(index.IndexOf(*r.Name), r.Index) << r.Name->str();
    EXPECT_EQ(index.IndexOf(none), -1);
    EXPECT_EQ(index.Count(), 2u);
    EXPECT_EQ(index.Names(), (std::vector<std::string>{"Wall.pcx", "floor.pcx"}));

    // The first spelling met is the one kept, also when it comes through another text.
    TNameIndex upperFirst;
    EXPECT_EQ(upperFirst.IndexOf(upperCopy), 0);
    EXPECT_EQ(upperFirst.IndexOf(wall), 0);
    EXPECT_EQ(upperFirst.IndexOf(floor), 1);
    EXPECT_EQ(upperFirst.IndexOf(wallAgain), 0);
    EXPECT_EQ(upperFirst.Names(), (std::vector<std::string>{"WALL.PCX", "floor.pcx"}));

    // Many texts, met again in another order and through other texts of other cases.
    std::vector<TName> texts, others;
    for (int i = 0; i < 300; ++i) {
        texts.emplace_back("t" + std::to_string(i) + ".pcx");
        others.emplace_back("T" + std::to_string(i) + ".PCX");
    }
    TNameIndex many;
    for (int i = 0; i < 300; ++i) ASSERT_EQ(many.IndexOf(texts[static_cast<std::size_t>(i)]), i);
    // Going backwards, the upper case name is asked for first: "T299.PCX" is a text the index has
    // not met, so it can only be matched by its letters, and must give 299 without adding an
    // entry.
    for (int i = 299; i >= 0; --i) {
        ASSERT_EQ(many.IndexOf(others[static_cast<std::size_t>(i)]), i);
        ASSERT_EQ(many.IndexOf(texts[static_cast<std::size_t>(i)]), i);
    }
    EXPECT_EQ(many.Count(), 300u);
    EXPECT_EQ(many.Names()[299], "t299.pcx");
}

} // namespace
} // namespace dw
