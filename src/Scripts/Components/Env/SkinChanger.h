#pragma once
// SkinChanger: gives many renderers one shared material, perFrameChange renderers per frame, and
// then disables itself. It is enabled on creation only when it has a material to give; the
// material is set from code (materials are not data files).
#include "Platform/Core/Ref.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zumbrat {

class SkinChanger : public Platform::Behaviour {
public:
    std::shared_ptr<Platform::Material> material;
    int perFrameChange = 10;
    std::vector<Platform::Ref<Platform::Renderer>> renderers;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"perFrameChange", &SkinChanger::perFrameChange},
        Platform::Field{"renderers", &SkinChanger::renderers},
    };

    void Awake() override { setEnabled(material != nullptr); }
    void Update() override;

    int Index() const { return _index; }

private:
    int _index = 0;
};

} // namespace Zumbrat
