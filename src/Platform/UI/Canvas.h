#pragma once
// Canvas: the root of a UI tree. A screen-space overlay canvas lays its RectTransform over the
// whole screen (size = screen / scale factor) and is drawn after the 3D scene; a world-space
// canvas is an object of the scene whose rect is its own (sizeDelta, Transform pose) and is
// drawn with the main camera, depth-tested against the scene (ground marks).
//
// Enabled root canvases are kept in a list (OnEnable/OnDisable) that the UI pass and the event
// system read; a canvas nested under another canvas is part of its parent's tree. The screen
// size the overlay canvases fill is set by the UI pass each frame from the drawable size
// (SetScreenSize; 1280 x 720 until then, and in tests that set nothing).
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform::UI {

class CanvasScaler;
class RectTransform;

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, WorldSpace };

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::RenderMode> {
    static constexpr std::array<std::pair<UI::RenderMode, std::string_view>, 2> values{
        {{UI::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}, {UI::RenderMode::WorldSpace, "WorldSpace"}}};
};
} // namespace Platform

namespace Platform::UI {

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Root canvases draw in ascending order (equal orders in enable order); raycasts go the
    // other way.
    int sortingOrder = 0;


    // The scaler's factor for the current screen when a CanvasScaler sits on the object, else the
    // canvas's own (1 unless set). Never below 1e-4.
    float scaleFactor() const;
    void setScaleFactor(float aFactor) { _scaleFactor = aFactor; }

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // The RectTransform on the canvas's object (added when the canvas wakes, if missing).
    RectTransform& rectTransform() const;

    // The screen the overlay canvases fill, in pixels.
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 aSize);
    // Enabled canvases on active objects that are roots, in draw order (sortingOrder, then
    // enable order). The list is kept sorted on change, never per query.
    static const std::vector<Canvas*>& rootCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    struct Internal {
        static void SetScaler(Canvas& aCanvas, CanvasScaler* aScaler) { aCanvas._scaler = aScaler; }
    };

private:
    float _scaleFactor = 1.0f;
    CanvasScaler* _scaler = nullptr;   // non-owning: a scaler on the same object, while enabled
    RectTransform* _rect = nullptr;    // non-owning: the object's own
    std::uint64_t _enableSequence = 0;

public:
    static constexpr auto kFields = std::tuple{
        Field{"renderMode", &Canvas::renderMode},
        Field{"sortingOrder", &Canvas::sortingOrder},
        Field{"scaleFactor", &Canvas::_scaleFactor},
    };
};

} // namespace Platform::UI
