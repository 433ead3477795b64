/*
 * Builds a linked GL program from a vertex and a fragment source. Link compiles the stages in turn
 * and stops at the first failure, passing its message on. Every GL name sits in an owner, so an
 * early return deletes whatever was made before it.
 */
#include "Platform/Gl/Internal/GlProgram.h"

#include <string>

namespace Platform::Gl {
namespace {

Result<Shader> Compile(GLenum aStage, const char* aSource) {
    Shader shader(glCreateShader(aStage));
    if (!shader) return Fail("no shader could be made (is there a GL context?)");
    glShaderSource(shader.get(), 1, &aSource, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A longer log is cut to fit; zero-filling leaves an empty string if nothing is written.
        char log[1024] = {};
        glGetShaderInfoLog(shader.get(), sizeof(log), nullptr, log);
        return Fail(std::string("shader did not compile: ") + log);
    }
    return shader;
}

} // namespace

Result<Program> Link(const char* aVertex, const char* aFragment) {
    const Result<Shader> vertex = Compile(GL_VERTEX_SHADER, aVertex);
    if (!vertex) return Fail(vertex.error());
    const Result<Shader> fragment = Compile(GL_FRAGMENT_SHADER, aFragment);
    if (!fragment) return Fail(fragment.error());
    Program program(glCreateProgram());
    // Both shader owners delete their names on return, but GL keeps an attached shader until the
    // program lets go of it.
    glAttachShader(program.get(), vertex->get());
    glAttachShader(program.get(), fragment->get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program.get(), sizeof(log), nullptr, log);
        return Fail(std::string("shader program did not link: ") + log);
    }
    return program;
}

} // namespace Platform::Gl
