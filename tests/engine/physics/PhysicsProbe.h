/*
 * Helpers that put box volumes into a scene and turn trigger hooks into text lines, which a test
 * then counts by exact match. The log writes into a vector owned by the test, so that vector has
 * to outlive every hook.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace physics_test {

// Writes each trigger hook it hears as "<own object> enter|stay|exit <other object>".
struct ContactLog : engine::Component {
    // Must be set before the first hook can arrive, since Write uses it unchecked.
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }
    void Write(const char* what, engine::Collider& other) { lines->push_back(name() + " " + what + " " + other.name()); }
};

// An object with a box volume of edge `size` at `position`.
inline engine::BoxCollider& Box(engine::Scene& scene, const std::string& name, engine::Vec3 position, engine::Vec3 size,
                                bool trigger = false, engine::GameObject* parent = nullptr)
{
    engine::GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// Repeated lines each add one, so a test can tell a hook that fired once from one that fired
// twice.
inline int Count(const std::vector<std::string>& lines, const std::string& line)
{
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
}

}  // namespace physics_test
