/*
 * Builds a linked GL program from two shader sources and remembers its uniform locations. The
 * constructor runs both stages through `Compile`, then attaches and links them; a failure at
 * either step surfaces as an exception. The `Set` functions write to whichever program is current,
 * so `Use` must come first.
 */
#include "engine/render/gl/shader_program.h"

#include <stdexcept>

namespace KIVO::Gl {
namespace {

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // A longer log is cut to 2047 characters, which leaves room for the final zero.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("A shader did not compile: ") + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) : _program(glCreateProgram()) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(_program.Get(), vertex);
    glAttachShader(_program.Get(), fragment);
    glLinkProgram(_program.Get());
    // While attached, the shaders are only marked for deletion; GL frees them once the program
    // lets go of them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(_program.Get(), GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048] = {};
        glGetProgramInfoLog(_program.Get(), sizeof log, nullptr, log);
        throw std::runtime_error(std::string("Shaders did not link: ") + log);
    }
}

GLint ShaderProgram::Uniform(const char* name) {
    const auto found = _uniforms.find(name);
    if (found != _uniforms.end()) return found->second;
    // A -1 is stored as well, so a name the shaders do not use asks GL just once.
    return _uniforms[name] = glGetUniformLocation(_program.Get(), name);
}

}  // namespace KIVO::Gl
