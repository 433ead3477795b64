// The shipped UI art: every sprite asset names a region inside the atlas PNG (read by the
// texture loader), and the atlas tool, run afresh, writes the committed files byte for byte.
#include "Platform/Loading/Resources.h"
#include "Platform/Render/Texture.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/UiTypes.h"
#include "Support/MachineSkip.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Platform;
using namespace Platform::UI;

namespace {

// Root for the paths of both tests, so the sprite folder, the tool and the committed files come
// from the same source tree.
const std::filesystem::path kSource = STUBWERK_SOURCE_DIR;

// Binary mode keeps PNG bytes and line endings as they are on disk. A file that cannot be opened
// reads as an empty string, so a missing counterpart shows up as a difference from any non-empty
// file.
std::string ReadAll(const std::filesystem::path& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UiAtlasTest : public TestSupport::StaticsFixture {};

TEST_F(UiAtlasTest, EverySpriteLiesInsideTheAtlas) {
    // The UI types are registered before the first load, which has to turn a data file into a
    // Sprite.
    RegisterUiTypes();
    int sprites = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "assets/Resources/UI/Sprites")) {
        const std::string file = entry.path().filename().string();
        // Cut at the first dot, so a double extension goes too: coin.asset.json becomes coin, the
        // name that Resources::Load takes.
        const std::string name = file.substr(0, file.find('.'));
        auto sprite = Resources::Load<Sprite>("UI/Sprites/" + name);
        // ASSERT ends the test here because the lines below dereference the sprite and its atlas.
        ASSERT_TRUE(sprite) << file;
        const Ref<Texture>& atlas = sprite->Atlas();
        ASSERT_TRUE(atlas) << file;
        // The rect is x, y, width and height, so x + z is the right edge and y + w the top one.
        // Touching the atlas edge is allowed.
        const Vector4 r = sprite->rect;
        EXPECT_GE(r.x, 0.0f) << file;
        EXPECT_GE(r.y, 0.0f) << file;
        EXPECT_LE(r.x + r.z, static_cast<float>(atlas->data().width)) << file;
        EXPECT_LE(r.y + r.w, static_cast<float>(atlas->data().height)) << file;
        // Opposite borders may meet but not overlap: a region 48 wide can take 16 + 16, or 24 + 24
        // with no middle left.
        EXPECT_LE(sprite->border.x + sprite->border.z, r.z) << file;
        EXPECT_LE(sprite->border.y + sprite->border.w, r.w) << file;
        ++sprites;
    }
    // A lower bound on the count, so that an almost empty folder cannot pass by checking next to
    // nothing.
    EXPECT_GE(sprites, 10);
    // The coin's middle is opaque gold: the region and the rows' order (bottom first) agree.
    auto coin = Resources::Load<Sprite>("UI/Sprites/coin");
    const TextureData& d = coin->Atlas()->data();
    const int x = static_cast<int>(coin->rect.x + coin->rect.z / 2);
    const int y = static_cast<int>(coin->rect.y + coin->rect.w / 2);
    // Four bytes per pixel and width pixels per row. The cast comes first so that the whole offset
    // is computed as std::size_t.
    const std::uint8_t* p = &d.rgba[(static_cast<std::size_t>(y) * d.width + x) * 4];
    EXPECT_EQ(p[3], 255);
    EXPECT_GT(p[0], 200);
    EXPECT_GT(p[1], 120);
    EXPECT_LT(p[2], 160);
}

TEST_F(UiAtlasTest, TheToolRebuildsTheCommittedFiles) {
    // The output is discarded and only the exit status counts. A machine without python3 skips the
    // test instead of failing it.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) MACHINE_SKIP() << "python3 is needed to run the atlas tool";
    // The tool writes into a temporary folder, which leaves the committed files untouched for the
    // comparison.
    TestSupport::TempDir out("stubwerk-uiatlas");
    // The single quotes keep a path with spaces together as one shell argument.
    const std::string command = "python3 '" + (kSource / "tools/uiatlas/uiatlas.py").string() + "' --out '" +
                                out.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    // The walk follows the fresh output, so each file the tool writes here needs a committed
    // counterpart at the same relative path.
    for (const char* folder : {"tools/uiatlas/art", "assets/Resources/UI/Atlas", "assets/Resources/UI/Sprites"}) {
        for (const auto& entry : std::filesystem::directory_iterator(out.path() / folder)) {
            const auto relative = std::filesystem::path(folder) / entry.path().filename();
            EXPECT_EQ(ReadAll(entry.path()), ReadAll(kSource / relative))
                << relative << " differs: run python3 tools/uiatlas/uiatlas.py";
            ++compared;
        }
    }
    // Guards against a tool run that succeeds but writes hardly anything.
    EXPECT_GT(compared, 20);
}

} // namespace
