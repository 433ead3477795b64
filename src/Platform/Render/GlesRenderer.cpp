#include "Platform/Render/GlesRenderer.h"

#include "Platform/Log/Debug.h"
#include "Platform/Render/FontAtlas.h"
#include "Platform/Render/MeshPrimitives.h"
#include "Platform/Render/PrimitiveDetail.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/RibbonBuilder.h"
#include "Platform/Render/Utf8.h"

#include "Platform/Gl/Internal/GlObjects.h"
#include "Platform/Gl/Internal/GlProgram.h"
#include "Platform/Render/Internal/ClosedSurface.h"
#include "Platform/Render/Internal/GlesShaders.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

namespace Platform {
namespace {

struct InstanceData {
    glm::vec4 model[4];
    glm::vec4 color;
    float emission = 0.0f;
    glm::vec3 normal[3]; // the model's inverse transpose, up to scale (the shaders normalise)
};

// The columns of the matrix that turns normals of a mesh drawn with aModel: the cofactors of its
// upper 3x3 (the inverse transpose times the determinant, so finite for a flattened model too),
// turned round when the model mirrors and scaled to a longest column of one, so the normals the
// fragment stage interpolates keep to the range of medium precision.
InstanceData Instance(const glm::mat4& aModel, const glm::vec4& aColor, float aEmission) {
    const glm::vec3 x(aModel[0]), y(aModel[1]), z(aModel[2]);
    const glm::vec3 cx = glm::cross(y, z), cy = glm::cross(z, x), cz = glm::cross(x, y);
    const float longest = std::sqrt(std::max({glm::dot(cx, cx), glm::dot(cy, cy), glm::dot(cz, cz)}));
    float scale = longest > 0.0f && std::isfinite(longest) ? 1.0f / longest : 1.0f;
    if (glm::dot(x, cx) < 0.0f) scale = -scale;
    return {{aModel[0], aModel[1], aModel[2], aModel[3]}, aColor, aEmission, {scale * cx, scale * cy, scale * cz}};
}

struct HudVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// A mesh uploaded once; its vertex array is none once the mesh is destroyed.
struct GpuMesh {
    Gl::VertexArray vao;
    Gl::Buffer vbo, ibo;
    GLsizei indexCount = 0;
    float radius = 0.0f;   // of the ball round the mesh's origin that holds every vertex
    bool closed = false;   // a closed, outward-facing surface (see ClosedSurface.h)
};

// The length of the longest of a model's three axes: how much it can stretch a mesh.
float LongestAxis(const glm::mat4& aModel) {
    return std::max({glm::length(glm::vec3(aModel[0])), glm::length(glm::vec3(aModel[1])), glm::length(glm::vec3(aModel[2]))});
}

// The six planes of a view's clip volume (left, right, bottom, top, near, far), each facing
// inwards and scaled to a unit normal, so a point's value is its distance inside the plane.
using Frustum = std::array<glm::vec4, 6>;

Frustum FrustumOf(const glm::mat4& aViewProjection) {
    const glm::vec4 row[4] = {glm::row(aViewProjection, 0), glm::row(aViewProjection, 1), glm::row(aViewProjection, 2),
                              glm::row(aViewProjection, 3)};
    Frustum planes{row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        plane = length > 0.0f && std::isfinite(length) ? plane / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return planes;
}

// True when the ball swept from aFrom to aTo with radius aRadius lies wholly outside one of the
// planes: nothing of it can be seen. Conservative: a ball near a corner may be kept.
bool SweptBallOutside(const Frustum& aPlanes, const glm::vec3& aFrom, const glm::vec3& aTo, float aRadius) {
    for (const glm::vec4& plane : aPlanes) {
        const glm::vec3 normal(plane);
        if (glm::dot(normal, aFrom) + plane.w < -aRadius && glm::dot(normal, aTo) + plane.w < -aRadius) return true;
    }
    return false;
}

// Texels a side of the shadow map, and the part of the world it covers: a sphere of
// kShadowRadius around the point kShadowFocus ahead of the first camera. Small enough for a
// software rasteriser, large enough for the creature's surroundings at the game's camera distance.
constexpr int kShadowMapSize = 1024;
constexpr float kShadowFocus = 9.0f;
constexpr float kShadowRadius = 13.0f;
// How far beyond a caster's bounding ball its shadow may reach a lookup: a few texels of the map,
// for its 2x2 filter and the soft taps.
constexpr float kShadowFilterMargin = 4.0f * 2.0f * kShadowRadius / static_cast<float>(kShadowMapSize);
// On a software rasteriser: triangles set up before its threads are handed them (see HandOver).
constexpr std::uint32_t kSoftwareFlushTriangles = 10000;
// Width of the outline rim in pixels.
constexpr float kOutlinePixels = 3.0f;

struct Program {
    Gl::Program id;
    GLint viewProjection = -1;
};

// The lit mesh program and its uniforms; built textured and plain.
struct MeshProgram {
    Program program;
    GLint toLight = -1, lightColor = -1, ambient = -1, texture = -1;
    GLint shadowMatrix = -1, shadowMap = -1, shadowStrength = -1, shadowSoftness = -1, shadowTexel = -1;
};

// A camera as the detail of the round primitives is picked for it.
struct DetailEye {
    CameraView view;
    float pixelsPerUnit = 0.0f;
};

} // namespace

struct GlesRenderer::Impl {
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Textured draws sample their texture; plain ones (most props) skip the lookup.
    MeshProgram texturedProgram, plainProgram;
    Program shadowProgram, outlineProgram, lineProgram, hudProgram, postProgram;
    GLint postImage = -1, postTint = -1, postSaturation = -1, postUvScale = -1;

    // The offscreen target of cameras drawn through a full-screen pass: a colour texture and a
    // depth buffer the size of the largest such viewport so far. None when the driver refuses
    // it; such cameras then draw straight to the screen.
    Gl::Framebuffer postFramebuffer;
    Gl::Texture postColor;
    Gl::Renderbuffer postDepth;
    GLsizei postWidth = 0, postHeight = 0;
    bool postRefused = false;
    Gl::VertexArray postVao;
    GLint outlineWidth = -1;
    GLint hudProjection = -1, hudAtlas = -1;
    GLuint boundProgram = 0; // the program in use while a camera's meshes are drawn

    // The shadow map: a depth texture the light's view of the opaque meshes is drawn into; none
    // when the driver cannot render into one, and then no shadows are drawn.
    Gl::Texture shadowTexture;
    Gl::Framebuffer shadowFramebuffer;
    bool shadowsThisFrame = false;
    bool softwareRasterizer = false;
    std::uint32_t flushTriangles = 0; // 0: never flushed within a frame (see HandOver)
    std::uint32_t trianglesSinceFlush = 0;
    glm::mat4 shadowTextureMatrix{1.0f}; // world to map texture space, this frame
    Gl::DynamicBuffer shadowInstanceBuffer;
    std::vector<std::uint32_t> casterMeshes;  // mesh id per caster instance, this frame
    std::vector<InstanceData> casterInstances; // the opaque casters near the focus, grouped by mesh
    std::vector<std::uint32_t> twoSidedCasters; // indices into meshDraws of the casters drawn with both faces

