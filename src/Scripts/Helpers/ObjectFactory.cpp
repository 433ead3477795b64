#include "Scripts/Helpers/ObjectFactory.h"

namespace Zumbrat {

Platform::Ref<Platform::GameObject> ObjectFactory::Instantiate(std::string_view aPrefabPath) {
    Platform::Ref<Platform::Template> prefab = Platform::Resources::LoadTemplate(aPrefabPath);
    Platform::Ref<Platform::GameObject> created = prefab ? Platform::Instantiate(prefab) : Platform::Ref<Platform::GameObject>();
    if (!created) {
        const std::string message = "Can't create `" + std::string(aPrefabPath) + "` prefab.";
        A::Assert(true, message);
        // The assertion writes nothing; a device log must still say why a view is missing.
        A::Error(message, "ObjectFactory");
    }
    return created;
}

} // namespace Zumbrat
