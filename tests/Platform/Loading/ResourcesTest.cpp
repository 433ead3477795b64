/*
 * Checks how Resources turns a path into a file below the asset root and which paths it refuses.
 * The tests write files into the fixture's root, load them by a path without its ending, and
 * compare the result and the logged errors. A path can be refused for its text, or for the real
 * location that a symbolic link leads to; either way the result is empty and an error is logged.
 * Loaded assets and templates stay in a cache until the Context is reset.
 */
#include "Platform/Core/Context.h"
#include "Platform/Serialization/DataTestTypes.h"

#include "Platform/Loading/Resources.h"
#include "Platform/Resources/AssetRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Platform;
using DataTests::Kinds;

namespace {

class ResourcesTest : public DataTests::DataFixture {};

TEST_F(ResourcesTest, UnsafePathsAreRefusedAndNeverOpened) {
    // A loadable file outside Resources/: reaching it would load it.
    Write("secret.asset.json", R"({"type": "DataTests.Kinds"})");
    // Several rows below are odd spellings of this path that would reach the file if they were
    // tidied up first. The plain spelling is loaded at the end.
    Write("Resources/K/ok.asset.json", R"({"type": "DataTests.Kinds"})");
    struct Row {
        std::string path;
        const char* reason;
    };
    // "K/../../secret" starts inside the folder and still counts as climbing out. The last path
    // needs its explicit length of 6 (four characters, the NUL and the x), because a string built
    // from the bare literal would stop at the NUL and become the valid "K/ok".
    const std::vector<Row> rows = {
        {"../secret", "climbs out with \"..\""},
        {"K/../../secret", "climbs out with \"..\""},
        {(root / "secret").string(), "absolute"},
        {"/K/ok", "absolute"},
        {"K\\ok", "backslash"},
        {"K//ok", "empty segment"},
        {"K/", "empty segment"},
        {"", "empty"},
        {std::string("K/ok\0x", 6), "NUL"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // The counts below are per row, so errors of the row before must go.
        logs.clear();
        EXPECT_FALSE(Resources::Load<Kinds>(row.path));
        EXPECT_FALSE(Resources::LoadText(row.path));
        const auto errors = Messages(LogType::Error);
        // One error from Load and one from LoadText: both entry points apply the check. Fatal,
        // because errors[0] is read next.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("refused resource path"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(row.reason), std::string::npos) << errors[0];
    }
    // A refused path leaves no cache entry behind.
    EXPECT_EQ(Resources::CachedCount(), 0u);
    EXPECT_TRUE(Resources::Load<Kinds>("K/ok"));
}

TEST_F(ResourcesTest, SymbolicLinksAreFollowedOnlyWhileTheyStayInsideTheAssetsFolder) {
    // Beside the root, sharing its name as a prefix: outside all the same.
    const std::filesystem::path outside = root.string() + "-outside";
    std::filesystem::create_directories(outside / "K");
    std::ofstream(outside / "secret.asset.json") << R"({"type": "DataTests.Kinds", "fields": {"title": "secret"}})";
    std::ofstream(outside / "K" / "deep.asset.json") << R"({"type": "DataTests.Kinds"})";
    std::ofstream(outside / "notes.txt") << "secret";
    Write("Resources/K/real.asset.json", R"({"type": "DataTests.Kinds", "fields": {"title": "real"}})");
    std::filesystem::create_directories(root / "Resources" / "Links");
    const auto link = [&](const std::string& aName, const std::filesystem::path& aTarget) {
        std::filesystem::create_symlink(aTarget, root / "Resources" / "Links" / aName);
    };
    link("file.asset.json", outside / "secret.asset.json");
    // A relative target counts from the folder that holds the link: three steps up leave Links,
    // Resources and the root, and the path then enters the folder beside it.
    link("relative.asset.json", "../../../" + outside.filename().string() + "/secret.asset.json");
    // Here the link is in the middle of the path and the file at its end is an ordinary one, so
    // looking at the last segment alone would not find it.
    link("Folder", outside / "K");
    link("notes.txt", outside / "notes.txt");
    link("inside.asset.json", "../K/real.asset.json");

    const std::string refused = "refused: its real path lies outside the assets folder";
    EXPECT_FALSE(Resources::Load<Kinds>("Links/file"));
    EXPECT_FALSE(Resources::Load<Kinds>("Links/relative"));
    EXPECT_FALSE(Resources::Load<Kinds>("Links/Folder/deep"));
    EXPECT_FALSE(Resources::LoadText("Links/notes"));
    // The messages name the path below Resources that was asked for, not the place the link leads
    // to.
    EXPECT_EQ(Errors(), "Resources: Resources/Links/file.asset.json: " + refused + "\n" +
                            "Resources: Resources/Links/relative.asset.json: " + refused + "\n" +
                            "Resources: Resources/Links/Folder/deep.asset.json: " + refused + "\n" +
                            "Resources: Resources/Links/notes.txt: " + refused + "\n");
    // A link to a file inside the root is followed.
    const Ref<Kinds> inside = Resources::Load<Kinds>("Links/inside");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->title, "real");
    // This folder is not below the root, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

TEST_F(ResourcesTest, TextAndBytesAreReadExactly) {
    Write("Resources/Texts/a.txt", "line\r\nnext");
    Write("Resources/Texts/a.json", "not this one");
    Write("Resources/Texts/plain.json", "{ not parsed");
    // The length is given because the second byte is a NUL, which would end a string built from
    // the literal.
    Write("Resources/Zumbrat/NameData.bytes", std::string("\x01\x00\xff", 3));

    EXPECT_EQ(Resources::LoadText("Texts/a"), "line\r\nnext"); // .txt comes first
    // With no .txt of that name the .json is taken. It comes back as plain text, so broken JSON is
    // no error here.
    EXPECT_EQ(Resources::LoadText("Texts/plain"), "{ not parsed");
    EXPECT_EQ(Resources::LoadBytes("Zumbrat/NameData"), (Bytes{std::byte{0x01}, std::byte{0x00}, std::byte{0xff}}));
    EXPECT_EQ(Errors(), "");

    EXPECT_FALSE(Resources::LoadText("Texts/none"));
    // The message names the first candidate and lists the other endings that were tried.
    EXPECT_EQ(Errors(), "Resources: Resources/Texts/none.txt: no such file (nor .json, nor .bytes)\n");
}

TEST_F(ResourcesTest, AResourceOfAnotherTypeIsRefused) {
    Write("Resources/K/a.asset.json", R"({"type": "DataTests.Kinds"})");
    // Registered first, so the refusal is about the mismatch and not about an unknown type.
    TypeRegistry::Register<DataTests::OtherAsset>();
    EXPECT_FALSE(Resources::Load<DataTests::OtherAsset>("K/a"));
    EXPECT_EQ(Errors(), "Resources: \"K/a\" is a DataTests.Kinds, not a DataTests.OtherAsset\n");
    EXPECT_TRUE(Resources::Load<Asset>("K/a")); // a base type is fine
}

TEST_F(ResourcesTest, TheCacheIsPerPathAndKindAndClearedWithTheStatics) {
    // Two files share the path "Same" and differ only in kind, so they must not share a cache
    // entry.
    Write("Resources/Same.asset.json", R"({"type": "DataTests.Kinds"})");
    Write("Resources/Same.template.json", R"({"name": "Same"})");
    auto asset = Resources::Load<Kinds>("Same");
    auto tree = Resources::LoadTemplate("Same");
    ASSERT_TRUE(asset && tree);
    EXPECT_EQ(Resources::CachedCount(), 2u);
    // A repeated load returns the same object, not an equal new one.
    EXPECT_EQ(Resources::Load<Kinds>("Same"), asset);
    // The references still held by this test do not keep the entries in the cache.
    Platform::Context::Current().Reset();
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(ResourcesTest, TheRootComesFromTheEnvironmentOrTheSourceFolder) {
    // Drops the root in use, so that the next Root() call looks at the environment.
    AssetRoot::Reset(); // no override
    // The final 1 overwrites a value that the variable may already have.
    ASSERT_EQ(setenv("STUBWERK_ASSETS", root.c_str(), 1), 0);
    EXPECT_EQ(AssetRoot::Root(), root);
    unsetenv("STUBWERK_ASSETS");
    // Reset again, so that Root() works out the folder anew without the variable.
    AssetRoot::Reset();
    std::error_code ignored;
    // On Linux this link leads to the running program. The error_code overload reports a failure
    // through its argument instead of throwing.
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "assets";
    // A folder beside the program wins over the source folder, so the expected root depends on
    // where the test binary lies.
    const auto expected =
        std::filesystem::is_directory(beside) ? beside : std::filesystem::path(STUBWERK_SOURCE_DIR) / "assets";
    EXPECT_EQ(AssetRoot::Root(), expected);
    EXPECT_EQ(AssetRoot::ResourcesDir(), expected / "Resources");
}

} // namespace
