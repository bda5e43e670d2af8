/*
 * Checks the short visual effects that answer money and purchases: rising numbers, the popping
 * money plate, the flash and burst of a celebration, and the shake of a price that cannot be paid.
 * Numbers are triggered through the wallet, the others by static calls on FeedbackEffects. Each
 * test lets an effect run past its published duration and expects everything back as it was.
 */
#include "game/ui/FeedbackEffects.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/WalletManager.h"
#include "tests/support/SceneFixture.h"

using Ui::FeedbackEffects;

namespace {

class FeedbackEffectsTest : public testing_support::SceneFixture {
protected:
    FeedbackEffectsTest()
    {
        engine::Scene::BuildScope build(scene());
        player = &scene().CreateObject("Player").transform();
        player->SetPosition({4, 0, 2});
        auto& holder = scene().CreateObject("Feedback");
        feedback = &holder.AddComponent<FeedbackEffects>();
        feedback->player = player;
        // Two labels are enough to tell a merged number from a separate one: the tests count how
        // many are on.
        for (int i = 0; i < 2; ++i) feedback->numbers.push_back(&scene().CreateObject("Number", &holder).AddComponent<engine::Text>());
        feedback->flash = &scene().CreateObject("Flash").AddComponent<engine::Image>();
        feedback->burst = &scene().CreateObject("Burst").AddComponent<engine::ParticleSystem>();
        plate = &scene().CreateObject("MoneyPlate").transform();
        feedback->moneyPop = {plate};
    }
    ~FeedbackEffectsTest() override
    {
        // Wallet and events are static and outlive the scene, so they are cleared for the next
        // test.
        General::WalletManager::Clear();
        General::GameEvents::Clear();
    }
    int Shown() const
    {
        int n = 0;
        for (engine::Text* t : feedback->numbers) n += t->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    engine::Transform* player = nullptr;
    engine::Transform* plate = nullptr;
    FeedbackEffects* feedback = nullptr;
};

TEST_F(FeedbackEffectsTest, BillsCollectedInARowAddUpInOneRisingNumberOverThePlayerThatGoesAway)
{
    StepFrames(1);
    EXPECT_EQ(Shown(), 0) << "the labels wait hidden";
    // The bills come three frames apart, within the merge time, so 4 × 5 must show as a single
    // "+20".
    for (int i = 0; i < 4; ++i) {
        General::WalletManager::IncreaseMoney(5);
        StepFrames(3);
    }
    ASSERT_EQ(Shown(), 1);
    engine::Text& label = *feedback->numbers[0];
    EXPECT_EQ(label.text, "+20");
    EXPECT_GT(label.transform().position().y, player->position().y + 2);
    // The player stands at x = 4, and the number rises straight above.
    EXPECT_NEAR(label.transform().position().x, 4, 1e-4f);
    EXPECT_GT(plate->localScale().x, 1.0f) << "the money plate pops";

    // A pause later the next bill starts a number of its own; both fade out in time.
    Step(FeedbackEffects::kMergeSeconds + 0.05);
    General::WalletManager::IncreaseMoney(5);
    StepFrames(1);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(feedback->numbers[1]->text, "+5");
    // Long enough for the newer label to run out, and so for the older one too.
    Step(FeedbackEffects::kNumberSeconds + 0.1);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FLOAT_EQ(plate->localScale().x, 1.0f) << "the pop ends where it began";
}

TEST_F(FeedbackEffectsTest, ACelebrationBurstsAndFlashesThenTheScreenClearsAndAShakenPriceComesHome)
{
    StepFrames(1);
    EXPECT_FLOAT_EQ(feedback->flash->color.a, 0);
    FeedbackEffects::Celebrate({1, 0, 1});
    StepFrames(1);
    EXPECT_GT(feedback->flash->color.a, 0.2f);
    EXPECT_TRUE(feedback->burst->isPlaying());
    Step(FeedbackEffects::kFlashSeconds);
    EXPECT_FLOAT_EQ(feedback->flash->color.a, 0);

    auto& price = scene().CreateObject("Price").transform();
    price.SetLocalPosition({0.5f, 1, 0});
    FeedbackEffects::CannotPay(price);
    // Gathered over six frames, because a shaking price can pass through its home position on any
    // single one.
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        StepFrames(1);
        moved |= std::abs(price.localPosition().x - 0.5f) > 0.01f;
    }
    FeedbackEffects::CannotPay(price);   // asked again while shaking: shakes about the same home
    // Counted from the second call. Had that call taken the shaken position as home, the price
    // would come to rest away from 0.5.
    Step(FeedbackEffects::kShakeSeconds + 0.05);
    EXPECT_TRUE(moved);
    EXPECT_FLOAT_EQ(price.localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(price.localPosition().y, 1);
}

}  // namespace
