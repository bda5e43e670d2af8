/*
 * Plays short effects for money, sales, upgrades and finished cars. Particle bursts start at once;
 * the other effects are kept as ages, which event handlers and static calls set to zero and Update
 * advances, working out position, scale and opacity from them until their time is over. The static
 * calls go through the instance registered in Awake and do nothing while it is missing or switched
 * off. Number labels form a fixed ring and are reused in turn.
 */
#include "game/ui/FeedbackEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/area/CarController.h"
#include "game/area/SellArea.h"
#include "game/core/GameEvents.h"
#include "game/core/WalletManager.h"

namespace Ui {

namespace {
// 0 at both ends, 1 in the middle: the shape of a pop.
float Bump(float t) { return t >= 0 && t < 1 ? std::sin(t * engine::Math::Pi) : 0.0f; }
}  // namespace

FeedbackEffects::~FeedbackEffects()
{
    if (instance == this) instance = nullptr;
}

void FeedbackEffects::Awake()
{
    instance = this;
    rising_.clear();
    for (engine::Text* label : numbers) {
        // Null labels get an entry too; Update skips them, so a missing label costs only the
        // numbers that fall to it.
        rising_.push_back({label});
        if (label) label->gameObject().SetActive(false);
    }
}

void FeedbackEffects::OnEnable()
{
    General::WalletManager::onIncreaseMoney.Subscribe(this, &FeedbackEffects::MoneyIncreased);
    General::GameEvents::onPourMoney.Subscribe(this, &FeedbackEffects::MoneyPoured);
    General::GameEvents::onCarCompleted.Subscribe(this, &FeedbackEffects::CarCompleted);
}

void FeedbackEffects::OnDisable()
{
    General::WalletManager::onIncreaseMoney.Unsubscribe(this, &FeedbackEffects::MoneyIncreased);
    General::GameEvents::onPourMoney.Unsubscribe(this, &FeedbackEffects::MoneyPoured);
    General::GameEvents::onCarCompleted.Unsubscribe(this, &FeedbackEffects::CarCompleted);
}

void FeedbackEffects::Celebrate(const engine::Vec3& at)
{
    FeedbackEffects* f = instance;
    if (!f || !f->isActiveAndEnabled()) return;
    if (f->burst) {
        f->burst->transform().SetPosition(at + engine::Vec3(0, 0.5f, 0));
        f->burst->Play();
    }
    f->flashAge_ = 0;
}

void FeedbackEffects::CelebrateAtPlayer()
{
    if (instance && instance->player) Celebrate(instance->player->position());
}

void FeedbackEffects::CannotPay(engine::Transform& label)
{
    FeedbackEffects* f = instance;
    if (!f || !f->isActiveAndEnabled()) return;
    for (Shake& s : f->shakes_)
        if (s.label == &label) {
            s.age = 0;   // shaking already: shake on from where it rests
            return;
        }
    // The resting place is recorded only for a label that is not shaking. Taken in mid-shake it
    // would be off centre, and the label would settle there. The entry keeps the label's address,
    // so the label must outlive the shake.
    f->shakes_.push_back({&label, label.localPosition(), 0});
}

void FeedbackEffects::ShowNumber(const engine::Vec3& at, int amount, bool merge)
{
    if (rising_.empty() || amount == 0) return;
    // last_ is the entry that may still grow, or -1 for none. Gains of 5 and then 7 inside
    // kMergeSeconds show as one +12.
    if (merge && last_ >= 0 && rising_[size_t(last_)].age < kMergeSeconds) {
        Rising& r = rising_[size_t(last_)];
        r.amount += amount;
        // Pulled back to at most half the window, so a steady stream of gains keeps adding to the
        // same number instead of letting it run out.
        r.age = std::min(r.age, kMergeSeconds * 0.5f);
        r.from = at;
    } else {
        Rising& r = rising_[next_];
        r = {r.label, at, 0, amount};
        // A number that stands apart also ends the merging, so the next gain starts a number of
        // its own.
        last_ = merge ? int(next_) : -1;
        // With three labels the order is 0, 1, 2, 0: the one used longest ago is taken over, even
        // if it is still rising.
        next_ = (next_ + 1) % rising_.size();
    }
}

void FeedbackEffects::MoneyIncreased(int amount)
{
    if (player && amount > 0) ShowNumber(player->position() + engine::Vec3(0, 2.4f, 0), amount, true);
    // The money display pops even when there is no player to show a number over.
    popAge_ = 0;
}

void FeedbackEffects::MoneyPoured(int areaID, int price)
{
    for (Area::SellArea* sell : gameObject().scene().FindObjectsOfType<Area::SellArea>())
        if (sell->areaID == areaID) {
            const engine::Transform& at = sell->moneyPourPosition ? *sell->moneyPourPosition : sell->transform();
            ShowNumber(at.position() + engine::Vec3(0, 2.0f, 0), price, false);   // a sale's number stands apart
            return;
        }
}

void FeedbackEffects::CarCompleted(int /*areaID*/, Area::CarController* car)
{
    if (!car || !carBurst) return;
    carBurst->transform().SetPosition(car->transform().position() + engine::Vec3(0, 1.0f, 0));
    carBurst->Play();
}

void FeedbackEffects::Update()
{
    const float dt = engine::Time::deltaTime();
    for (Rising& r : rising_) {
        if (!r.label) continue;
        const bool shown = r.age < kNumberSeconds;
        // Compared first, so the object is switched only when its state changes.
        if (r.label->gameObject().activeSelf() != shown) r.label->gameObject().SetActive(shown);
        if (!shown) continue;
        const float t = r.age / kNumberSeconds;
        // Quick off the mark, slowing as it rises, fading over its last third.
        const float rise = kNumberRise * (1 - (1 - t) * (1 - t));
        // Halfway through, at t = 0.5, the number has covered 1 - 0.25 = 0.75 of kNumberRise.
        r.label->transform().SetPosition(r.from + engine::Vec3(0, rise, 0));
        // The pop takes up the first fifth of the rise: at t = 0.1 the scale peaks at 1.35, and
        // from t = 0.2 on it is 1.
        r.label->transform().SetLocalScale(1.0f + 0.35f * Bump(std::min(t * 5, 1.0f)));
        r.label->text = "+" + std::to_string(r.amount);
        r.label->color.a = std::clamp((1 - t) * 3, 0.0f, 1.0f);
        r.age += dt;
    }

    if (flash) {
        flashAge_ = std::min(flashAge_ + dt, kFlashSeconds);
        // Falls in a straight line, 0.225 at half time, and stays at 0 afterwards because the age
        // is capped at kFlashSeconds.
        flash->color.a = 0.45f * (1 - flashAge_ / kFlashSeconds);
    }

    if (popAge_ < kPopSeconds) {
        popAge_ = std::min(popAge_ + dt, kPopSeconds);
        // The age is capped at kPopSeconds, where Bump returns exactly 0, so the last step leaves
        // the scale at 1.
        const float s = 1.0f + 0.16f * Bump(popAge_ / kPopSeconds);
        for (engine::Transform* t : moneyPop)
            if (t) t->SetLocalScale(s);
    }

    for (Shake& s : shakes_) {
        s.age += dt;
        const float left = std::max(0.0f, 1 - s.age / kShakeSeconds);
        // left is held at 0 once the time is up, so the last pass puts the label back exactly at
        // home. The erase below must therefore follow this loop.
        const float amplitude = 0.12f * left * std::sin(s.age * 55.0f);
        s.label->SetLocalPosition(s.home + engine::Vec3(amplitude, 0, 0));
    }
    std::erase_if(shakes_, [](const Shake& s) { return s.age >= kShakeSeconds; });
}

}  // namespace Ui
