/*
 * Loads a whole file into a string, and throws when it cannot be opened.
 */
#include "run_program.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lichtest {

std::string readFile(const std::string& path) {
    // Binary mode keeps line ends untouched on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace lichtest
