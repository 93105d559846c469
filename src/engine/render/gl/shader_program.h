#pragma once

#include <string>
#include <unordered_map>

#include "engine/math.h"
#include "engine/render/gl/gl.h"

namespace KIVO::Gl {

/// A linked vertex and fragment shader, with its uniforms looked up once.
class ShaderProgram {
public:
    /// Throws `std::runtime_error` with the compiler's log.
    ShaderProgram(const char* vertexSource, const char* fragmentSource);

    void Use() const { glUseProgram(_program.Get()); }
    /// -1 for a uniform that the shaders do not use.
    GLint Uniform(const char* name);

    void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
    void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
    void Set(const char* name, Vec2 value) { glUniform2f(Uniform(name), value.x, value.y); }
    void Set(const char* name, Vec3 value) { glUniform3f(Uniform(name), value.x, value.y, value.z); }
    void Set(const char* name, Vec4 value) { glUniform4f(Uniform(name), value.x, value.y, value.z, value.w); }
    void Set(const char* name, const Mat4& value) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &value[0][0]); }

private:
    ProgramName _program;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace KIVO::Gl
