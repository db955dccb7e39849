#pragma once
// Texts and helpers of the map window's project commands that are not part of the window.
#include <string>

namespace dw {

inline constexpr const char* LevelOpenFilter =
    "Outlaws files(*.lab;*.lvt)|*.lab;*.lvt|LAB Files(*.lab)|*.lab|Levels(*.lvt)|*.lvt";
inline constexpr const char* SaveProjectFilter = "Outlaws levels (*.lvt)|*.lvt";
inline constexpr const char* SaveQuestionText = "Level has been modified. Do you want to SAVE ?";

// The caption of a recent project's menu item: the path itself up to 20 characters, else the
// start of its directory, "...", and the file (or entry) name.
std::string RecentCaption(const std::string& path);

// The name New gives a level: the file-name part of the first 8 characters typed, or
// "Untitled" when that leaves no usable name.
std::string NewLevelName(const std::string& typed);

} // namespace dw
