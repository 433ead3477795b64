#pragma once
// Private to the platform's GL drawing folders (Render and UI; the layer check holds them to
// that): owners of GL object names. Each owner deletes its name when it is destroyed or given a
// new one, moves but never copies, so a renderer holds GL objects as plain members and a
// half-finished set-up frees what it made. Their users need a current context whenever an owner
// is made, replaced or destroyed.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Platform::Gl {

inline void DeleteBuffer(GLuint aId) { glDeleteBuffers(1, &aId); }
inline void DeleteVertexArray(GLuint aId) { glDeleteVertexArrays(1, &aId); }
inline void DeleteTexture(GLuint aId) { glDeleteTextures(1, &aId); }
inline void DeleteFramebuffer(GLuint aId) { glDeleteFramebuffers(1, &aId); }
inline void DeleteRenderbuffer(GLuint aId) { glDeleteRenderbuffers(1, &aId); }
inline void DeleteProgram(GLuint aId) { glDeleteProgram(aId); }
inline void DeleteShader(GLuint aId) { glDeleteShader(aId); }

// One GL name and the call that deletes it; name 0 is "none" and is never deleted.
template <void (*Delete)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint aId) : _id(aId) {}
    ~Name() { Reset(); }
    Name(Name&& aOther) noexcept : _id(std::exchange(aOther._id, 0u)) {}
    Name& operator=(Name&& aOther) noexcept {
        if (this != &aOther) {
            Reset();
            _id = std::exchange(aOther._id, 0u);
        }
        return *this;
    }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    GLuint get() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    void Reset() {
        if (_id != 0) Delete(_id);
        _id = 0;
    }

private:
    GLuint _id = 0;
};

using Buffer = Name<&DeleteBuffer>;
using VertexArray = Name<&DeleteVertexArray>;
using Texture = Name<&DeleteTexture>;
using Framebuffer = Name<&DeleteFramebuffer>;
using Renderbuffer = Name<&DeleteRenderbuffer>;
using Program = Name<&DeleteProgram>;
using Shader = Name<&DeleteShader>;

// A new name from a glGen* call, in its owner.
template <class Owner, void (*Generate)(GLsizei, GLuint*)>
Owner Make() {
    GLuint id = 0;
    Generate(1, &id);
    return Owner(id);
}
inline Buffer MakeBuffer() { return Make<Buffer, &glGenBuffers>(); }
inline VertexArray MakeVertexArray() { return Make<VertexArray, &glGenVertexArrays>(); }
inline Texture MakeTexture() { return Make<Texture, &glGenTextures>(); }
inline Framebuffer MakeFramebuffer() { return Make<Framebuffer, &glGenFramebuffers>(); }
inline Renderbuffer MakeRenderbuffer() { return Make<Renderbuffer, &glGenRenderbuffers>(); }

// A buffer refilled every frame: it grows (only) when the data does not fit, so a steady frame
// reallocates nothing.
struct DynamicBuffer {
    Buffer buffer = MakeBuffer();
    std::size_t capacity = 0;

    // Binds the buffer to aTarget and uploads aBytes from aData at its start.
    void Upload(GLenum aTarget, const void* aData, std::size_t aBytes) {
        glBindBuffer(aTarget, buffer.get());
        if (aBytes > capacity) {
            capacity = std::max(aBytes, capacity * 2);
            glBufferData(aTarget, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        if (aBytes > 0) glBufferSubData(aTarget, 0, static_cast<GLsizeiptr>(aBytes), aData);
    }
};

} // namespace Platform::Gl
