#pragma once
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/area/PieceBehaviours.h"
#include "game/core/DataContainer.h"
#include "game/core/PlayerData.h"
#include "game/player/BoxCarryController.h"
#include "game/player/MagnetController.h"
#include "game/player/PlayerController.h"
#include "game/scene/factory/BuildPlayer.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// The player as the scene builds it, on a 1000 × 500 screen whose lower half is the
// floating joystick's. Its levels: magnet 3 or 5 pieces, carrying 2 or 4, speed 4 or 6.
class PlayerFixture : public GameFixture {
protected:
    PlayerFixture()
    {
        playerData.magnetCapacities = {{3, 0}, {5, 10}};
        playerData.boxCapacities = {{2, 0}, {4, 10}};
        playerData.movementSpeeds = {{4, 0}, {6, 10}};
        engine::Screen::SetSize(1000, 500);

        engine::Scene::BuildScope build(scene());
        data = &scene().CreateObject("Data").AddComponent<General::DataContainer>();
        data->playerData = &playerData;
        auto& canvas = scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
        auto& area = scene().CreateObject("Joystick", &canvas.gameObject()).AddComponent<engine::RectTransform>();
        area.anchorMin = {0, 0};
        area.anchorMax = {1, 0.5f};
        area.sizeDelta = {0, 0};
        joystick = &area.gameObject().AddComponent<engine::FloatingJoystick>();
        auto& ring = scene().CreateObject("Background", &area.gameObject()).AddComponent<engine::RectTransform>();
        ring.sizeDelta = {200, 200};
        ring.gameObject().AddComponent<engine::Image>();
        auto& knob = scene().CreateObject("Handle", &ring.gameObject()).AddComponent<engine::RectTransform>();
        knob.sizeDelta = {80, 80};
        joystick->background = &ring;
        joystick->handle = &knob;
    }

    ~PlayerFixture() override
    {
        Release();
        app.Quit();   // saves while the records still exist
    }

    Scenes::PlayerParts& BuildPlayer(engine::Vec3 at = {0, 0, 0}, Scenes::PlayerSteps steps = {})
    {
        engine::Scene::BuildScope build(scene());
        parts = Scenes::BuildPlayer(scene(), at, steps);
        return parts;
    }

    // A static zone volume with a tag, as piles, outputs and the like carry.
    engine::GameObject& Zone(const char* tag, engine::Vec3 at, engine::Vec3 size = {4, 3, 4})
    {
        engine::Scene::BuildScope build(scene());
        engine::GameObject& zone = scene().CreateObject(tag);
        zone.tag = tag;
        zone.transform().SetPosition(at);
        auto& volume = zone.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = size;
        volume.center = {0, size.y / 2, 0};
        return zone;
    }

    // Pieces held by a magnet; they lie switched off, so nothing pulls or pours them.
    void Load(Player::MagnetController& magnet, int count)
    {
        engine::Scene::BuildScope build(scene());
        for (int i = 0; i < count; ++i) {
            engine::GameObject& piece = scene().CreateObject("Piece");
            piece.SetActive(false);
            magnet.pieces.push_back(&piece.AddComponent<EnvironmentObjects::PieceBehaviours>());
        }
    }

    // The stick as a finger drags it: down at the centre of its area (a frame of its
    // own), then `offset` pixels away; a ring radius of 100 px is full deflection. The
    // drag is read from the next frame on.
    void Drag(engine::Vec2 offset)
    {
        if (!dragging_) {
            engine::Input::InjectTouchDown(0, kStickCentre);
            StepFrames(1);
        }
        dragging_ = true;
        engine::Input::InjectTouchMove(0, kStickCentre + offset);
    }
    void Release()
    {
        if (dragging_) engine::Input::InjectTouchUp(0, kStickCentre);
        dragging_ = false;
    }
    static constexpr engine::Vec2 kStickCentre{500, 125};

    engine::Transform& player() { return parts.player->transform(); }
    engine::Rigidbody& body() { return *parts.player->rigidBody; }

    Data::PlayerData playerData;
    General::DataContainer* data = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    Scenes::PlayerParts parts;

private:
    bool dragging_ = false;
};

}  // namespace testing_support
