#include "model/multi_selection.h"

#include "base/errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace dw;

TEST(MultiSelection, KeysAreFixedWidth) {
    TMultiSelection m;
    EXPECT_EQ(m.AddSector(7), 0);
    EXPECT_EQ(m.AddWall(7, 12), 1);
    EXPECT_EQ(m.Strings(0), "   7");
    EXPECT_EQ(m.Strings(1), "   7  12");
}

TEST(MultiSelection, WallAndVertexEntriesGiveTheirSector) {
    TMultiSelection m;
    m.AddWall(3, 15);
    m.AddVertex(-1, 9999);
    EXPECT_EQ(m.GetSector(0), 3);
    EXPECT_EQ(m.GetWall(0), 15);
    EXPECT_EQ(m.GetSector(1), -1);
    EXPECT_EQ(m.GetVertex(1), 9999);
    // Fields are positional: sector 15 wall 3 is another key.
    EXPECT_EQ(m.FindWall(15, 3), -1);
    EXPECT_EQ(m.FindWall(3, 15), 0);
    // A sector key is shorter than any wall key.
    EXPECT_EQ(m.FindSector(3), -1);
}

TEST(MultiSelection, DuplicatesAreKeptAndFindGivesTheFirst) {
    TMultiSelection m;
    m.AddObject(4);
    m.AddObject(2);
    m.AddObject(4);
    EXPECT_EQ(m.Count(), 3);
    EXPECT_EQ(m.FindObject(4), 0);
    m.Delete(0);
    EXPECT_EQ(m.FindObject(4), 1);
    EXPECT_EQ(m.GetObject(0), 2);
    m.Clear();
    EXPECT_TRUE(m.Empty());
}