    std::vector<GpuMesh> meshes;      // index = handle id - 1
    std::vector<Gl::Texture> textures; // index = handle id - 1; none once destroyed
    Gl::Texture whiteTexture;          // what untextured draws sample
    MeshHandle primitives[kPrimitiveShapeCount];
    // Per shape and level of detail: the mesh's id (0 for the shapes with one level only).
    std::uint32_t detailMeshes[kPrimitiveShapeCount][PrimitiveDetail::kLevels] = {};
    std::vector<DetailEye> detailEyes; // this frame's cameras, capacity kept
    LightSettings light;

    Gl::DynamicBuffer instanceBuffer;
    Gl::VertexArray lineVao;
    Gl::DynamicBuffer lineVbo, lineIbo;
    Gl::VertexArray hudVao;
    Gl::DynamicBuffer hudVbo;
    Gl::Texture atlasTexture;
    FontAtlas font;

    // --- Frame state (capacity kept between frames) ---
    int width = 0, height = 0;
    bool inFrame = false;
    RenderStats stats;
    std::vector<CameraView> cameras;
    std::vector<std::pair<float, std::uint32_t>> cameraOrder;
    std::vector<MeshDraw> meshDraws;
    std::vector<std::uint32_t> opaqueOrder; // indices into meshDraws, sorted by mesh
    std::vector<float> drawDepth;           // per entry of meshDraws: its opaque sort depth
    std::vector<std::uint8_t> drawHidden;   // per entry of meshDraws: outside the first camera's view
    std::vector<Frustum> frusta;            // per camera of this frame, in submission order
    std::vector<std::uint32_t> transparentIndices;
    std::vector<std::pair<float, std::uint32_t>> transparentOrder;
    std::vector<InstanceData> instances;       // opaque (sorted) then transparent (submission order)
    std::vector<std::uint32_t> outlineOrder;   // indices into meshDraws with an outline, sorted by mesh
    std::vector<InstanceData> outlineInstances; // their models, in the outline colour
    Gl::DynamicBuffer outlineInstanceBuffer;
    struct LineRecord {
        LineDraw style;
        std::uint32_t firstPoint, pointCount, firstWidth, widthCount;
    };
    std::vector<LineRecord> lines;
    std::vector<glm::vec3> linePoints;
    std::vector<float> lineWidths;
    std::vector<RibbonVertex> ribbonVertices;
    std::vector<std::uint32_t> ribbonIndices;
    struct HudCommand {
        bool text;
        std::uint32_t index;
    };
    std::vector<HudCommand> hud;
    std::vector<ScreenQuad> quads;
    struct TextRecord {
        ScreenText style;
        std::uint32_t first, length;
    };
    std::vector<TextRecord> texts;
    std::string textChars;
    std::vector<HudVertex> hudVertices;

    const GpuMesh* FindMesh(MeshHandle aMesh) const {
        if (aMesh.id == 0 || aMesh.id > meshes.size()) return nullptr;
        const GpuMesh& m = meshes[aMesh.id - 1];
        return m.vao ? &m : nullptr;
    }

    void BindInstances(std::size_t aFirstInstance) const { BindInstances(instanceBuffer, aFirstInstance); }
    static void BindInstances(const Gl::DynamicBuffer& aBuffer, std::size_t aFirstInstance) {
        glBindBuffer(GL_ARRAY_BUFFER, aBuffer.buffer.get());
        const std::size_t base = aFirstInstance * sizeof(InstanceData);
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(2 + i);
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(base + i * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + i, 1);
        }
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, emission)));
        glVertexAttribDivisor(8, 1);
        for (GLuint i = 0; i < 3; ++i) {
            glEnableVertexAttribArray(9 + i);
            glVertexAttribPointer(9 + i, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, normal) + i * sizeof(glm::vec3)));
            glVertexAttribDivisor(9 + i, 1);
        }
    }

    // The GL texture a draw samples: its own while alive, else the white one.
    GLuint TextureFor(TextureHandle aTexture) const {
        if (aTexture.id == 0 || aTexture.id > textures.size() || !textures[aTexture.id - 1]) return whiteTexture.get();
        return textures[aTexture.id - 1].get();
    }

    void DrawMeshRun(const GpuMesh& aMesh, GLuint aTexture, std::size_t aFirst, std::size_t aCount) {
        const GLuint program = aTexture == whiteTexture.get() ? plainProgram.program.id.get() : texturedProgram.program.id.get();
        if (program != boundProgram) {
            glUseProgram(program);
            boundProgram = program;
        }
        glBindTexture(GL_TEXTURE_2D, aTexture);
        glBindVertexArray(aMesh.vao.get());
        BindInstances(aFirst);
        DrawInstanced(aMesh, aCount);
    }

    // aCount instances of aMesh from the bound instance buffer.
    void DrawInstanced(const GpuMesh& aMesh, std::size_t aCount) {
        glDrawElementsInstanced(GL_TRIANGLES, aMesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(aCount));
        ++stats.drawCalls;
        const std::uint32_t triangles = static_cast<std::uint32_t>(aMesh.indexCount / 3) * static_cast<std::uint32_t>(aCount);
        stats.triangles += triangles;
        HandOver(triangles);
    }

    // On a software rasteriser the calling thread sets up every triangle of a picture before its
    // threads start filling them in at the next flush; handing them each batch of
    // flushTriangles at once lets them fill in while the next batch is set up.
    void HandOver(std::uint32_t aTriangles) {
        if (flushTriangles == 0) return;
        trianglesSinceFlush += aTriangles;
        if (trianglesSinceFlush < flushTriangles) return;
        glFlush();
        trianglesSinceFlush = 0;
    }

    // A camera's view-projection as its viewport on this frame's screen shapes it.
    glm::mat4 CameraViewProjection(const CameraView& aCamera) const;
    void DrawCamera(const CameraView& aCamera, std::size_t aOpaqueCount, std::size_t aTransparentBase);
    // Makes (or grows) the offscreen target to hold aWidth x aHeight; false when it cannot.
    bool EnsurePostTarget(GLsizei aWidth, GLsizei aHeight);
    void DrawPostPass(const CameraView& aCamera, GLint aX, GLint aY, GLsizei aWidth, GLsizei aHeight);
    void SetMeshUniforms(const MeshProgram& aProgram, const glm::mat4& aViewProjection) const;
    void DrawOpaque(const CameraView& aCamera, std::size_t aCount);
    void PickDetail(MeshDraw& aDraw);
    void DrawOutlines(const CameraView& aCamera, const glm::mat4& aViewProjection, GLsizei aWidth, GLsizei aHeight);
    void DrawShadowMap();
    // A linear-filtered, repeating RGBA texture (rows bottom first).
    static Gl::Texture MakeTexture(int aWidth, int aHeight, const std::uint8_t* aRgba) {
        Gl::Texture id = Gl::MakeTexture();
        glBindTexture(GL_TEXTURE_2D, id.get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4); // RGBA rows are always 4-byte aligned
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, aRgba);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
        return id;
    }
    void DrawLines(const CameraView& aCamera, const glm::mat4& aViewProjection, bool aTransparent, bool aOverlay = false);
    void DrawHud();
    void AddHudQuad(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 aUvMin, glm::vec2 aUvMax, const glm::vec4& aColor);
};

