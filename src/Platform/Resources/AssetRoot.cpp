/*
 * Finds the assets folder and reads files below it. The override and the discovered folder are
 * kept in the current Context, and the lookups go through Root, so changing the override redirects
 * later calls at once. ReadFile resolves links before it compares paths, and opens the file only
 * after that comparison.
 */
#include "Platform/Resources/AssetRoot.h"

#include "Platform/Core/Context.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#ifndef STUBWERK_SOURCE_DIR
#define STUBWERK_SOURCE_DIR "."
#endif

namespace Platform {
namespace {
struct RootState {
    std::optional<std::filesystem::path> override;
    std::optional<std::filesystem::path> found; // discovered once per run
};
RootState& S() { return Context::Current().Get<RootState>(); }

std::filesystem::path Discover() {
    // A variable that is set but empty counts as unset. A non-empty value is taken as it is,
    // without checking that the folder exists.
    if (const char* env = std::getenv("STUBWERK_ASSETS"); env && *env) return env;
    std::error_code error;
    // This link exists on Linux. Where it cannot be read, error is set and the source folder is
    // used instead of an exception being thrown.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    return std::filesystem::path(STUBWERK_SOURCE_DIR) / "assets";
}
} // namespace

std::filesystem::path AssetRoot::Root() {
    auto& s = S();
    if (s.override) return *s.override;
    if (!s.found) s.found = Discover();
    return *s.found;
}

void AssetRoot::SetOverride(std::filesystem::path aRoot) { S().override = std::move(aRoot); }
// The folder found earlier is still remembered, so Root returns to it without a new search; Reset
// forgets both.
void AssetRoot::ClearOverride() { S().override.reset(); }

bool AssetRoot::Exists(const std::string& aRelative) {
    std::error_code error;
    return std::filesystem::is_regular_file(Root() / aRelative, error);
}

Result<std::string> AssetRoot::ReadFile(const std::string& aRelative) {
    std::error_code error;
    // The root is resolved as well, since a link within it would otherwise make the resolved files
    // below it seem to lie outside.
    const std::filesystem::path root = std::filesystem::canonical(Root(), error);
    if (error) return Fail("no such file");
    const std::filesystem::path real = std::filesystem::canonical(root / aRelative, error);
    if (error || !std::filesystem::is_regular_file(real, error)) return Fail("no such file");
    // Compared by path elements, so "/assets-other" is not inside "/assets".
    const auto inside = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    // The root's end is reached only if the real path begins with all of its elements. For root
    // /a/assets and real path /a/b.txt the comparison stops at "assets", and the file is refused.
    if (inside.first != root.end()) return Fail("refused: its real path lies outside the assets folder");
    // The checked real path is opened, not the given one.
    std::ifstream in(real, std::ios::binary);
    if (!in) return Fail("cannot be opened");
    // Read at the size the file has, in one go; a file that grew since is read to its end.
    std::string text;
    // If the size cannot be had, text stays empty and the block below reads the whole stream.
    if (const std::uintmax_t size = std::filesystem::file_size(real, error); !error) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file that shrank gives fewer bytes than asked for; the unused tail is cut off. That
        // short read also makes the stream test false, so the next block is skipped.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in && in.peek() != std::ifstream::traits_type::eof()) {
        std::ostringstream rest;
        rest << in.rdbuf();
        text += std::move(rest).str();
    }
    // Reaching the end early does not set bad, so only a real I/O error is reported.
    if (in.bad()) return Fail("cannot be read");
    return text;
}

void AssetRoot::Reset() {
    auto& s = S();
    s.override.reset();
    s.found.reset();
}

} // namespace Platform
