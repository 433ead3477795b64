#pragma once
// The UI font: DejaVu Sans (FontAtlas::FindDefaultFont) and its bold face beside it, rasterised
// once per context at kAtlasSize pixels and scaled to each label's size. A machine without the
// font draws no text (one warning), and labels still keep their text.
#include "Platform/Render/FontAtlas.h"
#include "Platform/UI/UiDrawList.h"

namespace Platform::UI {

class UiFonts {
public:
    static constexpr int kAtlasSize = 48;

    // The face for a style, or nullptr when no font loads. Loads on first use.
    static const FontAtlas* Get(bool aBold);
    static UiTextureRef TextureOf(bool aBold);
};

} // namespace Platform::UI