namespace {

// Links one program and finds its view-projection uniform; false with the reason in aError.
Result<void> LinkInto(Program& aOut, const char* aVertex, const char* aFragment) {
    Result<Gl::Program> program = Gl::Link(aVertex, aFragment);
    if (!program) return Fail(program.error());
    aOut.id = std::move(program).value();
    aOut.viewProjection = glGetUniformLocation(aOut.id.get(), "uViewProjection");
    return {};
}

Result<void> LinkMeshProgram(MeshProgram& aOut, bool aTextured, bool aSoftwareRasterizer) {
    std::string defines;
    if (aTextured) defines += "#define TEXTURED\n";
    // Soft shadows are never drawn on a software rasteriser (see DrawCamera), and it computes
    // medium precision as half floats, converting at every step: full precision costs it half.
    // The roll-off's exponential is a large share of its per-pixel work there too.
    if (aSoftwareRasterizer) defines += "#define ONE_SHADOW_TAP\n#define FULL_PRECISION\n#define RATIONAL_ROLL_OFF\n";
    const std::string fragment = GlesShaders::WithDefines(GlesShaders::kMeshFragment, defines);
    if (Result<void> linked = LinkInto(aOut.program, GlesShaders::kMeshVertex, fragment.c_str()); !linked)
        return linked;
    const GLuint id = aOut.program.id.get();
    aOut.toLight = glGetUniformLocation(id, "uToLight");
    aOut.lightColor = glGetUniformLocation(id, "uLightColor");
    aOut.ambient = glGetUniformLocation(id, "uAmbient");
    aOut.texture = glGetUniformLocation(id, "uTexture");
    aOut.shadowMatrix = glGetUniformLocation(id, "uShadowMatrix");
    aOut.shadowMap = glGetUniformLocation(id, "uShadowMap");
    aOut.shadowStrength = glGetUniformLocation(id, "uShadowStrength");
    aOut.shadowSoftness = glGetUniformLocation(id, "uShadowSoftness");
    aOut.shadowTexel = glGetUniformLocation(id, "uShadowTexel");
    return {};
}

// The current context draws on the processor.
bool SoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (std::strstr(name, software)) return true;
    return false;
}

// The line vertex array reads ribbon vertices from lineVbo, indexed by lineIbo.
void SetUpLineArray(const Gl::VertexArray& aVao, const Gl::DynamicBuffer& aVbo, const Gl::DynamicBuffer& aIbo) {
    glBindVertexArray(aVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, aVbo.buffer.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, aIbo.buffer.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
    glBindVertexArray(0);
}

void SetUpHudArray(const Gl::VertexArray& aVao, const Gl::DynamicBuffer& aVbo) {
    glBindVertexArray(aVao.get());
    glBindBuffer(GL_ARRAY_BUFFER, aVbo.buffer.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(HudVertex), reinterpret_cast<const void*>(offsetof(HudVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(HudVertex), reinterpret_cast<const void*>(offsetof(HudVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(HudVertex), reinterpret_cast<const void*>(offsetof(HudVertex, color)));
    glBindVertexArray(0);
}

// The depth texture (compared on sampling, filtered over 2x2 texels) and the framebuffer that
// draws into it. When the driver refuses the pair, the framebuffer is left none and the texture
// stays a valid depth texture, so the mesh shader still has something to sample. With
// a16Bit the depths take 16 bits instead of 24: a software rasteriser then reads and writes
// half the memory per texel, and the steps (a 65536th of the light's depth range, under a
// thousandth of a unit) stay far below the shader's bias against self-shadowing.
void SetUpShadowMap(Gl::Texture& aTexture, Gl::Framebuffer& aFramebuffer, bool a16Bit) {
    aTexture = Gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, aTexture.get());
    if (a16Bit)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    aFramebuffer = Gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, aFramebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, aTexture.get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogWarning("The GL driver cannot draw a shadow map: shadows are left out");
        aFramebuffer.Reset();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The HUD font's glyph atlas (one red channel); without a font a small white square, so quads
// still draw and texts are left out.
Gl::Texture LoadFontAtlas(FontAtlas& aFont) {
    const std::string fontPath = FontAtlas::FindDefaultFont();
    if (fontPath.empty()) {
        Debug::LogError(FontAtlas::MissingFontMessage());
    } else if (const Result<void> loaded = aFont.Load(fontPath, 48); !loaded) {
        Debug::LogError("HUD font not loaded: " + loaded.error());
    }
    Gl::Texture atlas = Gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, atlas.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (aFont.IsLoaded()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, aFont.width(), aFont.height(), 0, GL_RED, GL_UNSIGNED_BYTE, aFont.pixels().data());
    } else {
        const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 4, 4, 0, GL_RED, GL_UNSIGNED_BYTE, white);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return atlas;
}

} // namespace

Result<std::unique_ptr<GlesRenderer>> GlesRenderer::Create() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return Fail("no current OpenGL ES context");
    if (std::strstr(version, "OpenGL ES 3") == nullptr && std::strstr(version, "OpenGL ES 4") == nullptr)
        return Fail(std::string("OpenGL ES 3.0 is needed, the context offers ") + version);
    // Every GL object below has an owner in Impl, so an early return frees what was made.
    auto impl = std::make_unique<Impl>();
    impl->softwareRasterizer = SoftwareRasterizer();
    if (impl->softwareRasterizer) impl->flushTriangles = kSoftwareFlushTriangles;
    for (MeshProgram* program : {&impl->texturedProgram, &impl->plainProgram}) {
        if (Result<void> linked = LinkMeshProgram(*program, program == &impl->texturedProgram, impl->softwareRasterizer); !linked)
            return Fail(linked.error());
    }
    for (const auto& [program, vertex, fragment] :
         {std::tuple{&impl->shadowProgram, GlesShaders::kShadowVertex, GlesShaders::kShadowFragment},
          std::tuple{&impl->outlineProgram, GlesShaders::kOutlineVertex, GlesShaders::kOutlineFragment},
          std::tuple{&impl->lineProgram, GlesShaders::kLineVertex, GlesShaders::kLineFragment},
          std::tuple{&impl->hudProgram, GlesShaders::kHudVertex, GlesShaders::kHudFragment},
          std::tuple{&impl->postProgram, GlesShaders::kPostVertex, GlesShaders::kPostFragment}}) {
        if (Result<void> linked = LinkInto(*program, vertex, fragment); !linked) return Fail(linked.error());
    }
    impl->outlineWidth = glGetUniformLocation(impl->outlineProgram.id.get(), "uWidth");
    SetUpShadowMap(impl->shadowTexture, impl->shadowFramebuffer, impl->softwareRasterizer);
    impl->hudProjection = glGetUniformLocation(impl->hudProgram.id.get(), "uProjection");
    impl->hudAtlas = glGetUniformLocation(impl->hudProgram.id.get(), "uAtlas");
    impl->postImage = glGetUniformLocation(impl->postProgram.id.get(), "uImage");
    impl->postTint = glGetUniformLocation(impl->postProgram.id.get(), "uTint");
    impl->postSaturation = glGetUniformLocation(impl->postProgram.id.get(), "uSaturation");
    impl->postUvScale = glGetUniformLocation(impl->postProgram.id.get(), "uUvScale");
    impl->postVao = Gl::MakeVertexArray();

    impl->lineVao = Gl::MakeVertexArray();
    SetUpLineArray(impl->lineVao, impl->lineVbo, impl->lineIbo);
    impl->hudVao = Gl::MakeVertexArray();
    SetUpHudArray(impl->hudVao, impl->hudVbo);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    impl->whiteTexture = Impl::MakeTexture(1, 1, white);
    impl->atlasTexture = LoadFontAtlas(impl->font);

    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(std::move(impl)));
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
        const auto shape = static_cast<PrimitiveShape>(i);
        renderer->_impl->primitives[i] = renderer->CreateMesh(MeshPrimitives::Build(shape));
        if (!PrimitiveDetail::HasLevels(shape)) continue;
        renderer->_impl->detailMeshes[i][0] = renderer->_impl->primitives[i].id;
        for (int level = 1; level < PrimitiveDetail::kLevels; ++level)
            renderer->_impl->detailMeshes[i][level] = renderer->CreateMesh(PrimitiveDetail::Build(shape, level)).id;
    }
    if (glGetError() != GL_NO_ERROR) return Fail("the GL driver reported an error while setting up the renderer");
    return renderer;
}