TEST(MultiSelection, BadFieldsAndPositionsRaise) {
    TMultiSelection m;
    m.AddSector(5);
    try {
        m.GetWall(0); // a sector entry has no second field
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_THROW(m.GetSector(1), EListError);
    EXPECT_THROW(m.Strings(-1), EListError);
    EXPECT_THROW(m.Delete(-1), EListError);
}

// Any int is an index: large levels pass 9,999, and the model allows negative ones.
TEST(MultiSelection, AnyIndexIsKeptAndFound) {
    const int cases[][2] = {{10000, 0}, {123456, 99999}, {-1000, -1}, {INT_MAX, INT_MIN}, {INT_MIN, 7}};
    TMultiSelection m;
    for (const auto& c : cases) {
        m.AddSector(c[0]);
        m.AddWall(c[0], c[1]);
    }
    for (int i = 0; i < 5; ++i) {
        const int a = cases[i][0], b = cases[i][1];
        EXPECT_EQ(m.FindSector(a), 2 * i) << a;
        EXPECT_EQ(m.FindVertex(a, b), 2 * i + 1) << a << " " << b;
        EXPECT_EQ(m.GetSector(2 * i), a);
        EXPECT_EQ(m.GetSector(2 * i + 1), a);
        EXPECT_EQ(m.GetWall(2 * i + 1), b);
    }
    EXPECT_EQ(m.FindWall(0, 10000), -1);
    EXPECT_EQ(m.FindSector(10001), -1);
    // Keys keep their format where the index fits and are just longer where it does not.
    EXPECT_EQ(m.Strings(0), "10000");
    EXPECT_EQ(m.Strings(1), "10000   0");
    EXPECT_EQ(m.Strings(5), "-1000  -1");
}

// Lookups stay right through deletes in the middle and appends after them, over many entries.
TEST(MultiSelection, LookupsFollowDeletesAndAppends) {
    TMultiSelection m;
    for (int i = 0; i < 30000; ++i) m.AddSector(i * 3);
    EXPECT_EQ(m.FindSector(3 * 20000), 20000);
    m.Delete(10); // every later entry moves up one
    EXPECT_EQ(m.FindSector(30), -1);
    EXPECT_EQ(m.FindSector(3 * 20000), 19999);
    m.AddSector(33); // a duplicate: the first stays the one found
    EXPECT_EQ(m.FindSector(33), 10);
    m.Delete(10);
    EXPECT_EQ(m.FindSector(33), m.Count() - 1);
    m.AddSector(5); // taken out again at once, as the clipboard does with the current item
    m.Delete(m.FindSector(5));
    EXPECT_EQ(m.FindSector(5), -1);
    EXPECT_EQ(m.FindSector(33), m.Count() - 1);
    TMultiSelection gone;
    gone.AddSector(0);
    gone.AddSector(33);
    gone.AddSector(1); // not in m
    EXPECT_EQ(m.DeleteAll(gone), 2);
    EXPECT_EQ(m.Count(), 29997);
    EXPECT_EQ(m.GetSector(0), 3);
    EXPECT_EQ(m.FindSector(36), 9);
    // A copy answers as the original does, and stays apart from it.
    TMultiSelection c = m;
    m.Clear();
    EXPECT_EQ(c.FindSector(89997), c.Count() - 1);
    EXPECT_EQ(m.FindSector(89997), -1);
    EXPECT_TRUE(c == c && !(c == m));
}

// A band merged at once does what its entries would one by one: toggle, add or subtract.
TEST(MultiSelection, MergeAppliesABandAsItsEntriesOneByOne) {
    struct Case {
        bool add, remove;
        std::vector<int> want;
    } cases[] = {
        {true, true, {4, 2, 12000, 4, 7, 30000}}, // toggle: the first 2 and the first 12,000 go
        {true, false, {2, 4, 12000, 2, 12000, 4, 7, 30000}},
        {false, true, {4, 2, 12000, 4}},
    };
    for (const Case& c : cases) {
        TMultiSelection m;
        for (int sc : {2, 4, 12000, 2, 12000, 4}) m.AddSector(sc);
        TMultiSelection band;
        for (int sc : {12000, 7, 2, 30000, 7}) band.AddSector(sc);
        TMultiSelection one = m; // the same band, entry by entry
        for (int sc : {12000, 7, 2, 30000}) {
            const int found = one.FindSector(sc);
            if (found >= 0 && c.remove) one.Delete(found);
            if (found < 0 && c.add) one.AddSector(sc);
        }
        m.Merge(band, c.add, c.remove);
        std::vector<int> got;
        for (int i = 0; i < m.Count(); ++i) got.push_back(m.GetSector(i));
        EXPECT_EQ(got, c.want) << c.add << c.remove;
        EXPECT_TRUE(m == one) << c.add << c.remove;
        EXPECT_EQ(m.FindSector(30000), c.add ? m.Count() - 1 : -1);
    }
}

// Sorting by marks where the span is narrow ends as sorting by comparisons, at every span: the
// entries at the ends of int, negatives, repeats, and walls among sectors.
TEST(MultiSelection, SortUniqueOrdersEachEntryOnce) {
    struct Case {
        const char* what;
        std::vector<int> in, want;
    } cases[] = {
        {"dense with repeats", {5, 3, 64, 3, 0, 63, 5, 65}, {0, 3, 5, 63, 64, 65}},
        {"negatives", {-1, -130, 2, -1, -65}, {-130, -65, -1, 2}},
        {"wide span", {INT_MAX, 7, INT_MIN, 7, 0}, {INT_MIN, 0, 7, INT_MAX}},
        {"one", {42}, {42}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        TMultiSelection m;
        for (int sc : c.in) m.AddSector(sc);
        (void)m.FindSector(0); // a lookup built before must not outlive the reordering
        m.SortUnique();
        std::vector<int> got;
        for (int i = 0; i < m.Count(); ++i) got.push_back(m.GetSector(i));
        EXPECT_EQ(got, c.want) << c.what;
        for (std::size_t i = 0; i < c.want.size(); ++i)
            EXPECT_EQ(m.FindSector(c.want[i]), static_cast<int>(i)) << c.what;
    }
    TMultiSelection mixed;
    mixed.AddWall(3, 1);
    mixed.AddSector(3);
    mixed.AddSector(1);
    mixed.AddWall(3, 1);
    mixed.SortUnique();
    TMultiSelection want;
    want.AddSector(1);
    want.AddSector(3);
    want.AddWall(3, 1);
    EXPECT_TRUE(mixed == want);
}
