/*
 * Turns a pair of GLSL sources into one linked GL program and writes values to its uniforms. The
 * constructor does all the building, and a failed compile or link leaves the id at 0, which ok()
 * reports. Each Set looks its uniform up by name in this program but writes to the program in use,
 * so Use() has to come first.
 */
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"

namespace engine {

namespace {
GLuint Compile(GLenum kind, const char* source, const std::string& name)
{
    GLuint shader = glCreateShader(kind);
    // GL copies the text here, so callers may pass the c_str() of a temporary; a null length array
    // means it must end in a zero.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::Error("render: shader '" + name + "' does not compile: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before this test, so one run logs the faults of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Still attached, the shaders are only marked here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        glGetProgramInfoLog(id_, sizeof message, nullptr, message);
        Log::Error("render: shader '" + name + "' does not link: " + message);
        glDeleteProgram(id_);
        id_ = 0;
    }
}

GlProgram::~GlProgram()
{
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Use() const { glUseProgram(id_); }
void GlProgram::Set(const char* uniform, const Mat4& value) const
{
    // GL_FALSE because glm already stores matrices column by column, as GL expects.
    glUniformMatrix4fv(glGetUniformLocation(id_, uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const Vec2& value) const { glUniform2fv(glGetUniformLocation(id_, uniform), 1, &value.x); }
void GlProgram::Set(const char* uniform, const Vec3& value) const { glUniform3fv(glGetUniformLocation(id_, uniform), 1, &value.x); }
void GlProgram::Set(const char* uniform, const Vec4& value) const { glUniform4fv(glGetUniformLocation(id_, uniform), 1, &value.x); }
void GlProgram::Set(const char* uniform, float value) const { glUniform1f(glGetUniformLocation(id_, uniform), value); }

// Samplers accept only the integer call, so a unit must be passed as 0, not 0.0f.
void GlProgram::Set(const char* uniform, int value) const { glUniform1i(glGetUniformLocation(id_, uniform), value); }

}  // namespace engine