GlesRenderer::GlesRenderer(std::unique_ptr<Impl> aImpl) : _impl(std::move(aImpl)) {}

GlesRenderer::~GlesRenderer() = default;

MeshHandle GlesRenderer::CreateMesh(const MeshData& aMesh) {
    if (aMesh.vertices.empty() || aMesh.indices.empty()) return {};
    for (const std::uint32_t i : aMesh.indices)
        if (i >= aMesh.vertices.size()) {
            Debug::LogError("Mesh not created: an index points past its vertices");
            return {};
        }
    GpuMesh m{Gl::MakeVertexArray(), Gl::MakeBuffer(), Gl::MakeBuffer(), static_cast<GLsizei>(aMesh.indices.size())};
    for (const MeshVertex& v : aMesh.vertices) m.radius = std::max(m.radius, glm::length(v.position));
    m.closed = ClosedSurface::IsClosedOutward(aMesh);
    glBindVertexArray(m.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(aMesh.vertices.size() * sizeof(MeshVertex)), aMesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(aMesh.indices.size() * sizeof(std::uint32_t)), aMesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    _impl->meshes.push_back(std::move(m));
    return MeshHandle{static_cast<std::uint32_t>(_impl->meshes.size())};
}

void GlesRenderer::DestroyMesh(MeshHandle aMesh) {
    if (!_impl->FindMesh(aMesh)) return;
    _impl->meshes[aMesh.id - 1] = {};
}

TextureHandle GlesRenderer::CreateTexture(const TextureData& aTexture) {
    if (aTexture.width <= 0 || aTexture.height <= 0 ||
        aTexture.rgba.size() != static_cast<std::size_t>(aTexture.width) * static_cast<std::size_t>(aTexture.height) * 4) {
        Debug::LogError("Texture not created: its pixels do not match its size");
        return {};
    }
    _impl->textures.push_back(Impl::MakeTexture(aTexture.width, aTexture.height, aTexture.rgba.data()));
    return TextureHandle{static_cast<std::uint32_t>(_impl->textures.size())};
}

void GlesRenderer::DestroyTexture(TextureHandle aTexture) {
    if (aTexture.id == 0 || aTexture.id > _impl->textures.size()) return;
    _impl->textures[aTexture.id - 1].Reset();
}

MeshHandle GlesRenderer::Primitive(PrimitiveShape aShape) const {
    const auto i = static_cast<int>(aShape);
    return i >= 0 && i < kPrimitiveShapeCount ? _impl->primitives[i] : MeshHandle{};
}

void GlesRenderer::SetLight(const LightSettings& aLight) { _impl->light = aLight; }
const LightSettings& GlesRenderer::Light() const { return _impl->light; }
const RenderStats& GlesRenderer::LastFrameStats() const { return _impl->stats; }
bool GlesRenderer::HasFont() const { return _impl->font.IsLoaded(); }

bool GlesRenderer::IsSoftwareRasterizer() const { return _impl->softwareRasterizer; }

void GlesRenderer::BeginFrame(int aWidth, int aHeight) {
    Impl& s = *_impl;
    s.width = std::max(aWidth, 1);
    s.height = std::max(aHeight, 1);
    s.inFrame = true;
    s.cameras.clear();
    s.meshDraws.clear();
    s.lines.clear();
    s.linePoints.clear();
    s.lineWidths.clear();
    s.hud.clear();
    s.quads.clear();
    s.texts.clear();
    s.textChars.clear();
}

void GlesRenderer::SubmitCamera(const CameraView& aCamera) {
    if (_impl->inFrame) _impl->cameras.push_back(aCamera);
}

void GlesRenderer::SubmitMesh(const MeshDraw& aDraw) {
    if (_impl->inFrame) _impl->meshDraws.push_back(aDraw);
}

void GlesRenderer::SubmitLine(const LineDraw& aLine) {
    Impl& s = *_impl;
    if (!s.inFrame || aLine.points.size() < 2) return;
    Impl::LineRecord record{aLine, static_cast<std::uint32_t>(s.linePoints.size()),
                            static_cast<std::uint32_t>(aLine.points.size()),
                            static_cast<std::uint32_t>(s.lineWidths.size()),
                            static_cast<std::uint32_t>(aLine.widths.size())};
    record.style.points = {};
    record.style.widths = {};
    s.linePoints.insert(s.linePoints.end(), aLine.points.begin(), aLine.points.end());
    s.lineWidths.insert(s.lineWidths.end(), aLine.widths.begin(), aLine.widths.end());
    s.lines.push_back(record);
}

void GlesRenderer::SubmitQuad(const ScreenQuad& aQuad) {
    Impl& s = *_impl;
    if (!s.inFrame) return;
    s.hud.push_back({false, static_cast<std::uint32_t>(s.quads.size())});
    s.quads.push_back(aQuad);
}

void GlesRenderer::SubmitText(const ScreenText& aText) {
    Impl& s = *_impl;
    if (!s.inFrame || aText.text.empty()) return;
    Impl::TextRecord record{aText, static_cast<std::uint32_t>(s.textChars.size()), static_cast<std::uint32_t>(aText.text.size())};
    record.style.text = {};
    s.textChars.append(aText.text);
    s.hud.push_back({true, static_cast<std::uint32_t>(s.texts.size())});
    s.texts.push_back(record);
}

float GlesRenderer::MeasureText(std::string_view aText, float aPixelSize) const {
    return _impl->font.Measure(aText, aPixelSize);
}

void GlesRenderer::EndFrame() {
    Impl& s = *_impl;
    if (!s.inFrame) return;
    s.inFrame = false;
    s.stats = {};
    s.trianglesSinceFlush = 0; // the last frame's swap handed over the rest
    s.stats.meshes = static_cast<std::uint32_t>(s.meshDraws.size());
    s.stats.lines = static_cast<std::uint32_t>(s.lines.size());
    s.stats.quads = static_cast<std::uint32_t>(s.quads.size());
    s.stats.texts = static_cast<std::uint32_t>(s.texts.size());
    s.stats.cameras = static_cast<std::uint32_t>(s.cameras.size());

    // The round primitives in the detail their size on screen needs.
    s.detailEyes.clear();
    for (const CameraView& camera : s.cameras) {
        const float viewportHeight = std::clamp(camera.viewport.w, 0.0f, 1.0f) * static_cast<float>(s.height);
        s.detailEyes.push_back({camera, PrimitiveDetail::PixelsPerUnit(camera, viewportHeight)});
    }
    for (MeshDraw& d : s.meshDraws) s.PickDetail(d);

    // Instance data once per frame: opaque draws grouped by texture and mesh, then transparent
    // ones. Within a group the opaque draws go nearest first for the first camera, and those
    // large enough to hold that camera's eye in their bounding ball (the ground, walls) come
    // after every group: a pixel a nearer surface has covered then fails the depth test before
    // it is shaded. The draws whose bounding ball lies outside the first camera's view (handed
    // over for their shadows, or for other cameras) come last of all, so that camera stops
    // before them and spends no vertex work on them.
    s.opaqueOrder.clear();
    s.transparentIndices.clear();
    for (std::uint32_t i = 0; i < s.meshDraws.size(); ++i) {
        if (!s.FindMesh(s.meshDraws[i].mesh)) continue;
        (s.meshDraws[i].transparent ? s.transparentIndices : s.opaqueOrder).push_back(i);
    }
    s.drawDepth.assign(s.meshDraws.size(), 0.0f);
    s.drawHidden.assign(s.meshDraws.size(), 0);
    s.frusta.clear();
    for (const CameraView& camera : s.cameras) s.frusta.push_back(FrustumOf(s.CameraViewProjection(camera)));
    std::size_t firstCamera = s.cameras.size();
    for (std::size_t c = 0; c < s.cameras.size(); ++c)
        if (firstCamera == s.cameras.size() || s.cameras[c].depth < s.cameras[firstCamera].depth) firstCamera = c;
    std::size_t firstCameraOpaque = s.opaqueOrder.size();
    if (firstCamera < s.cameras.size()) {
        const CameraView& eye = s.cameras[firstCamera];
        const glm::vec3 forward = RenderMath::Forward(eye.rotation);
        for (const std::uint32_t i : s.opaqueOrder) {
            const MeshDraw& d = s.meshDraws[i];
            const glm::vec3 centre(d.model[3]);
            const glm::vec3 offset = centre - eye.position;
            const float reach = s.FindMesh(d.mesh)->radius * LongestAxis(d.model);
            const bool large = reach > glm::length(offset);
            s.drawDepth[i] = large ? std::numeric_limits<float>::infinity() : glm::dot(offset, forward);
            s.drawHidden[i] = SweptBallOutside(s.frusta[firstCamera], centre, centre, reach) ? 1 : 0;
            if (s.drawHidden[i]) --firstCameraOpaque;
        }
    }
    std::sort(s.opaqueOrder.begin(), s.opaqueOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (s.drawHidden[a] != s.drawHidden[b]) return s.drawHidden[b] != 0;
        const float da = s.drawDepth[a], db = s.drawDepth[b];
        const bool la = std::isinf(da), lb = std::isinf(db);
        if (la != lb) return lb;
        const auto ta = s.meshDraws[a].texture.id, tb = s.meshDraws[b].texture.id;
        const auto ma = s.meshDraws[a].mesh.id, mb = s.meshDraws[b].mesh.id;
        if (ta != tb) return ta < tb;
        if (ma != mb) return ma < mb;
        if (da != db && !la) return da < db;
        return a < b;
    });
    s.instances.clear();
    for (const std::uint32_t i : s.opaqueOrder) {
        const MeshDraw& d = s.meshDraws[i];
        s.instances.push_back(Instance(d.model, d.color, d.emission));
    }
    const std::size_t transparentBase = s.instances.size();
    for (const std::uint32_t i : s.transparentIndices) {
        const MeshDraw& d = s.meshDraws[i];
        s.instances.push_back(Instance(d.model, d.color, d.emission));
    }
    s.instanceBuffer.Upload(GL_ARRAY_BUFFER, s.instances.data(), s.instances.size() * sizeof(InstanceData));

    // Outlined draws, opaque or not, grouped by mesh for one instanced hull per run.
    s.outlineOrder.clear();
    for (const std::uint32_t i : s.opaqueOrder)
        if (s.meshDraws[i].outline) s.outlineOrder.push_back(i);
    for (const std::uint32_t i : s.transparentIndices)
        if (s.meshDraws[i].outline) s.outlineOrder.push_back(i);
    std::sort(s.outlineOrder.begin(), s.outlineOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        const auto ma = s.meshDraws[a].mesh.id, mb = s.meshDraws[b].mesh.id;
        return ma != mb ? ma < mb : a < b;
    });
    s.outlineInstances.clear();
    for (const std::uint32_t i : s.outlineOrder) {
        const MeshDraw& d = s.meshDraws[i];
        s.outlineInstances.push_back(Instance(d.model, d.outlineColor, 0.0f));
    }
    s.stats.outlines = static_cast<std::uint32_t>(s.outlineOrder.size());
    s.outlineInstanceBuffer.Upload(GL_ARRAY_BUFFER, s.outlineInstances.data(), s.outlineInstances.size() * sizeof(InstanceData));

    s.cameraOrder.clear();
    for (std::uint32_t i = 0; i < s.cameras.size(); ++i) s.cameraOrder.emplace_back(s.cameras[i].depth, i);
    std::sort(s.cameraOrder.begin(), s.cameraOrder.end());
    s.DrawShadowMap();

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.width, s.height);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const auto& [depth, index] : s.cameraOrder)
        s.DrawCamera(s.cameras[index], index == firstCamera ? firstCameraOpaque : s.opaqueOrder.size(), transparentBase);

    s.DrawHud();
    glBindVertexArray(0);
}

