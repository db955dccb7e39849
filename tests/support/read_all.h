#pragma once
// The whole of an open file, a disk file or a container's entry, read in one call.
#include "base/files.h"

#include <gtest/gtest.h>

#include <string>

namespace dw::test {

inline std::string ReadAll(TFile& f) {
    std::string s(static_cast<std::size_t>(f.Fsize()), '\0');
    EXPECT_EQ(f.Fread(s.data(), f.Fsize()), f.Fsize());
    return s;
}

} // namespace dw::test
