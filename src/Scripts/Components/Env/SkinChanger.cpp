/*
 * Works through the renderer list in slices from a saved index, spreading the material swap over
 * several frames.
 */
#include "Scripts/Components/Env/SkinChanger.h"

#include <algorithm>

namespace Zumbrat {

void SkinChanger::Update() {
    const int count = static_cast<int>(renderers.size());
    // With 25 renderers and a step of 10, end runs 10, 20, 25.
    const int end = std::max(std::min(_index + perFrameChange, count), 0);
    for (int i = _index; i < end; ++i)
        if (const Platform::Ref<Platform::Renderer>& r = renderers[static_cast<std::size_t>(i)]) r->setSharedMaterial(material);
    _index = std::max(_index, end);
    if (_index >= count) setEnabled(false);
}

} // namespace Zumbrat