bool GlesRenderer::ShadowReach(const CameraView& aEye, glm::vec3& aFocus, float& aRadius) const {
    const LightSettings& light = _impl->light;
    if (!light.shadows || light.shadowStrength <= 0.0f || !_impl->shadowFramebuffer) return false;
    aFocus = aEye.position + RenderMath::Forward(aEye.rotation) * kShadowFocus;
    aRadius = kShadowRadius * 1.42f; // the map's square round the focus, as the casters are picked
    return true;
}

void GlesRenderer::Impl::DrawShadowMap() {
    shadowsThisFrame = false;
    if (!light.shadows || light.shadowStrength <= 0.0f || !shadowFramebuffer || opaqueOrder.empty() || cameraOrder.empty())
        return;
    // The first camera drawn is the one the player looks through.
    const CameraView& eye = cameras[cameraOrder.front().second];
    const glm::vec3 focus = eye.position + RenderMath::Forward(eye.rotation) * kShadowFocus;
    const glm::mat4 viewProjection = RenderMath::ShadowViewProjection(light.direction, focus, kShadowRadius, kShadowMapSize);
    // Clip space -1..1 to texture space 0..1, depth included.
    const glm::mat4 toTexture(glm::vec4(0.5f, 0.0f, 0.0f, 0.0f), glm::vec4(0.0f, 0.5f, 0.0f, 0.0f), glm::vec4(0.0f, 0.0f, 0.5f, 0.0f),
                              glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    shadowTextureMatrix = toTexture * viewProjection;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer.get());
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4.0f);
    // Only casters that can throw a shadow into the map: near the focus, measured across the
    // light (a caster far along the light's way still shades the focus).
    casterMeshes.clear();
    casterInstances.clear();
    twoSidedCasters.clear();
    const glm::vec3 along = glm::normalize(glm::dot(light.direction, light.direction) > 1e-12f ? light.direction : glm::vec3(0, -1, 0));
    const auto addCaster = [this](const MeshDraw& aDraw) {
        casterMeshes.push_back(aDraw.mesh.id);
        casterInstances.push_back({{aDraw.model[0], aDraw.model[1], aDraw.model[2], aDraw.model[3]}, aDraw.color, 0.0f, {}});
    };
    for (const std::uint32_t i : opaqueOrder) {
        const MeshDraw& d = meshDraws[i];
        if (!d.castShadows) continue;
        const glm::vec3 centre(d.model[3]);
        const GpuMesh& mesh = *FindMesh(d.mesh);
        const float reach = mesh.radius * LongestAxis(d.model);
        const glm::vec3 offset = centre - focus;
        const glm::vec3 across = offset - along * glm::dot(offset, along);
        if (glm::length(across) > kShadowRadius * 1.42f + reach) continue;
        // Nor those whose shadow cannot reach any camera's view: the ball swept along the light
        // until the map's far side (beyond it nothing is shadowed), widened by the texels the
        // map's filter reads.
        const float toFar = std::max(0.0f, kShadowRadius - glm::dot(offset, along));
        const glm::vec3 shadowEnd = centre + along * toFar;
        const float width = reach + kShadowFilterMargin;
        if (std::all_of(frusta.begin(), frusta.end(), [&](const Frustum& aView) { return SweptBallOutside(aView, centre, shadowEnd, width); }))
            continue;
        // The nearest surface of a closed mesh faces the light, so its back faces change no
        // texel of the map and are culled; a mirroring model turns its faces round.
        if (mesh.closed && glm::determinant(glm::mat3(d.model)) > 0.0f) addCaster(d);
        else twoSidedCasters.push_back(i);
    }
    const std::size_t oneSided = casterInstances.size();
    for (const std::uint32_t i : twoSidedCasters) addCaster(meshDraws[i]);
    stats.shadowCasters = static_cast<std::uint32_t>(casterInstances.size());
    shadowInstanceBuffer.Upload(GL_ARRAY_BUFFER, casterInstances.data(), casterInstances.size() * sizeof(InstanceData));
    glUseProgram(shadowProgram.id.get());
    glUniformMatrix4fv(shadowProgram.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Outward faces turn counter-clockwise in the light's view, which mirrors nothing.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    std::size_t runStart = 0;
    for (std::size_t k = 1; k <= casterMeshes.size(); ++k) {
        if (k < casterMeshes.size() && k != oneSided && casterMeshes[k] == casterMeshes[runStart]) continue;
        // Both faces for the rest: thin props (signs, wheels) and open meshes cast shadows too.
        if (runStart == oneSided) glDisable(GL_CULL_FACE);
        const GpuMesh& mesh = *FindMesh(MeshHandle{casterMeshes[runStart]});
        glBindVertexArray(mesh.vao.get());
        BindInstances(shadowInstanceBuffer, runStart);
        DrawInstanced(mesh, k - runStart);
        runStart = k;
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowsThisFrame = true;
}

bool GlesRenderer::Impl::EnsurePostTarget(GLsizei aWidth, GLsizei aHeight) {
    if (postRefused) return false;
    if (postFramebuffer && aWidth <= postWidth && aHeight <= postHeight) return true;
    const GLsizei w = std::max(aWidth, postWidth), h = std::max(aHeight, postHeight);
    postColor = Gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, postColor.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    postDepth = Gl::MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, postDepth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    postFramebuffer = Gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, postFramebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postColor.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, postDepth.get());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Debug::LogWarning("The GL driver cannot draw into an offscreen image: post-processing passes are left out");
        postFramebuffer.Reset();
        postColor.Reset();
        postDepth.Reset();
        postRefused = true;
        return false;
    }
    postWidth = w;
    postHeight = h;
    return true;
}

