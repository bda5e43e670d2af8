#pragma once
#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Scene;

// An object template: a factory that fills a fresh root object with its components and
// children. Every instantiation builds a new tree; the hooks run once it is complete.
class Prefab {
public:
    using Factory = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    // The name each copy's root gets: the prefab's own and "(Clone)".
    static std::string CopyName(const std::string& prefabName) { return prefabName + "(Clone)"; }
    bool isSet() const { return bool(factory_); }

    // Keeps the placement the factory gave the root, relative to `parent`.
    GameObject& Instantiate(Scene& scene, GameObject* parent = nullptr) const;
    // Places the new root at a world position and rotation.
    GameObject& Instantiate(Scene& scene, const Vec3& position, const Quat& rotation, GameObject* parent = nullptr) const;

private:
    std::string name_;
    Factory factory_;
};

}  // namespace engine
