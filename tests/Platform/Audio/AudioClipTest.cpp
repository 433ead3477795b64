/*
 * Follows audio clips from a resource path through the cache and an audio source to the device.
 * Loading alone leaves the device untouched; the first Play hands the clip over, and the fallback
 * device records each play for the tests to count. Paths that cannot be loaded must give an empty
 * clip and a logged error, or a LoadError when a data file names them. The fixture collects the
 * log messages that these checks read.
 */
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/LoadError.h"
#include "Platform/Serialization/ReadContext.h"
#include "Platform/Serialization/TypeRegistry.h"

#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Platform;

namespace {
class AudioClipTest : public TestSupport::StaticsFixture {};

// Looks for a part of a message, so the tests do not depend on its full wording.
bool AnyMessageContains(const std::vector<std::string>& aMessages, const std::string& aText) {
    for (const auto& m : aMessages)
        if (m.find(aText) != std::string::npos) return true;
    return false;
}
} // namespace

TEST_F(AudioClipTest, EveryShippedClipLoadsWithItsLength) {
    struct Case {
        const char* path;
        float length;
    };
    // The lengths are multiples of 1/16 s and thus exact as floats, so they can be compared
    // without a tolerance. At 32000 samples a second the shortest, 0.0625 s, is 2000 samples.
    const Case cases[] = {
        {"Sounds/eating", 0.125f},          {"Sounds/levelup_blobrin", 0.75f}, {"Sounds/increase", 0.375f},
        {"Sounds/fire", 0.25f},             {"Sounds/jump", 0.25f},            {"Sounds/hit", 0.25f},
        {"Sounds/win", 1.5f},               {"Sounds/reward_window", 0.75f},   {"Sounds/money", 0.25f},
        {"Sounds/upgrade", 0.5f},           {"Sounds/timeup", 1.0f},           {"Sounds/click", 0.0625f},
        {"Sounds/lose", 1.25f},            {"Sounds/boss_roar", 1.0f},        {"Sounds/boss_stomp", 0.5f},
    };
    for (const Case& c : cases) {
        const Ref<AudioClip> clip = AudioClip::Load(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->length(), c.length) << c.path;
        EXPECT_EQ(clip->frequency(), 32000) << c.path;
        EXPECT_EQ(clip->channels(), 1) << c.path;
    }
    EXPECT_TRUE(logs.empty());

    // Nothing ships that the table above does not check.
    std::size_t files = 0;
    // Counts the folder itself, without subfolders. A new .wav without a row in the table makes
    // the counts differ.
    for (const auto& entry : std::filesystem::directory_iterator(AssetRoot::ResourcesDir() / "Sounds"))
        files += entry.path().extension() == ".wav" ? 1 : 0;
    EXPECT_EQ(files, std::size(cases));
}

TEST_F(AudioClipTest, LoadedClipsAreCachedAndReachTheDeviceOnFirstPlay) {
    const Ref<AudioClip> clip = AudioClip::Load("Sounds/eating");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "eating");
    // Comparing the pointers proves that it is the same object and not an equal copy; the general
    // Resources::Load below has to find that object too.
    EXPECT_EQ(AudioClip::Load("Sounds/eating").Get(), clip.Get());
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/eating").Get(), clip.Get());
    EXPECT_FALSE(clip->isOnCurrentDevice());

    Ref<AudioSource> source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->setClip(clip);
    source->Play();
    // The second play must reuse the device's clip, which the equal handles below show.
    source->Play();
    EXPECT_TRUE(clip->isOnCurrentDevice());
    const NullAudioDevice& device = Audio::fallbackDevice();
    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_EQ(device.Plays()[0].clip, device.Plays()[1].clip); // handed over once
    // The device knows the clip by its full resource path, while the clip's own name is just the
    // last part.
    EXPECT_EQ(device.FindClip(device.Plays()[0].clip)->name, "Sounds/eating");
}

TEST_F(AudioClipTest, AMissingOrRefusedClipLogsAnErrorAndPlaysNothing) {
    Ref<AudioSource> source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // A file that does not exist, a path leading out of the resource folder, an absolute path and
    // an empty one all end the same way.
    for (const char* path : {"Sounds/missing", "../Sounds/eating", "/etc/passwd", ""}) {
        // Cleared each round, so that exactly one error is counted per path.
        logs.clear();
        const Ref<AudioClip> clip = AudioClip::Load(path);
        EXPECT_FALSE(clip) << path;
        ASSERT_EQ(Messages(LogType::Error).size(), 1u) << path;
        source->setClip(clip);
        source->Play();
        EXPECT_FALSE(source->isPlaying()) << path;
    }
    EXPECT_TRUE(Audio::fallbackDevice().Plays().empty());
    EXPECT_FALSE(AudioClip::IsCached("Sounds/missing"));
    logs.clear();
    // The failure was not cached, so asking again tries again and logs again. The message names
    // the file with folder and extension, which the caller did not give.
    AudioClip::Load("Sounds/missing");
    EXPECT_TRUE(AnyMessageContains(Messages(LogType::Error), "Resources/Sounds/missing.wav"));
}

TEST_F(AudioClipTest, DataFilesNameClipsByPath) {
    // Has to run before the lookup, which finds registered types only.
    RegisterAudioTypes();
    const TypeInfo* type = TypeRegistry::Find("Platform.AudioSource");
    ASSERT_NE(type, nullptr);
    Ref<AudioSource> source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // The file name given here is what the error text further down must repeat.
    ReadContext context(ReadContext::Mode::Apply, "Resources/Test.template.json");

    // The field takes the path as text and stores the loaded clip in the source.
    type->FindField("clip")->read(*source, Json("Sounds/money"), context);
    type->FindField("pitch")->read(*source, Json(2.0), context);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->length(), 0.25f);
    EXPECT_EQ(source->pitch(), 2.0f);

    // A JSON null is a valid value and clears the clip.
    type->FindField("clip")->read(*source, Json(nullptr), context);
    EXPECT_FALSE(source->clip());

    // A clip that does not load fails the file's load, naming file, field and clip.
    try {
        // check is given no object to write to, so a bad value can be refused before anything is
        // changed. The try block is there to read the message, which EXPECT_THROW alone would not
        // show.
        type->FindField("clip")->check(Json("Sounds/missing"), context);
        ADD_FAILURE() << "a missing clip was accepted";
    } catch (const LoadError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("Resources/Test.template.json"), std::string::npos) << text;
        EXPECT_NE(text.find("Sounds/missing"), std::string::npos) << text;
    }
    // A number is not a path, and is refused in the same way.
    EXPECT_THROW(type->FindField("clip")->check(Json(3), context), LoadError);
}
