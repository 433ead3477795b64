/*
 * Loads the regular and bold faces on first use and hands out the atlas and its texture reference.
 * Get and TextureOf choose the face by the same rule, falling back to regular when bold did not
 * load, so glyph data and texture match for a given style.
 */
#include "Platform/UI/UiFonts.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"

#include <filesystem>
#include <string>

namespace Platform::UI {
namespace {

struct FontState {
    FontAtlas regular;
    FontAtlas bold;
    std::uint64_t regularKey = 0;
    std::uint64_t boldKey = 0;
    bool tried = false;
};

FontState& Fonts() {
    FontState& s = Context::Current().Get<FontState>();
    if (s.tried) return s;
    // Set before loading starts, so a failure is final for this context: later calls return at
    // once and do not warn again.
    s.tried = true;
    const std::string path = FontAtlas::FindDefaultFont();
    if (path.empty()) {
        Debug::LogWarning(FontAtlas::MissingFontMessage());
        return s;
    }
    if (auto loaded = s.regular.Load(path, UiFonts::kAtlasSize); !loaded) {
        Debug::LogWarning("UI font: " + loaded.error());
        return s;
    }
    s.regularKey = Context::NewSerial();
    std::string boldPath = path;
    // "DejaVuSans.ttf" becomes "DejaVuSans-Bold.ttf". A missing bold file gives no warning, since
    // bold text then uses the regular face.
    if (const auto at = boldPath.rfind(".ttf"); at != std::string::npos) boldPath.insert(at, "-Bold");
    std::error_code ec;
    if (std::filesystem::is_regular_file(boldPath, ec) && s.bold.Load(boldPath, UiFonts::kAtlasSize)) {
        s.boldKey = Context::NewSerial();
    }
    return s;
}

} // namespace

const FontAtlas* UiFonts::Get(bool aBold) {
    FontState& s = Fonts();
    if (aBold && s.bold.IsLoaded()) return &s.bold;
    return s.regular.IsLoaded() ? &s.regular : nullptr;
}

UiTextureRef UiFonts::TextureOf(bool aBold) {
    FontState& s = Fonts();
    const bool useBold = aBold && s.bold.IsLoaded();
    const FontAtlas& f = useBold ? s.bold : s.regular;
    if (!f.IsLoaded()) return {};
    return UiTextureRef{useBold ? s.boldKey : s.regularKey, f.pixels().data(), f.width(), f.height(), 1};
}

} // namespace Platform::UI
