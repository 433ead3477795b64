/*
 * Turns a UI draw list into OpenGL ES calls. Create links the one shader program, records the
 * vertex layout in a vertex array and makes a white texture for untextured commands. Each Draw
 * uploads the list's vertices and indices, then walks the commands in order, setting matrix,
 * depth, stencil and texture state before each merged run. State holds the GL objects, buffer
 * capacities and texture cache that carry over between draws. Create and Draw both need the GL
 * context to be current.
 */
#include "Platform/UI/GlesUiRenderer.h"

#include "Platform/Gl/Internal/GlObjects.h"
#include "Platform/Gl/Internal/GlProgram.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Platform::UI {
namespace {

// The locations 0, 1 and 2 must match the attribute indices that Create sets up.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// With uCoverage set, red scales alpha only: vertex alpha 0.5 and red 0.5 give 0.25. A plain
// multiply would lose green and blue, because a GL_R8 texture samples them as 0.
const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 oColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    oColor = uCoverage ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

GLenum CompareOf(StencilCompare aCompare) {
    switch (aCompare) {
    case StencilCompare::Never: return GL_NEVER;
    case StencilCompare::Less: return GL_LESS;
    case StencilCompare::Equal: return GL_EQUAL;
    case StencilCompare::LessEqual: return GL_LEQUAL;
    case StencilCompare::Greater: return GL_GREATER;
    case StencilCompare::NotEqual: return GL_NOTEQUAL;
    case StencilCompare::GreaterEqual: return GL_GEQUAL;
    // Disabled must pass here: a command can have its compare disabled and still change the
    // stencil through its op.
    case StencilCompare::Disabled:
    case StencilCompare::Always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

// GL_INCR and GL_DECR clamp at the buffer's maximum and at 0 instead of wrapping.
GLenum OpOf(StencilOp aOp) {
    switch (aOp) {
    case StencilOp::Keep: return GL_KEEP;
    case StencilOp::IncrementSaturate: return GL_INCR;
    case StencilOp::DecrementSaturate: return GL_DECR;
    }
    return GL_KEEP;
}

// False only when the test cannot reject a pixel and the op writes nothing, so skipping the
// stencil gives the same picture.
bool UsesStencil(const StencilState& aStencil) {
    return aStencil.op != StencilOp::Keep ||
           (aStencil.compare != StencilCompare::Always && aStencil.compare != StencilCompare::Disabled);
}

} // namespace

struct GlesUiRenderer::State {
    Gl::Program program;
    GLint matrixLocation = -1;
    GLint textureLocation = -1;
    GLint coverageLocation = -1;
    Gl::VertexArray vao;
    Gl::Buffer vertices;
    Gl::Buffer indices;
    // Both capacities are in bytes, not in elements.
    std::size_t vertexCapacity = 0;
    std::size_t indexCapacity = 0;
    Gl::Texture white;
    // Uploaded textures by key, in first-seen order (few: the atlas and the two font faces).
    std::vector<std::pair<std::uint64_t, Gl::Texture>> textures;
    int drawCalls = 0;

    // Unusable refs get white before the cache is searched. Pixels are read only on a key's first
    // upload, so changed pixels need a new key. An upload also changes the bound texture, so the
    // caller binds the returned id afterwards.
    GLuint TextureFor(const UiTextureRef& aRef) {
        if (aRef.key == 0 || !aRef.pixels || aRef.width <= 0 || aRef.height <= 0) return white.get();
        for (const auto& [key, texture] : textures)
            if (key == aRef.key) return texture.get();
        Gl::Texture texture = Gl::MakeTexture();
        const GLuint id = texture.get();
        glBindTexture(GL_TEXTURE_2D, id);
        // Rows are tightly packed. With the default alignment of 4, a one-channel row 5 pixels
        // wide would be read as 8 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (aRef.channels == 1)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, aRef.width, aRef.height, 0, GL_RED, GL_UNSIGNED_BYTE, aRef.pixels);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aRef.width, aRef.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, aRef.pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // No mipmaps are uploaded, and the default minifying filter needs them; without this the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textures.emplace_back(aRef.key, std::move(texture));
        return id;
    }
};

Result<std::unique_ptr<GlesUiRenderer>> GlesUiRenderer::Create() {
    auto s = std::make_unique<State>();
    Result<Gl::Program> program = Gl::Link(kVertex, kFragment);
    if (!program) return Fail("UI " + program.error());
    s->program = std::move(program).value();
    s->matrixLocation = glGetUniformLocation(s->program.get(), "uMatrix");
    s->textureLocation = glGetUniformLocation(s->program.get(), "uTexture");
    s->coverageLocation = glGetUniformLocation(s->program.get(), "uCoverage");

    s->vao = Gl::MakeVertexArray();
    s->vertices = Gl::MakeBuffer();
    s->indices = Gl::MakeBuffer();
    // Bound first, so that it records the attribute layout and the index buffer binding made
    // below.
    glBindVertexArray(s->vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, s->vertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->indices.get());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    s->white = Gl::MakeTexture();
    const unsigned char white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, s->white.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL keeps an error until it is asked for, so one check covers the calls above.
    if (glGetError() != GL_NO_ERROR) return Fail("the UI renderer's GL objects could not be made");
    return std::unique_ptr<GlesUiRenderer>(new GlesUiRenderer(std::move(s)));
}

GlesUiRenderer::GlesUiRenderer(std::unique_ptr<State> aState) : _s(std::move(aState)) {}
// Defined here because destroying the unique_ptr needs the complete State type.
GlesUiRenderer::~GlesUiRenderer() = default;

int GlesUiRenderer::lastDrawCalls() const { return _s->drawCalls; }

void GlesUiRenderer::Draw(const UiDrawList& aList) {
    State& s = *_s;
    s.drawCalls = 0;
    if (aList.commands.empty() || aList.screenSize.x <= 0.0f || aList.screenSize.y <= 0.0f) return;

    glBindVertexArray(s.vao.get());
    const std::size_t vertexBytes = aList.vertices.size() * sizeof(UiVertex);
    const std::size_t indexBytes = aList.indices.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices.get());
    // At least doubling keeps reallocations rare: with 1000 bytes held and 1200 needed, it grows
    // to 2000. The old contents may be dropped, as the whole list is uploaded next.
    if (vertexBytes > s.vertexCapacity) {
        s.vertexCapacity = std::max(vertexBytes, s.vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), aList.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices.get());
    if (indexBytes > s.indexCapacity) {
        s.indexCapacity = std::max(indexBytes, s.indexCapacity * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), aList.indices.data());

    const auto width = static_cast<GLsizei>(aList.screenSize.x);
    const auto height = static_cast<GLsizei>(aList.screenSize.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glUseProgram(s.program.get());
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(s.textureLocation, 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor, so an opaque target stays opaque: source alpha 0.5
    // over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    bool stencilCleared = false;
    // Screen space has its origin at the bottom left with y upwards, one unit per pixel.
    const glm::mat4 screen = glm::ortho(0.0f, aList.screenSize.x, 0.0f, aList.screenSize.y, -100000.0f, 100000.0f);
    UiSpace boundSpace = UiSpace::World;
    bool spaceBound = false;
    const std::size_t n = aList.commands.size();
    for (std::size_t i = 0; i < n;) {
        const UiDrawCommand& first = aList.commands[i];
        std::uint32_t count = first.indexCount;
        std::size_t j = i + 1;
        // Only neighbours whose index ranges touch are merged, which keeps the draw order that
        // blending and masks depend on. Commands starting at 0 and 6 with 6 indices each become
        // one call of 12; a next one starting at 18 begins a new run.
        while (j < n && aList.commands[j].texture.key == first.texture.key && aList.commands[j].stencil == first.stencil &&
               aList.commands[j].space == first.space &&
               aList.commands[j].firstIndex == first.firstIndex + count) {
            count += aList.commands[j].indexCount;
            ++j;
        }
        // boundSpace means nothing until spaceBound is set, so the first run always uploads its
        // matrix and sets the depth test.
        if (!spaceBound || boundSpace != first.space) {
            spaceBound = true;
            boundSpace = first.space;
            const glm::mat4& m = first.space == UiSpace::Screen ? screen : aList.viewProjection;
            glUniformMatrix4fv(s.matrixLocation, 1, GL_FALSE, glm::value_ptr(m));
            if (first.space == UiSpace::World) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
        }
        if (UsesStencil(first.stencil)) {
            if (!stencilCleared) {
                stencilCleared = true;
                // glClear obeys the stencil write mask, so the mask is opened first. Later
                // commands build on the values written since this clear.
                glStencilMask(0xFF);
                glClearStencil(0);
                glClear(GL_STENCIL_BUFFER_BIT);
            }
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(CompareOf(first.stencil.compare), first.stencil.ref, 0xFF);
            const GLenum op = OpOf(first.stencil.op);
            // The op applies only where both the stencil and depth tests pass; a rejected pixel
            // keeps its value.
            glStencilOp(GL_KEEP, GL_KEEP, op);
            glStencilMask(first.stencil.op == StencilOp::Keep ? 0x00 : 0xFF);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        // With colour writes off, a command can change the stencil without showing on screen.
        const GLboolean write = first.stencil.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(write, write, write, write);
        glBindTexture(GL_TEXTURE_2D, s.TextureFor(first.texture));
        // Key 0 draws with the white RGBA texture, so it takes the multiply path and shows the
        // plain vertex colour.
        glUniform1i(s.coverageLocation, first.texture.key != 0 && first.texture.channels == 1 ? 1 : 0);
        // The offset is in bytes: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first.firstIndex) * sizeof(std::uint32_t)));
        ++s.drawCalls;
        i = j;
    }

    // Back to the state the scene renderer starts from.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The write masks also limit glClear, so one left closed would keep a later clear from taking
    // effect.
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace Platform::UI
