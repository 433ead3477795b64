#pragma once
// ObjectFactory: makes scene objects from resource templates, e.g. each screen controller's view:
//
//   auto view = Zumbrat::ObjectFactory::Create<LobbyView>("UI/LobbyView/LobbyView", uiRoot);
//
// The template is instantiated first (its creation hooks run while it is still a root), then,
// with a parent, attached to it as the last child with the template's local position, rotation
// and scale. The result is the object's own component T or, failing that, the first T among
// its descendants that are active. A path that creates nothing asserts and logs an error, and
// the caller gets none: start-up goes on without that view instead of failing on nothing.
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Ref.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <string>
#include <string_view>

namespace Zumbrat {

class ObjectFactory {
public:
    ObjectFactory() = delete;

    template <class T>
    static Platform::Ref<T> Create(std::string_view aPrefabPath, Platform::Transform* aParent = nullptr) {
        Platform::Ref<Platform::GameObject> created = Instantiate(aPrefabPath);
        if (!created) return {};
        if (aParent) created->transform().SetParent(aParent, false);
        if (auto own = created->GetComponent<T>(); !own.IsEmpty()) return own;
        return created->GetComponentInChildren<T>(false);
    }
    template <class T>
    static Platform::Ref<T> Create(std::string_view aPrefabPath, const Platform::Ref<Platform::Transform>& aParent) {
        return Create<T>(aPrefabPath, aParent.GetIfAlive());
    }

private:
    // The new object; none, with the assertion and an error, when nothing was created.
    static Platform::Ref<Platform::GameObject> Instantiate(std::string_view aPrefabPath);
};

} // namespace Zumbrat
