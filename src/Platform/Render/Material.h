#pragma once
// Material: what a renderer draws with — a main colour, an optional texture name, a render queue,
// override tags and named number properties. Materials are shared values held by
// std::shared_ptr: several renderers may point at one (the shared asset), and a renderer that
// asks for its own instance gets a copy (see Renderer::material()).
//
// Transparency: the renderer blends a material when its render queue is kTransparentQueueStart
// or above, or when its "_Surface" property is 1, and draws it after the opaque queues without
// writing depth. Game code switches a material by writing the tag "RenderType" = "Transparent",
// "_Surface" 1 and queue 3000 (SetTransparent does exactly that); only the queue and "_Surface"
// decide how it is drawn, so the other property names are free for content.
#include "Platform/Math/Vector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class Material {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueueStart = 2500;
    static constexpr int kTransparentQueue = 3000;

    Material() : _version(NextVersion()) {}
    explicit Material(std::string aName) : _name(std::move(aName)), _version(NextVersion()) {}
    // A copy carries the original's values and stamp; assigning over a material changes it.
    Material(const Material&) = default;
    Material& operator=(const Material& aOther);

    const std::string& name() const { return _name; }
    void setName(std::string aName) { _name = std::move(aName); }

    // Main colour (the "_Color" of the default shader). Opaque white by default.
    const Color& color() const { return _color; }
    void setColor(const Color& aColor) {
        _color = aColor;
        Changed();
    }

    // Resource path of the main texture ("Textures/grass" for "Resources/Textures/grass.tga");
    // empty for none (draws sample white).
    const std::string& mainTexture() const { return _mainTexture; }
    void setMainTexture(std::string aName) {
        _mainTexture = std::move(aName);
        Changed();
    }

    int renderQueue() const { return _renderQueue; }
    void setRenderQueue(int aQueue);

    // Override tags (e.g. "RenderType"). GetTag returns aDefault when the tag is not set.
    void SetOverrideTag(std::string_view aTag, std::string_view aValue);
    std::string GetTag(std::string_view aTag, std::string_view aDefault = {}) const;

    // Named number properties. Integers are stored as floats, as shaders see them.
    void SetFloat(std::string_view aName, float aValue);
    float GetFloat(std::string_view aName) const; // 0 when not set
    void SetInt(std::string_view aName, int aValue) { SetFloat(aName, static_cast<float>(aValue)); }
    int GetInt(std::string_view aName) const { return static_cast<int>(GetFloat(aName)); }
    bool HasProperty(std::string_view aName) const;

    // The float "_Emission", kept beside the property so a draw reads it without a look-up.
    float emission() const { return _emission; }

    // Drawn alpha-blended, after opaque queues, back to front, without depth write.
    bool IsTransparent() const { return _renderQueue >= kTransparentQueueStart || _surfaceTransparent; }
    // The switch the props use: tag "RenderType" = "Transparent", "_Surface" 1, "_Blend" 5,
    // "_DstBlend" 10, queue 3000.
    void SetTransparent();

    // Counts the changes of any material's queue or "_Surface", so the frame's draw order is
    // sorted again only after one (see SceneRenderer).
    static std::uint64_t DrawOrderChangeCount();

    // What a draw reads (colour, texture, queue, number properties) as of a run-wide stamp: it
    // takes a new value at every change of any of them, and materials with equal stamps hold
    // equal values (a copy keeps its original's). A renderer that keeps a draw built from this
    // material compares stamps instead of values.
    std::uint64_t version() const { return _version; }
    // The latest stamp given to any material: unchanged means no material changed since.
    static std::uint64_t LatestVersion();

private:
    static std::uint64_t NextVersion();
    void Changed() { _version = NextVersion(); }

    std::string _name = "Material";
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string _mainTexture;
    int _renderQueue = kGeometryQueue;
    // Few entries per material: flat lists keep copies cheap and look-ups allocation-free.
    std::vector<std::pair<std::string, std::string>> _tags;
    std::vector<std::pair<std::string, float>> _floats;
    bool _surfaceTransparent = false; // "_Surface" is 1, kept with the property
    float _emission = 0.0f;           // "_Emission", kept with the property
    std::uint64_t _version;
};

} // namespace Platform
