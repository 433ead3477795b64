/*
 * Applies the serialized colour once, in Awake; later changes to Color do not reach the material
 * by themselves.
 */
#include "Scripts/Components/Env/MaterialTint.h"

#include "Platform/Render/Renderer.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void MaterialTint::Awake() {
    if (auto renderer = gameObject().GetComponent<Platform::Renderer>()) renderer->material()->setColor(Color);
}

} // namespace Zumbrat
