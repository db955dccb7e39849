#pragma once
// The product's name and version, as the about box, --version and the command-line tool show them.
namespace dw {

inline constexpr const char* ProductName = "Dustwork";
inline constexpr const char* VersionLine = "Version 1.0 beta 3";

} // namespace dw
