#pragma once

#include <string>

namespace lichtest {

inline constexpr const char* monthcal = MONTHCAL_PATH;
inline constexpr const char* yearcal = YEARCAL_PATH;
inline constexpr const char* cycleyear = CYCLEYEAR_PATH;
inline constexpr const char* lunardate = LUNARDATE_PATH;
inline constexpr const char* solardate = SOLARDATE_PATH;
inline constexpr const char* lunarcal = LUNARCAL_PATH;

inline std::string goldenFile(const std::string& name) {
    return std::string(GOLDEN_DIR) + "/" + name;
}

} // namespace lichtest
