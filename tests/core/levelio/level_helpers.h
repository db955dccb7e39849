/*
 * Checks that a level read back from disk matches the one that was saved. ExpectReadsBackAs passes
 * each wanted floating-point value through the same text form the writer uses and then compares
 * exactly, with no tolerance. It goes from the header values to the shades, the sectors with their
 * vertices and walls, and last the objects. Each list's count is asserted before its elements are
 * indexed, and nothing is kept between calls.
 */
#pragma once
// Shared by the level file tests: loading from texts, the log in the order written, and
// comparing a level with the one it was saved from.
#include "base/format.h"
#include "base/log.h"
#include "base/text_case.h"
#include "base/values.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include "support/message_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dw::test {

// A value as the writer's two decimals give it back.
inline double P2(double v) {
    // ValDouble needs somewhere to put its success flag, and it is not looked at here. For example
    // 1.234 becomes the text 1.23, and the result is the double parsed from that text, so it can
    // be compared with == to a value read from a file.
    bool ok;
    return ValDouble(FmtFixed(v, 2), ok);
}

inline double G15(double v) {
    bool ok;
    return ValDouble(FmtGeneral(v, 15), ok);
}

// What reading a saved level gives back: names from the tables (letter case of the first
// use), values at the writer's two decimals, slopes only where their flag bit is set.
inline void ExpectReadsBackAs(const TLevel& want, const TLevel& got) {
    // The order of the arguments matters: a is the wanted texture and gets rounded, b is the one
    // read and must already hold the rounded value. Names are compared in upper case because a
    // name read back has the spelling of its first use in the table.
    auto tx = [](const TTexture& a, const TTexture& b, const char* what) {
        EXPECT_EQ(UpperCase(a.Name), UpperCase(b.Name)) << what;
        EXPECT_EQ(P2(a.OffsetX), b.OffsetX) << what;
        EXPECT_EQ(P2(a.OffsetY), b.OffsetY) << what;
    };
    EXPECT_EQ(want.LevelName, got.LevelName);
    EXPECT_EQ(want.Music, got.Music);
    EXPECT_EQ(P2(want.ParallaxX), got.ParallaxX);
    EXPECT_EQ(P2(want.ParallaxY), got.ParallaxY);
    // A failed ASSERT returns from this function only, so the calling test runs on after it. It
    // also keeps the loop below from indexing past the shorter list.
    ASSERT_EQ(want.Shades.Count(), got.Shades.Count());
    for (int i = 0; i < want.Shades.Count(); ++i) {
        const TShade &a = want.Shades[i], &b = got.Shades[i];
        EXPECT_TRUE(a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue && a.Level == b.Level && a.Kind == b.Kind)
            << "shade " << i;
    }
    ASSERT_EQ(want.Sectors.Count(), got.Sectors.Count());
    for (int i = 0; i < want.Sectors.Count(); ++i) {
        SCOPED_TRACE("sector " + std::to_string(i));
        const TSector &a = want.Sectors[i], &b = got.Sectors[i];
        EXPECT_EQ(a.ID, b.ID);
        // A name ends at its first space in the file: "BIG HALL" reads back as "BIG". Without a
        // space find gives npos and substr keeps the whole name.
        EXPECT_EQ(a.Name.str().substr(0, a.Name.str().find(' ')), b.Name);
        EXPECT_EQ(a.Ambient, b.Ambient);
        EXPECT_EQ(UpperCase(a.Palette), UpperCase(b.Palette));
        EXPECT_EQ(UpperCase(a.ColorMap), UpperCase(b.ColorMap));
        EXPECT_EQ(P2(a.Friction), b.Friction);
        EXPECT_EQ(G15(a.Gravity), b.Gravity); // written with 15 digits
        EXPECT_EQ(P2(a.Elasticity), b.Elasticity);
        EXPECT_EQ(P2(a.VelocityX), b.VelocityX);
        EXPECT_EQ(P2(a.VelocityY), b.VelocityY);
        EXPECT_EQ(P2(a.VelocityZ), b.VelocityZ);
        EXPECT_EQ(a.VAdjoin, b.VAdjoin);
        EXPECT_EQ(a.FloorSound, b.FloorSound);
        EXPECT_EQ(P2(a.FloorY), b.FloorY);
        EXPECT_EQ(P2(a.CeilingY), b.CeilingY);
        tx(a.FloorTx, b.FloorTx, "floor");
        tx(a.CeilingTx, b.CeilingTx, "ceiling");
        tx(a.FloorOverlay, b.FloorOverlay, "floor overlay");
        tx(a.CeilingOverlay, b.CeilingOverlay, "ceiling overlay");
        EXPECT_EQ(P2(a.FloorAngle), b.FloorAngle);
        EXPECT_EQ(P2(a.CeilingAngle), b.CeilingAngle);
        EXPECT_EQ(P2(a.FloorOverlayAngle), b.FloorOverlayAngle);
        EXPECT_EQ(P2(a.CeilingOverlayAngle), b.CeilingOverlayAngle);
        EXPECT_EQ(a.Flags, b.Flags);
        // Without the flag the expected slope is all zeros, whatever the saved level held. The
        // indices are then 0 and not -1.
        auto slope = [](const TSlope& s, bool set) {
            return set ? TSlope{s.Sector, s.Wall, P2(s.Angle)} : TSlope{0, 0, 0};
        };
        TSlope fs = slope(a.FloorSlope, a.IsFlagSet(SF_FLOORSLOPED)),
               cs = slope(a.CeilingSlope, a.IsFlagSet(SF_CEILINGSLOPED));
        EXPECT_TRUE(fs.Sector == b.FloorSlope.Sector && fs.Wall == b.FloorSlope.Wall && fs.Angle == b.FloorSlope.Angle);
        EXPECT_TRUE(cs.Sector == b.CeilingSlope.Sector && cs.Wall == b.CeilingSlope.Wall &&
                    cs.Angle == b.CeilingSlope.Angle);
        EXPECT_EQ(a.Layer, b.Layer);
        ASSERT_EQ(a.Vertices.Count(), b.Vertices.Count());
        for (int k = 0; k < a.Vertices.Count(); ++k) {
            EXPECT_EQ(P2(a.Vertices[k].X), b.Vertices[k].X);
            EXPECT_EQ(P2(a.Vertices[k].Z), b.Vertices[k].Z);
        }
        ASSERT_EQ(a.Walls.Count(), b.Walls.Count());
        for (int k = 0; k < a.Walls.Count(); ++k) {
            SCOPED_TRACE("wall " + std::to_string(k));
            const TWall &p = a.Walls[k], &q = b.Walls[k];
            EXPECT_EQ(p.ID, q.ID);
            EXPECT_EQ(p.V1, q.V1);
            EXPECT_EQ(p.V2, q.V2);
            tx(p.Mid, q.Mid, "mid");
            tx(p.Top, q.Top, "top");
            tx(p.Bot, q.Bot, "bot");
            tx(p.Overlay, q.Overlay, "overlay");
            EXPECT_EQ(p.Adjoin, q.Adjoin);
            EXPECT_EQ(p.Mirror, q.Mirror);
            EXPECT_EQ(p.DAdjoin, q.DAdjoin);
            EXPECT_EQ(p.DMirror, q.DMirror);
            EXPECT_EQ(p.Flags, q.Flags);
            EXPECT_EQ(p.Light, q.Light);
        }
    }
    ASSERT_EQ(want.Objects.Count(), got.Objects.Count());
    for (int i = 0; i < want.Objects.Count(); ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        const TOB &a = want.Objects[i], &b = got.Objects[i];
        // Object names are cut at the first space just as sector names are.
        EXPECT_EQ(a.Name.str().substr(0, a.Name.str().find(' ')), b.Name);
        EXPECT_EQ(a.ID, b.ID);
        EXPECT_EQ(a.Sector, b.Sector);
        EXPECT_EQ(P2(a.X), b.X);
        EXPECT_EQ(P2(a.Y), b.Y);
        EXPECT_EQ(P2(a.Z), b.Z);
        EXPECT_EQ(P2(a.Pch), b.Pch);
        EXPECT_EQ(P2(a.Yaw), b.Yaw);
        EXPECT_EQ(P2(a.Rol), b.Rol);
        EXPECT_EQ(a.Flags1, b.Flags1);
        EXPECT_EQ(a.Flags2, b.Flags2);
    }
}

} // namespace dw::test
