// Signs on the factory floor as the player meets them from the follow view: readable, a
// full grinder plain to see from where he walks in, and a pour that is lost says so.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/time/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/area/GrinderManager.h"
#include "game/area/PieceBehaviours.h"
#include "game/core/DataContainer.h"
#include "game/core/SoundManager.h"
#include "game/player/PlayerController.h"
#include "game/upgrade/MoneyInteraction.h"
#include "game/scene/factory/GameSceneBuilder.h"
#include "game/utils/BriskPoolManager.h"
#include "tests/support/GameFixture.h"

namespace {

struct ScreenBox {
    engine::Vec2 min{1e9f}, max{-1e9f};
    bool Overlaps(const ScreenBox& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

// Where a world caption is drawn on the main camera's screen.
ScreenBox OnScreen(engine::GameObject& sign)
{
    ScreenBox box;
    for (const auto& item : engine::CanvasLayout::Lay(sign.scene(), engine::Camera::main()))
        if (item.object == &sign) {
            box.min = glm::min(box.min, item.box.min);
            box.max = glm::max(box.max, item.box.max);
        }
    return box;
}

struct Heard {
    std::vector<General::SoundType> sounds;
    Heard() { General::SoundManager::onSoundPlayAt.Subscribe(this, &Heard::At); }
    ~Heard() { General::SoundManager::onSoundPlayAt.Unsubscribe(this, &Heard::At); }
    void At(General::SoundType st, engine::Vec3, float) { sounds.push_back(st); }
};

class FloorSigns : public testing_support::GameFixture {
protected:
    FloorSigns()
    {
        engine::Screen::SetSize(1280, 720);
        const std::string file = Scenes::DefaultAssetDir() + "/tuning.json";
        Scenes::BuildGameScene(scene(), Scenes::ReadGameScene(Scenes::JsonNode::Load(file, file)));
        Step(4);
    }
};

// Pixels high a world caption's letters are drawn, as the interface lays them out (0: not drawn).
float LetterPixels(engine::Text& text)
{
    for (const auto& item : engine::CanvasLayout::Lay(text.gameObject().scene(), engine::Camera::main()))
        if (item.text == &text) return item.fontPixels;
    return 0;
}

TEST_F(FloorSigns, EveryPaySpotsCaptionAndPriceAreAtLeast14PxHighFromWhereThePlayerWalksUp)
{
    auto* player = scene().FindObjectOfType<Player::PlayerController>();
    int checked = 0;
    for (auto* spot : scene().FindObjectsOfType<Upgrade::MoneyInteraction>()) {
        if (spot->transform().position().x < -30 || spot->transform().position().x > 30) continue;   // the first lines
        SCOPED_TRACE(spot->StoredKey());
        player->transform().SetPosition(spot->transform().position() + engine::Vec3(0, 0, 3.5f));
        Step(2.5);
        for (engine::Text* text : {spot->headerText, spot->neededAmountText}) {
            if (!text || text->text.empty() || !text->gameObject().activeInHierarchy()) continue;
            EXPECT_GE(LetterPixels(*text), 14) << '"' << text->text << '"';
            ++checked;
        }
    }
    EXPECT_GE(checked, 6);
}

TEST_F(FloorSigns, AFullGrindersSignShowsFromTheApproachClearOfTheStationSignAndALostPourSaysSo)
{
    Area::GrinderManager* grinder = nullptr;
    for (auto* g : scene().FindObjectsOfType<Area::GrinderManager>())
        if (g->areaID == 0) grinder = g;
    ASSERT_NE(grinder, nullptr);
    auto* player = scene().FindObjectOfType<Player::PlayerController>();
    // Walking in to pour: just in front of the grinder, on the follow view's side.
    player->transform().SetPosition(grinder->transform().position() + engine::Vec3(0, 0, 2.8f));
    grinder->currentBoxCount = grinder->currentGrinder->boxCapacity;   // boxes riding out fill it
    Step(2.5);   // the follow view settles on the player

    ASSERT_TRUE(grinder->maxCanvas->activeInHierarchy());
    const ScreenBox full = OnScreen(*grinder->maxCanvas);
    EXPECT_GT(full.min.x, 0);
    EXPECT_LT(full.max.x, 1280);
    EXPECT_GT(full.min.y, 0);
    EXPECT_LT(full.max.y, 720) << "on screen";
    engine::Text* caption = grinder->maxCanvas->transform().children().at(0)->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "FULL");
    EXPECT_GE(LetterPixels(*caption), 18) << "big enough to catch the eye";
    for (engine::Transform* child : grinder->transform().children())
        if (child->gameObject().name == "StationSign") EXPECT_FALSE(full.Overlaps(OnScreen(child->gameObject()))) << "clear of the station's sign";

    // A pour of three pieces into the full grinder: one sound, and the cue for a moment.
    Heard heard;
    auto* pool = General::DataContainer::dataContainer->metalPiecesPool;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* piece = PellanUtils::Pooling::BriskPoolManager::PoolInit().GetObject(*pool);
        grinder->GetPiece(piece->GetComponent<EnvironmentObjects::PieceBehaviours>());
    }
    Step(0.4);
    EXPECT_TRUE(grinder->wastedCue->activeInHierarchy());
    EXPECT_EQ(std::count(heard.sounds.begin(), heard.sounds.end(), General::SoundType::RefusalSound), 1);
    EXPECT_EQ(grinder->currentPieceCount, 0) << "the pieces are lost, as ever";
    Step(1.5);
    EXPECT_FALSE(grinder->wastedCue->activeInHierarchy()) << "only a moment";
}

}  // namespace
