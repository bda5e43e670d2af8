/*
 * Builds the whole game scene from the shipped models and tuning file, steps it in simulated time
 * and measures how drawn parts move. The fixture loads the models, builds the scene and runs it
 * for one second before a test body starts. The lift and bill tests note a rest height first, so
 * their expected heights are offsets from it. The tray test compares two positions at a single
 * moment.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/model/ModelLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/area/MoneyBehavs.h"
#include "game/area/ProductBoxArea.h"
#include "game/core/DataContainer.h"
#include "game/player/BoxCarryController.h"
#include "game/player/PlayerController.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/scene/kit/Models.h"
#include "game/utils/BriskPoolManager.h"
#include "tests/support/GameFixture.h"

namespace {

// The factory as a window builds it: drawn from the shipped models.
class ModelLife : public testing_support::GameFixture {
protected:
    ModelLife()
    {
        std::string fault;
        // A constructor cannot hold a fatal gtest assertion, so the result is kept in `loaded` and
        // each test asserts it before touching the scene.
        loaded = engine::ModelLibrary::Load(Scenes::DefaultAssetDir() + "/models", Scenes::Models::Names(), fault);
        EXPECT_TRUE(loaded) << fault;
        const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
        Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file)));
        Step(1);
    }
    // The library is shared by the whole process, so models left in it would reach the next test.
    ~ModelLife() override { engine::ModelLibrary::Clear(); }

    bool loaded = false;
};

TEST_F(ModelLife, TheLiftsPlatformMeetsEachHoppingBoxAndSinksBack)
{
    ASSERT_TRUE(loaded);
    auto* lift = scene().FindObjectOfType<Area::ProductBoxArea>();
    ASSERT_NE(lift, nullptr);
    ASSERT_NE(lift->platform, nullptr) << "the lift's model has a platform";
    engine::Transform* platform = Scenes::Models::Part(lift->gameObject(), "Platform");
    ASSERT_NE(platform, nullptr);
    const float rest = platform->position().y;
    lift->platform->SetTrigger(Area::ProductBoxArea::kHop);
    Step(0.1);
    EXPECT_GT(platform->position().y, rest + 0.3f) << "on its way up";
    // This is 0.22 s after the trigger.
    Step(0.12);
    EXPECT_NEAR(platform->position().y, rest + 0.87f, 0.03f) << "at the conveyor's foot as the box lands";
    // At 0.72 s after the trigger the hop must be over, or the next box would meet a moving
    // platform.
    Step(0.5);
    EXPECT_NEAR(platform->position().y, rest, 1e-3f) << "back down before the next box can hop";
}

TEST_F(ModelLife, ABillLandingOnThePileBouncesAndThenLiesStill)
{
    ASSERT_TRUE(loaded);
    engine::GameObject* bill = PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(*General::DataContainer::dataContainer->moneyPool);
    ASSERT_NE(bill, nullptr);
    auto* money = bill->GetComponent<EnvironmentObjects::MoneyBehavs>();
    ASSERT_NE(money, nullptr);
    ASSERT_NE(money->look, nullptr) << "a bill drawn from its model bounces";
    engine::Transform& look = money->look->transform();
    const float rest = look.localPosition().y;
    money->Landed();
    StepFrames(1);
    // Height is compared with width, so the model's own scale does not matter.
    EXPECT_LT(look.localScale().y, 0.9f * look.localScale().x) << "squashed as it hits";
    Step(0.1);
    EXPECT_GT(look.localPosition().y, rest + 0.03f) << "up on its first hop";
    Step(0.5);
    EXPECT_NEAR(look.localPosition().y, rest, 1e-4f);
    EXPECT_NEAR(look.localScale().y, look.localScale().x, 1e-4f) << "flat and still again";
}

TEST_F(ModelLife, TheCarriedStackStandsOnATrayThatShowsOnlyWhileCarrying)
{
    ASSERT_TRUE(loaded);
    auto* player = scene().FindObjectOfType<Player::PlayerController>();
    ASSERT_NE(player, nullptr);
    engine::GameObject& carrier = player->myCarrier->gameObject();
    engine::Transform* tray = Scenes::Models::Part(carrier, "Carrier");
    ASSERT_NE(tray, nullptr);
    EXPECT_FALSE(tray->gameObject().activeInHierarchy()) << "nothing carried, no tray";
    // The box list is filled even while nothing is carried. Half a box is 0.225 and half the tray
    // 0.025, so their centres must lie 0.25 apart.
    ASSERT_FALSE(player->myCarrier->boxes.empty());
    // The tray's top (it is 5 cm thick, its part at its middle) is the lowest box's base.
    EXPECT_NEAR(tray->position().y + 0.025f, player->myCarrier->boxes[0]->transform().position().y - 0.225f, 0.01f);
}

}  // namespace
