/*
 * Moves the records into a holder in the scene and points the data container at them, then adds
 * the pools, the canvas and the joystick. The holder owns the records while the container gets
 * plain pointers to them, so the holder has to live as long as anything that reads them through
 * the container. Later steps use what earlier ones stored: the pool list is copied from the
 * container's fields, and the stick hangs under the canvas.
 */
#include "game/scene/factory/BuildCore.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataContainer.h"
#include "game/scene/assets/AssetHolder.h"
#include "game/utils/BriskPoolMono.h"

namespace Scenes {

namespace {
// Borrowed pointers in the same order as their owners, null entries included; they stay good only
// while the owners keep their objects.
template <class T> std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owned)
{
    std::vector<T*> list;
    for (auto& p : owned) list.push_back(p.get());
    return list;
}

// `name` serves twice, as the object's name and as the sprite's.
engine::Image& RoundImage(engine::Scene& scene, engine::GameObject& parent, const char* name, float size, engine::Vec4 colour)
{
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>().sizeDelta = {size, size};
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = name;
    image.color = colour;
    // Touches pass through the picture, which leaves them to the stick's own area.
    image.raycastTarget = false;
    return image;
}
}  // namespace

CoreParts BuildCore(engine::Scene& scene, CoreAssets assets)
{
    CoreParts parts;
    // Created first: every other component reads the container when it wakes.
    engine::GameObject& dataObject = scene.CreateObject("DataContainer");
    auto& data = dataObject.AddComponent<General::DataContainer>();
    parts.data = &data;

    parts.assets = &scene.CreateObject("Assets").AddComponent<AssetHolder>(std::move(assets));
    // Read from the holder, not from `assets`, whose contents have just been moved out.
    CoreAssets& a = parts.assets->core;
    data.areas = Pointers(a.areas);
    data.product1Cars = Pointers(a.carLines[0]);
    data.product2Cars = Pointers(a.carLines[1]);
    data.product3Cars = Pointers(a.carLines[2]);
    data.product4Cars = Pointers(a.carLines[3]);
    data.playerData = a.player.get();
    data.staffDatas = Pointers(a.staff);
    data.walletData = a.wallet.get();
    data.customerData = a.customers.get();
    data.metalPiecesPool = a.metalPiecesPool.get();
    data.paintPiecesPool = a.paintPiecesPool.get();
    data.boxPool = a.boxPool.get();
    data.paintBarrelPool = a.paintBarrelPool.get();
    data.moneyPool = a.moneyPool.get();
    data.customerPool = a.customerPool.get();

    parts.pools = &scene.CreateObject("Pools").AddComponent<PellanUtils::Pooling::BriskPoolMono>();
    // Copied from the container, so the six pool fields above must be filled first.
    parts.pools->_pools = {data.metalPiecesPool, data.paintPiecesPool, data.boxPool, data.paintBarrelPool, data.moneyPool,
                           data.customerPool};

    auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.5f;
    // The tutorial's widest hint between the side buttons, over the stick and under the money.
    canvas.minimumSize = {1000, 720};
    parts.canvas = &canvas;

    // The stick takes touches anywhere on the lower two thirds of the screen.
    engine::GameObject& stickObject = scene.CreateObject("Joystick", &canvas.gameObject());
    auto& area = stickObject.AddComponent<engine::RectTransform>();
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 0.66f};
    // No extra size on stretched anchors makes the rect exactly the anchored part: full width and
    // 66% of the height, about 713 of 1080 units.
    area.sizeDelta = {0, 0};
    auto& stick = stickObject.AddComponent<engine::FloatingJoystick>();
    engine::Image& ring = RoundImage(scene, stickObject, "JoystickBackground", 260, {1, 1, 1, 1});
    // A child of the ring, so the knob goes along wherever the ring is moved.
    engine::Image& knob = RoundImage(scene, ring.gameObject(), "JoystickHandle", 110, {1, 1, 1, 1});
    stick.background = ring.GetComponent<engine::RectTransform>();
    stick.handle = knob.GetComponent<engine::RectTransform>();
    data.joystickImages = {&ring, &knob};
    parts.joystick = &stick;
    return parts;
}

}  // namespace Scenes
