#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
namespace Area {
class CarController;
}

namespace Ui {

// The game's answers to what the player does, all for show (nothing here changes the
// game): a "+N" rising where money is collected and where a sale pays, a pop of the
// money plate, a burst and a flash for a purchase, a level-up and an area opening, a
// burst as a car is completed, and a short shake of a price that cannot be paid.
// Paced by game time, so a pause holds them. The static calls do nothing while no
// instance is in the scene.
class FeedbackEffects : public engine::Component {
public:
    static inline FeedbackEffects* instance = nullptr;

    std::vector<engine::Text*> numbers;            // authored: world-space labels, lent in turn
    engine::Image* flash = nullptr;                // full-screen, clear until a flash
    engine::ParticleSystem* burst = nullptr;       // a purchase, a level-up, an area opening
    engine::ParticleSystem* carBurst = nullptr;    // a completed car
    std::vector<engine::Transform*> moneyPop;      // the money plate and label, popped as money comes in
    engine::Transform* player = nullptr;           // where collected money shows

    static constexpr float kNumberSeconds = 1.1f;
    static constexpr float kNumberRise = 1.8f;
    static constexpr float kMergeSeconds = 0.35f;  // money coming in this soon after adds to the same "+N"
    static constexpr float kFlashSeconds = 0.35f;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kShakeSeconds = 0.35f;

    static void Celebrate(const engine::Vec3& at);
    static void CelebrateAtPlayer();
    // Shakes a label sideways for a moment, then puts it back where it was.
    static void CannotPay(engine::Transform& label);
    // A "+amount" rising from a point; `merge` adds to the last one while it is young.
    void ShowNumber(const engine::Vec3& at, int amount, bool merge);

    ~FeedbackEffects() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Rising {
        engine::Text* label = nullptr;
        engine::Vec3 from{0};
        float age = kNumberSeconds;
        int amount = 0;
    };
    struct Shake {
        engine::Transform* label = nullptr;
        engine::Vec3 home{0};
        float age = 0;
    };

    void MoneyIncreased(int amount);
    void MoneyPoured(int areaID, int price);
    void CarCompleted(int areaID, Area::CarController* car);

    std::vector<Rising> rising_;
    size_t next_ = 0;
    int last_ = -1;   // the rising number that merges, or -1
    std::vector<Shake> shakes_;
    float flashAge_ = kFlashSeconds;
    float popAge_ = kPopSeconds;
};

}  // namespace Ui
