#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "grid_oracle.hpp"
#include "run_program.hpp"

namespace lichtest {

inline constexpr const char* monthcal = MONTHCAL_PATH;
inline constexpr const char* yearcal = YEARCAL_PATH;
inline constexpr const char* cycleyear = CYCLEYEAR_PATH;
inline constexpr const char* lunardate = LUNARDATE_PATH;
inline constexpr const char* solardate = SOLARDATE_PATH;
inline constexpr const char* lunarcal = LUNARCAL_PATH;
inline constexpr const char* lunaryear = LUNARYEAR_PATH;
inline constexpr const char* lunarevents = LUNAREVENTS_PATH;

// The prompt each program writes first; yearcal, cycleyear and lunaryear
// share theirs.
inline constexpr const char* monthcalPrompt = "Nhap thang, nam (sau 1900): ";
inline constexpr const char* yearPrompt = "Nhap nam: ";
inline constexpr const char* lunardatePrompt = "Nhap ngay, thang, nam: ";
inline constexpr const char* solardatePrompt = "Nhap ngay, thang, nam am lich: ";
inline constexpr const char* lunarcalPrompt = "Nhap thang, nam: ";

inline std::string goldenFile(const std::string& name) {
    return std::string(GOLDEN_DIR) + "/" + name;
}

inline std::string goldenVietnameseFile(const std::string& name) {
    return std::string(GOLDEN_VI_DIR) + "/" + name;
}

// The command line of the golden case CASE.in: the lines of CASE.args
// beside it, or none.
inline std::vector<std::string> goldenArguments(std::filesystem::path input) {
    input.replace_extension(".args");
    return std::filesystem::is_regular_file(input) ? splitLines(readFile(input.string()))
                                                   : std::vector<std::string>{};
}

} // namespace lichtest
