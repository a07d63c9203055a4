#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace lichtest {

// An empty folder for the running test, under the system's temporary one.
// The process id in its name keeps apart the same test run by several
// builds at once on one machine, which a name of the test alone does not.
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
#ifdef _WIN32
    const int process = _getpid();
#else
    const int process = static_cast<int>(getpid());
#endif
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   (prefix + std::to_string(process) + "-" +
                                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace lichtest