void GlesRenderer::Impl::DrawPostPass(const CameraView& aCamera, GLint aX, GLint aY, GLsizei aWidth, GLsizei aHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(aX, aY, aWidth, aHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // A camera that keeps what earlier ones drew lays its image over theirs by its alpha.
    if (aCamera.clear == CameraClear::SolidColor) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUseProgram(postProgram.id.get());
    boundProgram = postProgram.id.get();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, postColor.get());
    glUniform1i(postImage, 0);
    const PostProcessPass& pass = aCamera.postProcess;
    glUniform4fv(postTint, 1, glm::value_ptr(pass.tint));
    glUniform1f(postSaturation, pass.saturation);
    // The image fills the lower-left aWidth x aHeight of the target.
    glUniform2f(postUvScale, static_cast<float>(aWidth) / static_cast<float>(postWidth),
                static_cast<float>(aHeight) / static_cast<float>(postHeight));
    glBindVertexArray(postVao.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.postProcessPasses;
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

glm::mat4 GlesRenderer::Impl::CameraViewProjection(const CameraView& aCamera) const {
    const glm::vec4 r = glm::clamp(aCamera.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    const GLsizei w = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.z * static_cast<float>(width))));
    const GLsizei h = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.w * static_cast<float>(height))));
    return RenderMath::ProjectionMatrix(aCamera, static_cast<float>(w) / static_cast<float>(h)) * RenderMath::ViewMatrix(aCamera);
}

