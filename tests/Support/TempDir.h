#pragma once
// A fresh folder of its own under the system's temporary folder (unique to this process and
// this use, so tests never share or inherit files), removed with everything in it when the
// object goes. Fixtures keep one as a member and point the asset root or a store at it.
//
//   TestSupport::TempDir dir{"stubwerk-levels"};
//   dir.Write("Scenes/Level_1.scene.json", "{...}");
//   Platform::AssetRoot::SetOverride(dir.path());
#include <filesystem>
#include <string>
#include <string_view>

namespace TestSupport {

class TempDir {
public:
    // Fails the test (and leaves path() empty) when no folder can be made.
    explicit TempDir(std::string_view aPrefix = "stubwerk");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // Writes aText as the whole of path()/aRelative, making the folders on the way.
    void Write(const std::filesystem::path& aRelative, std::string_view aText) const;

private:
    std::filesystem::path _path;
};

} // namespace TestSupport
