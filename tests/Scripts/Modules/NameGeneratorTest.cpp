/*
 * Checks the name generator loader against the game's own lists, then feeds damaged copies of one
 * list to the JSON byte reader. The expected names are read from the assets themselves, so the
 * lists can change without edits here. The loader shares one generator between its callers, and
 * asking for the full one replaces a lite one.
 */
#include "Libraries/Hivekit/Json/KivJSON.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Resources/TextAsset.h"
#include "Scripts/Configs/NameData.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Helpers/NameGeneratorLoader.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

namespace Zumbrat {
namespace {

class NameGeneratorTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        RegisterGameTypes();
        Platform::AssetRoot::ClearOverride(); // the game's own assets
    }

    // Collects the values under content.names into a set, so duplicates collapse and a drawn name
    // can be looked up directly.
    static std::set<std::string> ListOf(const char* aPath) {
        const auto asset = Platform::Resources::Load<Platform::TextAsset>(aPath);
        std::set<std::string> names;
        const auto list = Hivekit::Json::KivJSON::LoadFromAsStream(asset.GetIfAlive())->Query("content.names")->AsArray();
        for (const auto& item : *list) names.insert(item->Value());
        return names;
    }
};

TEST_F(NameGeneratorTest, ShippedListsFeedTheFullGenerator) {
    const auto generator = NameGeneratorLoader::GetFull();
    const auto firstNames = ListOf("Zumbrat/NameData/FirstNames");
    const auto places = ListOf("Zumbrat/NameData/Places");
    ASSERT_FALSE(firstNames.empty());
    // The draws vary, so each is checked for membership in its list, not against a fixed name.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(firstNames.contains(generator->GetFirstName()));
        EXPECT_TRUE(places.contains(generator->GetPlace()));
    }
    EXPECT_FALSE(generator->GetMiddleName().empty());
    EXPECT_TRUE(Messages(Platform::LogType::Warning).empty());
}

TEST_F(NameGeneratorTest, LiteHasOnlyNamesAndFullRebuildsIt) {
    const auto lite = NameGeneratorLoader::GetLite();
    EXPECT_TRUE(ListOf("Zumbrat/NameData/Names").contains(lite->GetName()));
    EXPECT_EQ(lite->GetPlace(), "");
    // Repeated calls share one instance. Once the full generator exists, GetLite returns it too,
    // while a lite one obtained earlier stays a separate object.
    EXPECT_EQ(NameGeneratorLoader::GetLite(), lite);
    const auto full = NameGeneratorLoader::GetFull();
    EXPECT_NE(full, lite);
    EXPECT_EQ(NameGeneratorLoader::GetLite(), full);
    EXPECT_EQ(NameGeneratorLoader::GetFull(), full);
}

// Mutations of a shipped list: the byte reader reads or throws, never crashes.
TEST_F(NameGeneratorTest, MutatedShippedListNeverCrashesTheReader) {
    const auto asset = Platform::Resources::Load<Platform::TextAsset>("Zumbrat/NameData/Names");
    ASSERT_TRUE(asset);
    const auto shipped = asset->bytes();
    // A fixed seed gives the same mutations on each run, so a failing round can be repeated.
    std::mt19937 random(77);
    for (int round = 0; round < 3000; ++round) {
        // Each round starts from a fresh copy, so damage does not pile up.
        std::vector<std::byte> bytes(shipped.begin(), shipped.end());
        // Overwrites one to three bytes at random positions.
        for (int e = 0, edits = 1 + static_cast<int>(random() % 3); e < edits; ++e)
            bytes[random() % bytes.size()] = static_cast<std::byte>(random());
        // Cuts up to three bytes off the end, which adds truncated input to the mix.
        bytes.resize(bytes.size() - random() % 4);
        // A parsed result and a runtime_error both pass; an exception of another type escapes and
        // fails the test.
        try {
            (void)Hivekit::Json::KivJSONItem::LoadFromStream(bytes);
        } catch (const std::runtime_error&) {
        }
    }
}

} // namespace
} // namespace Zumbrat
