/*
 * Creates the effect objects up front and hands them to one FeedbackEffects component, where the
 * player, labels, bursts, flash and money display come together. The sparks are separate: each
 * grinder found gets its own emitter and a GrindSparks component that links the two. The money
 * objects and the grinders are looked up in the scene as it stands, so those built later get
 * nothing from here.
 */
#include "game/scene/factory/BuildFeedback.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/area/GrinderManager.h"
#include "game/ui/FeedbackEffects.h"
#include "game/ui/GrindSparks.h"

namespace Scenes {

namespace {
constexpr int kRisingNumbers = 6;

engine::ParticleSystem& Burst(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec4 colour, int count)
{
    auto& effect = scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
    effect.startColor = colour;
    effect.burstCount = count;
    effect.startSpeed = 6;
    effect.startSize = 0.22f;
    effect.startLifetime = 0.9f;
    effect.coneAngle = 55;
    effect.duration = 0.1f;
    // Room for two full bursts at once, for when a second starts within the 0.9 second lifetime of
    // the first: 48 particles give a cap of 96.
    effect.maxParticles = count * 2;
    return effect;
}
}  // namespace

void BuildFeedback(engine::Scene& scene, engine::Canvas& canvas, engine::Transform& player)
{
    engine::GameObject& holder = scene.CreateObject("FeedbackEffects");
    auto& feedback = holder.AddComponent<Ui::FeedbackEffects>();
    feedback.player = &player;
    for (int i = 0; i < kRisingNumbers; ++i) {
        engine::GameObject& number = scene.CreateObject("RisingNumber", &holder);
        auto& c = number.AddComponent<engine::Canvas>();
        // In world space the size counts in world units, so each label's area is 3 by 1 and the
        // font size of 0.7 fits its height.
        c.renderMode = engine::Canvas::RenderMode::WorldSpace;
        c.sizeDelta = {3, 1};
        auto& label = number.AddComponent<engine::Text>();
        label.fontSize = 0.7f;
        label.color = {1.0f, 0.85f, 0.25f, 1};
        feedback.numbers.push_back(&label);
    }
    feedback.burst = &Burst(scene, holder, "CelebrationBurst", {1.0f, 0.8f, 0.2f, 1}, 48);
    feedback.carBurst = &Burst(scene, holder, "CarRevealBurst", {0.55f, 0.85f, 1.0f, 1}, 32);

    // The flash covers the screen, clear until something is bought; touches go through it.
    auto& flashRect = scene.CreateObject("Flash", &canvas.gameObject()).AddComponent<engine::RectTransform>();
    flashRect.anchorMin = {0, 0};
    flashRect.anchorMax = {1, 1};
    flashRect.sizeDelta = {0, 0};
    auto& flash = flashRect.gameObject().AddComponent<engine::Image>();
    flash.sprite = "screen";
    flash.color = {1, 1, 0.9f, 0};
    flash.raycastTarget = false;
    feedback.flash = &flash;

    // Looked up by name, so these strings must match the names the interface gives its objects; a
    // name with no object is skipped, and the list may stay empty.
    for (const char* name : {"MoneyPlate", "MoneyLabel"})
        if (engine::GameObject* o = scene.Find(name)) feedback.moneyPop.push_back(&o->transform());

    for (Area::GrinderManager* grinder : scene.FindObjectsOfType<Area::GrinderManager>(true)) {
        engine::GameObject& o = scene.CreateObject("GrindSparks", &grinder->gameObject());
        o.transform().SetLocalPosition({0, 2.2f, 0});
        auto& sparks = o.AddComponent<engine::ParticleSystem>();
        sparks.startColor = {1.0f, 0.7f, 0.2f, 1};
        sparks.looping = true;
        sparks.burstCount = 0;
        // A steady stream with no burst: 40 a second, each living 0.45 seconds, is about 18 sparks
        // at a time, well under the cap of 48.
        sparks.rateOverTime = 40;
        sparks.startSpeed = 4;
        sparks.startSize = 0.09f;
        sparks.startLifetime = 0.45f;
        sparks.coneAngle = 40;
        sparks.maxParticles = 48;
        auto& s = o.AddComponent<Ui::GrindSparks>();
        s.grinder = grinder;
        s.sparks = &sparks;
    }
}

}  // namespace Scenes
