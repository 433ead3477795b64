#pragma once
// Private: owners of the GL names the GLES UI renderer keeps. Each deletes its name when
// destroyed, moves but never copies. Only the UI folder's GLES files include this; a current
// context is needed whenever an owner is made or destroyed.
#include <GLES3/gl3.h>

#include <utility>

namespace Platform::UI::Gl {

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
    void Reset() {
        if (_id != 0) Delete(_id);
        _id = 0;
    }

private:
    GLuint _id = 0;
};

inline void DeleteBuffer(GLuint aId) { glDeleteBuffers(1, &aId); }
inline void DeleteVertexArray(GLuint aId) { glDeleteVertexArrays(1, &aId); }
inline void DeleteTexture(GLuint aId) { glDeleteTextures(1, &aId); }
inline void DeleteProgram(GLuint aId) { glDeleteProgram(aId); }
inline void DeleteShader(GLuint aId) { glDeleteShader(aId); }

using Buffer = Name<&DeleteBuffer>;
using VertexArray = Name<&DeleteVertexArray>;
using Texture = Name<&DeleteTexture>;
using Program = Name<&DeleteProgram>;
using Shader = Name<&DeleteShader>;

} // namespace Platform::UI::Gl
