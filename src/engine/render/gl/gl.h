/*
 * Gives GL object names single owners, so that a buffer, texture or program is deleted when its
 * handle goes. `Name` holds the name and takes the matching delete function as a template
 * argument, and `NewName` pairs it with the matching generate function. Handles move but don't
 * copy, and they must be destroyed while the GL context is current.
 */
#pragma once

// The renderer's own: no header outside src/engine/render/gl includes OpenGL.
#include <GLES3/gl3.h>

namespace KIVO::Gl {

/// Owns one GL name and deletes it with `Delete`.
template <void (*Delete)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint name) : _name(name) {}
    // Zeroing the source leaves one owner, so the name isn't deleted twice.
    Name(Name&& other) noexcept : _name(other._name) { other._name = 0; }
    Name& operator=(Name&& other) noexcept {
        // The old name passes to `other` and is deleted with it: at once when a temporary is
        // assigned, as in `x = NewTexture()`.
        std::swap(_name, other._name);
        return *this;
    }
    ~Name() {
        if (_name) Delete(_name);
    }

    GLuint Get() const { return _name; }
    explicit operator bool() const { return _name != 0; }

private:
    GLuint _name = 0;
};

// GL deletes by count and array, while `Name` needs a function of one name.
inline void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
inline void DeleteRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}
inline void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}

using Buffer = Name<DeleteBuffer>;
using TextureName = Name<DeleteTexture>;
using VertexArray = Name<DeleteVertexArray>;
using Framebuffer = Name<DeleteFramebuffer>;
using Renderbuffer = Name<DeleteRenderbuffer>;
using ProgramName = Name<DeleteProgram>;

/// A new name of the kind that `generate` (glGenBuffers, glGenTextures, ...) makes, owned by the handle.
template <typename Handle>
Handle NewName(void (*generate)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generate(1, &name);
    return Handle(name);
}
inline Buffer NewBuffer() {
    return NewName<Buffer>(glGenBuffers);
}
inline TextureName NewTexture() {
    return NewName<TextureName>(glGenTextures);
}
inline VertexArray NewVertexArray() {
    return NewName<VertexArray>(glGenVertexArrays);
}
inline Framebuffer NewFramebuffer() {
    return NewName<Framebuffer>(glGenFramebuffers);
}
inline Renderbuffer NewRenderbuffer() {
    return NewName<Renderbuffer>(glGenRenderbuffers);
}

}  // namespace KIVO::Gl
