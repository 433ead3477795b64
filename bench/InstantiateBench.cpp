// Instantiating a pooled-object-sized template (a root with a few children and components) and
// destroying the copy: what the pool loader pays for each initial object at start-up.
#include "Platform/Core/Context.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Log/Debug.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Serialization/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace InstantiateBench {

// Measures one copy-and-destroy cycle of a four-object template. The benchmark writes the JSON
// into a temporary asset folder and loads it once before the timed loop, so file reading and
// parsing stay out of the result. Part gives each object a component with a string, a number, a
// vector and an object reference.
class Part : public Platform::Behaviour {
public:
    std::string label;
    float speed = 0.0f;
    Platform::Vector3 offset{0.0f};
    Platform::Ref<Platform::GameObject> target;
    static constexpr auto kFields = std::tuple{Platform::Field{"label", &Part::label}, Platform::Field{"speed", &Part::speed},
                                               Platform::Field{"offset", &Part::offset}, Platform::Field{"target", &Part::target}};
};

} // namespace InstantiateBench

namespace {

// The root's target names id 3, the Sound child, so the template holds a reference within its own
// tree. Effect gives its Part no fields.
constexpr const char* kTemplate = R"({"name": "Crate", "position": [0, 1, 0], "components": [
    {"type": "InstantiateBench.Part", "fields": {"label": "root", "speed": 2.5, "offset": [1, 2, 3], "target": {"ref": 3}}}],
  "children": [
    {"name": "Mesh", "components": [{"type": "InstantiateBench.Part", "fields": {"label": "mesh"}}]},
    {"name": "Sound", "id": 3, "components": [{"type": "InstantiateBench.Part", "fields": {"label": "sound"}}]},
    {"name": "Effect", "active": false, "components": [{"type": "InstantiateBench.Part"}]}]})";

void BM_InstantiateAndDestroyTemplate(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    // The template names this type only by string, so it is registered before the load.
    Platform::TypeRegistry::Register<InstantiateBench::Part>();
    std::string dir = (std::filesystem::temp_directory_path() / "stubwerk-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so dir holds the real folder name
    // afterwards.
    if (!mkdtemp(dir.data())) {
        aState.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(std::filesystem::path(dir) / "Resources");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadTemplate reads it.
    std::ofstream(std::filesystem::path(dir) / "Resources" / "Crate.template.json") << kTemplate;
    Platform::AssetRoot::SetOverride(dir);
    auto crate = Platform::Resources::LoadTemplate("Crate");
    if (!crate) {
        aState.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : aState) {
        auto copy = Platform::Instantiate(crate);
        benchmark::DoNotOptimize(copy.Get());
        // Destroying the copy within the pass keeps copies from piling up as iterations grow.
        Platform::Object::DestroyImmediate(copy);
    }
    Platform::Context::Current().Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateAndDestroyTemplate);

} // namespace
