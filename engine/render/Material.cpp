/*
 * Reads a named float with find, so asking never adds the property.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& property) const
{
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
