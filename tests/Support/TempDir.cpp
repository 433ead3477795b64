/*
 * Makes a uniquely named folder, fills it with files on request and deletes the whole tree at the
 * end; a failure to create or write is reported as a test failure, not thrown.
 */
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace TestSupport {

TempDir::TempDir(std::string_view aPrefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(aPrefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so afterwards pattern holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        return;
    }
    _path = pattern;
}

TempDir::~TempDir() {
    if (_path.empty()) return;
    // Taking the error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TempDir::Write(const std::filesystem::path& aRelative, std::string_view aText) const {
    const std::filesystem::path file = _path / aRelative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(aText.data(), static_cast<std::streamsize>(aText.size()));
    if (!out) ADD_FAILURE() << "cannot write " << file;
}

} // namespace TestSupport
