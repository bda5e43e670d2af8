#pragma once
#include <map>
#include <string>

#include "engine/math/Math.h"

namespace engine {

// How a surface is drawn: a colour, a main texture with its offset and tiling, and
// named float properties that the surface's shader reads (an unknown one reads 0).
// A plain value: copying a material makes an independent one.
class Material {
public:
    std::string name;
    std::string shader = "Standard";
    Vec4 color{1, 1, 1, 1};             // rgba 0..1
    std::string mainTexture;            // texture name; empty draws the colour alone
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};

    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    bool HasProperty(const std::string& property) const { return floats_.count(property) > 0; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::map<std::string, float> floats_;
};

}  // namespace engine
