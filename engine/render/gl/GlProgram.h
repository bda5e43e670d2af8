#pragma once
#include <string>

#include "engine/math/Math.h"

namespace engine {

// A linked vertex + fragment shader pair. Compile faults go to the log with the
// shader's own message, and the program then draws nothing rather than crash.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return id_ != 0; }
    void Use() const;
    void Set(const char* uniform, const Mat4& value) const;
    void Set(const char* uniform, const Vec2& value) const;
    void Set(const char* uniform, const Vec3& value) const;
    void Set(const char* uniform, const Vec4& value) const;
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, int value) const;   // also a sampler's texture unit

private:
    unsigned id_ = 0;
};

}  // namespace engine
