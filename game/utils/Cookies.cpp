/*
 * Small helpers over the engine's random, scene, settings and time services; they keep no state
 * here apart from the value and direction that Yoyo moves.
 */
#include "game/utils/Cookies.h"

#include <limits>

#include "engine/loop/Application.h"
#include "engine/loop/SceneCatalog.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"

namespace PellanUtils {

// A chance of 4 draws from 0 to 3 and succeeds on 0; a chance of 1 or less succeeds without
// drawing.
bool Cookies::QuickChance(int chance) { return chance <= 1 || engine::Random::RangeInclusive(0, chance - 1) == 0; }

engine::GameObject* Cookies::QuickFind(const std::string& word)
{
    engine::Scene& scene = engine::Application::current().scene();
    if (engine::GameObject* tagged = scene.FindWithTag(word)) return tagged;
    return scene.Find(word);
}

void Cookies::LevelUp(const std::string& prefName)
{
    int level = engine::Prefs::GetInt(prefName);
    // At the largest int the level stays put, because adding 1 would overflow.
    if (level < std::numeric_limits<int>::max()) engine::Prefs::SetInt(prefName, level + 1);
}

bool Cookies::QuickScene(const std::string& sceneName)
{
    engine::Prefs::Save();
    const std::string& name = sceneName == "0" ? engine::Application::current().scene().name : sceneName;
    return engine::SceneCatalog::Load(name);
}

float Cookies::Yoyo(float min, float max, float speed)
{
    float step = engine::Time::deltaTime() * speed;
    // The limits are tested before the move, so the value can overshoot by up to one step: from 0
    // to 1 in steps of 0.4 it goes 0.4, 0.8, 1.2, then back to 0.8.
    if (_returnYoyo >= max) _reverseYoyo = true;
    if (_returnYoyo <= min)
        _reverseYoyo = false;
    else if (_reverseYoyo)
        step = -step;
    _returnYoyo += step;
    return _returnYoyo;
}

}  // namespace PellanUtils
