#pragma once
// Types and a fixture shared by the data-file tests (serialization, resources, scenes): a data
// asset with a field of every kind, behaviours that journal their hooks and hold references,
// and a temporary assets folder the tests write fixture files into.
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Resources/Template.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace DataTests {

enum class Mode { Off, On, Auto };

} // namespace DataTests

template <>
struct Platform::EnumNames<DataTests::Mode> {
    static constexpr std::array<std::pair<DataTests::Mode, std::string_view>, 3> values{
        {{DataTests::Mode::Off, "Off"}, {DataTests::Mode::On, "On"}, {DataTests::Mode::Auto, "Auto"}}};
};

namespace DataTests {

struct Item {
    std::string name;
    int count = 0;
    Platform::Ref<Platform::Template> prefab;
    static constexpr auto kFields = std::tuple{
        Platform::Field{"name", &Item::name},
        Platform::Field{"count", &Item::count},
        Platform::Field{"prefab", &Item::prefab},
    };
};

// A data asset with one field of every value kind.
class Kinds : public Platform::Asset {
public:
    bool flag = false;
    int number = 0;
    std::uint8_t small = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string title;
    Platform::Vector2 v2{0.0f};
    Platform::Vector3 v3{0.0f};
    Platform::Vector4 v4{0.0f};
    Platform::Vector2Int cells{0, 0};
    Platform::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    Platform::Color tint;
    Platform::AnimationCurve curve;
    Mode mode = Mode::Off;
    std::vector<int> numbers;
    std::vector<Mode> modes;
    Item item;
    std::vector<Item> items;
    Platform::Ref<Platform::Template> prefab;
    Platform::Ref<Platform::TextAsset> notes;
    Platform::Ref<Kinds> other;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"flag", &Kinds::flag},       Platform::Field{"number", &Kinds::number},
        Platform::Field{"small", &Kinds::small},     Platform::Field{"ratio", &Kinds::ratio},
        Platform::Field{"precise", &Kinds::precise}, Platform::Field{"title", &Kinds::title},
        Platform::Field{"v2", &Kinds::v2},           Platform::Field{"v3", &Kinds::v3},
        Platform::Field{"v4", &Kinds::v4}, Platform::Field{"cells", &Kinds::cells},           Platform::Field{"turn", &Kinds::turn},
        Platform::Field{"tint", &Kinds::tint},       Platform::Field{"curve", &Kinds::curve},
        Platform::Field{"mode", &Kinds::mode},       Platform::Field{"numbers", &Kinds::numbers},
        Platform::Field{"modes", &Kinds::modes},     Platform::Field{"item", &Kinds::item},
        Platform::Field{"items", &Kinds::items},     Platform::Field{"prefab", &Kinds::prefab},
        Platform::Field{"notes", &Kinds::notes},     Platform::Field{"other", &Kinds::other},
    };
};

// Another data asset type (for type mismatches).
class OtherAsset : public Platform::Asset {};

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

// A behaviour that journals its hooks ("label.Hook") and holds references of each kind.
class Probe : public Platform::Behaviour {
public:
    std::string label;
    int order = 0;
    Platform::Ref<Platform::GameObject> target;
    Platform::Ref<Probe> peer;
    Platform::Ref<Platform::Transform> pose;
    Platform::WeakRef<Platform::GameObject> owner;
    std::vector<Platform::Ref<Platform::GameObject>> others;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"label", &Probe::label}, Platform::Field{"order", &Probe::order},
        Platform::Field{"target", &Probe::target}, Platform::Field{"peer", &Probe::peer},
        Platform::Field{"pose", &Probe::pose},     Platform::Field{"owner", &Probe::owner},
        Platform::Field{"others", &Probe::others},
    };

    int ExecutionOrder() const override { return order; }
    void Awake() override {
        Note("Awake");
        // Creation hooks run once the whole tree exists with every field set.
        if (target)
            Journal().push_back(label + " sees " + target->name() + " under " +
                                (target->transform().parent() ? target->transform().parent()->gameObject().name() : "none"));
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* aHook) { Journal().push_back(label + "." + aHook); }
};

// A component without hooks.
class Plain : public Platform::Component {
public:
    int value = 0;
    static constexpr auto kFields = std::tuple{Platform::Field{"value", &Plain::value}};
};

inline void RegisterDataTestTypes() {
    Platform::TypeRegistry::Register<Kinds>();
    Platform::TypeRegistry::Register<Probe>();
    Platform::TypeRegistry::Register<Plain>();
}

// A fresh assets folder per test, with the registry holding the test types.
class DataFixture : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        RegisterDataTestTypes();
        Journal().clear();
        root = tempDir.path();
        Platform::AssetRoot::SetOverride(root);
    }

    // Writes aText to aRelative under the assets root (folders made as needed).
    void Write(const std::string& aRelative, std::string_view aText) {
        const auto path = root / aRelative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << aText;
    }

    std::string Errors() const {
        std::string out;
        for (const auto& m : Messages(Platform::LogType::Error)) out += m + "\n";
        return out;
    }

    TestSupport::TempDir tempDir{"stubwerk-data"};

    std::filesystem::path root;
};

} // namespace DataTests