void GlesRenderer::Impl::DrawCamera(const CameraView& aCamera, std::size_t aOpaqueCount, std::size_t aTransparentBase) {
    const glm::vec4 r = glm::clamp(aCamera.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    const GLint screenX = static_cast<GLint>(std::lround(r.x * static_cast<float>(width)));
    const GLint screenY = static_cast<GLint>(std::lround(r.y * static_cast<float>(height)));
    const GLsizei w = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.z * static_cast<float>(width))));
    const GLsizei h = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.w * static_cast<float>(height))));
    // A camera with a full-screen pass draws into the offscreen target first.
    const bool offscreen = aCamera.postProcess.enabled && EnsurePostTarget(w, h);
    const GLint x = offscreen ? 0 : screenX;
    const GLint y = offscreen ? 0 : screenY;
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? postFramebuffer.get() : 0);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (aCamera.clear == CameraClear::SolidColor) {
        glClearColor(aCamera.clearColor.x, aCamera.clearColor.y, aCamera.clearColor.z, aCamera.clearColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (offscreen) {
        // Nothing of the earlier cameras is in the target: it starts see-through.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (aCamera.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 viewProjection = CameraViewProjection(aCamera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // see RenderMath.h: the Z mirror turns outward faces clockwise
    glDisable(GL_BLEND);

    SetMeshUniforms(plainProgram, viewProjection);
    SetMeshUniforms(texturedProgram, viewProjection);
    boundProgram = texturedProgram.program.id.get();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture.get());
    glActiveTexture(GL_TEXTURE0);

    DrawOpaque(aCamera, aOpaqueCount);
    DrawOutlines(aCamera, viewProjection, w, h);

    DrawLines(aCamera, viewProjection, false);

    // Transparent: back to front along the view direction, blended, depth tested but not written.
    const glm::vec3 forward = RenderMath::Forward(aCamera.rotation);
    transparentOrder.clear();
    for (std::uint32_t k = 0; k < transparentIndices.size(); ++k) {
        const MeshDraw& d = meshDraws[transparentIndices[k]];
        if ((d.layers & aCamera.cullingMask) == 0) continue;
        transparentOrder.emplace_back(-glm::dot(glm::vec3(d.model[3]) - aCamera.position, forward), k);
    }
    std::sort(transparentOrder.begin(), transparentOrder.end());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!transparentOrder.empty()) {
        for (const auto& [negDepth, k] : transparentOrder) {
            const MeshDraw& d = meshDraws[transparentIndices[k]];
            DrawMeshRun(*FindMesh(d.mesh), TextureFor(d.texture), aTransparentBase + k, 1);
        }
    }
    DrawLines(aCamera, viewProjection, true);
    glDisable(GL_DEPTH_TEST);
    DrawLines(aCamera, viewProjection, true, true);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (offscreen) DrawPostPass(aCamera, screenX, screenY, w, h);
}

// The opaque draws this camera sees among the first aCount of the order, in runs of one mesh and
// texture.
void GlesRenderer::Impl::DrawOpaque(const CameraView& aCamera, std::size_t aCount) {
    std::size_t runStart = 0, runCount = 0;
    const GpuMesh* runMesh = nullptr;
    GLuint runTexture = 0;
    const auto flush = [&] {
        if (runCount == 0) return;
        DrawMeshRun(*runMesh, runTexture, runStart, runCount);
        runCount = 0;
    };
    for (std::size_t k = 0; k < aCount; ++k) {
        const MeshDraw& d = meshDraws[opaqueOrder[k]];
        const GpuMesh* mesh = FindMesh(d.mesh);
        const GLuint texture = TextureFor(d.texture);
        const bool visible = (d.layers & aCamera.cullingMask) != 0;
        if (runCount > 0 && (!visible || mesh != runMesh || texture != runTexture)) flush();
        if (!visible) continue;
        if (runCount == 0) {
            runStart = k;
            runMesh = mesh;
            runTexture = texture;
        }
        ++runCount;
    }
    flush();
}

void GlesRenderer::Impl::SetMeshUniforms(const MeshProgram& aProgram, const glm::mat4& aViewProjection) const {
    glUseProgram(aProgram.program.id.get());
    glUniformMatrix4fv(aProgram.program.viewProjection, 1, GL_FALSE, glm::value_ptr(aViewProjection));
    glm::vec3 toLight(0.0f, 1.0f, 0.0f);
    if (glm::dot(light.direction, light.direction) > 1e-12f) toLight = -glm::normalize(light.direction);
    glUniform3fv(aProgram.toLight, 1, glm::value_ptr(toLight));
    const glm::vec3 lit = light.color * light.intensity;
    glUniform3fv(aProgram.lightColor, 1, glm::value_ptr(lit));
    glUniform3fv(aProgram.ambient, 1, glm::value_ptr(light.ambient));
    glUniformMatrix4fv(aProgram.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowTextureMatrix));
    glUniform1f(aProgram.shadowStrength, shadowsThisFrame ? light.shadowStrength : 0.0f);
    // A software rasteriser samples the map once per pixel (its 2x2 filter still softens the
    // edge): four taps would cost it a quarter of the frame.
    glUniform1f(aProgram.shadowSoftness, light.softShadows && !softwareRasterizer ? 0.75f : 0.0f);
    glUniform1f(aProgram.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
    glUniform1i(aProgram.shadowMap, 1);
    glUniform1i(aProgram.texture, 0);
}

// A round primitive takes the lowest level of detail that keeps its rim within half a pixel in
// every camera that sees it; a draw no camera sees keeps full detail (it may still cast a shadow).
void GlesRenderer::Impl::PickDetail(MeshDraw& aDraw) {
    for (int shape = 0; shape < kPrimitiveShapeCount; ++shape) {
        if (detailMeshes[shape][0] == 0 || aDraw.mesh.id != detailMeshes[shape][0]) continue;
        float pixels = 0.0f;
        bool seen = false;
        for (const DetailEye& eye : detailEyes) {
            if ((aDraw.layers & eye.view.cullingMask) == 0) continue;
            seen = true;
            pixels = std::max(pixels, PrimitiveDetail::RimPixels(eye.view, eye.pixelsPerUnit, static_cast<PrimitiveShape>(shape), aDraw.model));
        }
        const int level = seen ? PrimitiveDetail::LevelFor(pixels) : 0;
        if (level > 0) {
            aDraw.mesh.id = detailMeshes[shape][level];
            ++stats.lowDetail;
        }
        return;
    }
}

