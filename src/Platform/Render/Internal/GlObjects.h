#pragma once
// Private: owners of GL object names. Each owner deletes its name when it is destroyed or given a
// new one, moves but never copies, so a renderer holds GL objects as plain members and a
// half-finished set-up frees what it made. Only the GLES renderer's .cpp files include this; they
// need a current context whenever an owner is made, replaced or destroyed.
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

inline Buffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
inline VertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
inline Texture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}
inline Framebuffer MakeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer(id);
}
inline Renderbuffer MakeRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer(id);
}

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