void GlesRenderer::Impl::DrawOutlines(const CameraView& aCamera, const glm::mat4& aViewProjection, GLsizei aWidth, GLsizei aHeight) {
    if (outlineOrder.empty()) return;
    glUseProgram(outlineProgram.id.get());
    glUniformMatrix4fv(outlineProgram.viewProjection, 1, GL_FALSE, glm::value_ptr(aViewProjection));
    glUniform2f(outlineWidth, 2.0f * kOutlinePixels / static_cast<float>(aWidth), 2.0f * kOutlinePixels / static_cast<float>(aHeight));
    glCullFace(GL_FRONT); // the hull's far side only: the mesh in front hides all but the rim
    std::size_t runStart = 0, runCount = 0;
    std::uint32_t runMesh = 0;
    const auto flush = [&] {
        if (runCount == 0) return;
        const GpuMesh& mesh = *FindMesh(MeshHandle{runMesh});
        glBindVertexArray(mesh.vao.get());
        BindInstances(outlineInstanceBuffer, runStart);
        DrawInstanced(mesh, runCount);
        runCount = 0;
    };
    for (std::size_t k = 0; k < outlineOrder.size(); ++k) {
        const MeshDraw& d = meshDraws[outlineOrder[k]];
        const bool visible = (d.layers & aCamera.cullingMask) != 0;
        if (runCount > 0 && (!visible || d.mesh.id != runMesh)) flush();
        if (!visible) continue;
        if (runCount == 0) {
            runStart = k;
            runMesh = d.mesh.id;
        }
        ++runCount;
    }
    flush();
    glCullFace(GL_BACK);
    boundProgram = outlineProgram.id.get();
}

void GlesRenderer::Impl::DrawLines(const CameraView& aCamera, const glm::mat4& aViewProjection, bool aTransparent, bool aOverlay) {
    const RibbonEye eye{aCamera.position, RenderMath::Forward(aCamera.rotation), aCamera.orthographic};
    ribbonVertices.clear();
    ribbonIndices.clear();
    for (const LineRecord& line : lines) {
        if (line.style.overlay != aOverlay || (!aOverlay && line.style.transparent != aTransparent) ||
            (line.style.layers & aCamera.cullingMask) == 0)
            continue;
        LineDraw draw = line.style;
        draw.points = {linePoints.data() + line.firstPoint, line.pointCount};
        draw.widths = {lineWidths.data() + line.firstWidth, line.widthCount};
        const std::size_t base = ribbonVertices.size();
        ribbonVertices.resize(base + RibbonVertexCount(line.pointCount));
        BuildRibbon(draw, eye, std::span<RibbonVertex>(ribbonVertices).subspan(base));
        const std::size_t indexBase = ribbonIndices.size();
        ribbonIndices.resize(indexBase + RibbonIndexCount(line.pointCount));
        BuildRibbonIndices(line.pointCount, static_cast<std::uint32_t>(base), std::span<std::uint32_t>(ribbonIndices).subspan(indexBase));
    }
    stats.lineVertices += static_cast<std::uint32_t>(ribbonVertices.size());
    if (ribbonIndices.empty()) return;
    glUseProgram(lineProgram.id.get());
    boundProgram = lineProgram.id.get();
    glUniformMatrix4fv(lineProgram.viewProjection, 1, GL_FALSE, glm::value_ptr(aViewProjection));
    glBindVertexArray(lineVao.get());
    lineVbo.Upload(GL_ARRAY_BUFFER, ribbonVertices.data(), ribbonVertices.size() * sizeof(RibbonVertex));
    lineIbo.Upload(GL_ELEMENT_ARRAY_BUFFER, ribbonIndices.data(), ribbonIndices.size() * sizeof(std::uint32_t));
    glDisable(GL_CULL_FACE); // ribbons may turn either side towards the eye
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ribbonIndices.size()), GL_UNSIGNED_INT, nullptr);
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::uint32_t>(ribbonIndices.size() / 3);
}

void GlesRenderer::Impl::AddHudQuad(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 aUvMin, glm::vec2 aUvMax, const glm::vec4& aColor) {
    // Atlas v runs down from the top row; screen y runs up, so the top edge takes uvMin.y.
    const HudVertex a{{aMin.x, aMin.y}, {aUvMin.x, aUvMax.y}, aColor};
    const HudVertex b{{aMax.x, aMin.y}, {aUvMax.x, aUvMax.y}, aColor};
    const HudVertex c{{aMax.x, aMax.y}, {aUvMax.x, aUvMin.y}, aColor};
    const HudVertex d{{aMin.x, aMax.y}, {aUvMin.x, aUvMin.y}, aColor};
    hudVertices.insert(hudVertices.end(), {a, b, c, a, c, d});
}

void GlesRenderer::Impl::DrawHud() {
    hudVertices.clear();
    const glm::vec2 white = font.IsLoaded() ? font.WhiteUv() : glm::vec2(0.5f);
    for (const HudCommand& cmd : hud) {
        if (!cmd.text) {
            const ScreenQuad& q = quads[cmd.index];
            AddHudQuad(q.position, q.position + q.size, white, white, q.color);
            continue;
        }
        if (!font.IsLoaded()) continue;
        const TextRecord& t = texts[cmd.index];
        const std::string_view text = std::string_view(textChars).substr(t.first, t.length);
        const float scale = t.style.pixelSize / static_cast<float>(font.pixelSize());
        float penX = t.style.position.x;
        if (t.style.align != TextAlign::Left) {
            const float width = font.Measure(text, t.style.pixelSize);
            penX -= t.style.align == TextAlign::Center ? 0.5f * width : width;
        }
        for (std::size_t pos = 0; pos < text.size();) {
            const FontAtlas::Glyph& g = font.Find(Utf8::Next(text, pos));
            if (g.size.x > 0.0f && g.size.y > 0.0f) {
                const glm::vec2 topLeft{penX + g.bearing.x * scale, t.style.position.y + g.bearing.y * scale};
                AddHudQuad({topLeft.x, topLeft.y - g.size.y * scale}, {topLeft.x + g.size.x * scale, topLeft.y}, g.uvMin, g.uvMax,
                           t.style.color);
            }
            penX += g.advance * scale;
        }
    }
    if (hudVertices.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(hudProgram.id.get());
    const glm::mat4 projection = RenderMath::ScreenProjection(static_cast<float>(width), static_cast<float>(height));
    glUniformMatrix4fv(hudProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture.get());
    glUniform1i(hudAtlas, 0);
    glBindVertexArray(hudVao.get());
    hudVbo.Upload(GL_ARRAY_BUFFER, hudVertices.data(), hudVertices.size() * sizeof(HudVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(hudVertices.size()));
    ++stats.drawCalls;
    glDisable(GL_BLEND);
}

bool GlesRenderer::ReadPixels(PixelBuffer& aOut) {
    const Impl& s = *_impl;
    if (s.width <= 0 || s.height <= 0) return false;
    aOut.width = s.width;
    aOut.height = s.height;
    aOut.rgba.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, aOut.rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom-up; PixelBuffer rows run top-down.
    const std::size_t row = static_cast<std::size_t>(s.width) * 4;
    for (int y = 0; y < s.height / 2; ++y)
        std::swap_ranges(aOut.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                         aOut.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                         aOut.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(s.height - 1 - y) * row));
    return true;
}

} // namespace Platform
