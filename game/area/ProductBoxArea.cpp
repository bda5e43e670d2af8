/*
 * Runs a box lift that gathers boxes from carriers and sends them one at a time up a conveyor.
 * Touching the trigger volume raises a delivery request; a delivered box waits out its throw, then
 * joins the list and is laid on a slot. Update starts a sending pass while boxes wait and the
 * machine's current car needs more. The canConveyor flag keeps passes from overlapping, and
 * boxCount limits them until a sale resets it.
 */
#include "game/area/ProductBoxArea.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/area/BoxController.h"
#include "game/area/CarController.h"
#include "game/area/ProductArea.h"
#include "game/core/CarData.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredValues.h"
#include "game/player/BoxCarryController.h"

namespace Area {

namespace {
// Two carriers handing over at once can bring more boxes than there are slots (boxes in
// the air are not counted as taken). The surplus is kept, stacked upwards on the last slot.
constexpr float kSurplusRise = 0.5f;
}  // namespace

void ProductBoxArea::OnEnable()
{
    dataContainer = General::DataContainer::dataContainer;
    General::GameEvents::onBoxDelivered.Subscribe(this, &ProductBoxArea::GainBox);
    General::GameEvents::onCarSold.Subscribe(this, &ProductBoxArea::ResetBoxCount);
}

void ProductBoxArea::OnDisable()
{
    General::GameEvents::onBoxDelivered.Unsubscribe(this, &ProductBoxArea::GainBox);
    General::GameEvents::onCarSold.Unsubscribe(this, &ProductBoxArea::ResetBoxCount);
}

void ProductBoxArea::Start() { dataContainer = General::DataContainer::dataContainer; }

void ProductBoxArea::SetMyLevel()
{
    if (levels.empty()) {
        engine::Log::Error("The box lift of area " + std::to_string(areaID) + " has no level table; keeping its row");
        return;
    }
    int level = 0;
    Data::StoredValues::ReadLevel(Data::StoredValues::Key("BoxLiftArea", areaID), level, int(levels.size()));
    // The row is copied, so a changed level takes effect here only when this method is called
    // again.
    currLevelInfo = levels[size_t(level)];
}

bool ProductBoxArea::GiveMaxInfo() const { return int(boxes.size()) >= currLevelInfo.maxBoxCount; }

std::int32_t ProductBoxArea::GiveRemainingCount() const
{
    if (GiveMaxInfo()) return 0;
    // Counts free slots: 8 slots with 3 boxes leave 5. Surplus boxes would make the difference
    // negative, hence the floor of 0.
    return std::max(0, int(positions.size()) - int(boxes.size()));
}

engine::Transform& ProductBoxArea::GivePosition()
{
    if (positions.empty()) return transform();
    // With 8 slots and 3 boxes waiting this is index 3; from 8 boxes on it stays at index 7. Boxes
    // in the air are not counted.
    return *positions[std::min(boxes.size(), positions.size() - 1)];
}

void ProductBoxArea::OnTriggerEnter(engine::Collider& other)
{
    engine::GameObject& body = other.gameObject();
    if (body.CompareTag("Player")) {
        // The search includes inactive children, so activity is tested separately, and only
        // carriers of this lift's piece type are asked to deliver.
        for (Player::BoxCarryController* carrier : body.GetComponentsInChildren<Player::BoxCarryController>(true))
            if (carrier->gameObject().activeInHierarchy() && carrier->pieceType == pieceType)
                General::GameEvents::BoxDelivering(carrier, this);
    }
    if (body.CompareTag("Staff")) {
        // For staff a single carrier is taken, and its piece type is not compared.
        if (auto* carrier = body.GetComponentInChildren<Player::BoxCarryController>())
            General::GameEvents::BoxDelivering(carrier, this);
    }
}

void ProductBoxArea::GainBox(ProductBoxArea* pba, BoxController* bc)
{
    if (pba == this && bc) TakeBoxAfterLanding(bc);
}

engine::Task ProductBoxArea::TakeBoxAfterLanding(BoxController* bc)
{
    arriving_.push_back(bc);
    co_await engine::Delay(0.3);   // the carrier's throw lasts 0.25 s
    arriving_.erase(std::find(arriving_.begin(), arriving_.end(), bc));
    boxes.push_back(bc);
    // Laid out again after the box joins the list, which moves it from where the throw ended onto
    // its own slot.
    SetPositions();
    bc->areaID = areaID;
}

void ProductBoxArea::SetPositions()
{
    if (positions.empty()) return;
    const size_t last = positions.size() - 1;
    for (size_t i = 0; i < boxes.size(); ++i) {
        engine::Transform& slot = *positions[std::min(i, last)];
        engine::Transform& box = boxes[i]->transform();
        // With 4 slots, the box at index 5 is 2 past the last slot and sits 1.0 above it.
        float rise = i > last ? kSurplusRise * float(i - last) : 0.0f;
        box.SetPosition(slot.position() + engine::Math::Up * rise);
        box.SetRotation(slot.rotation());
        box.SetLocalScale(1.0f);
    }
}

int ProductBoxArea::CarNeeds() const
{
    const CarController* car = myProductArea ? myProductArea->carController : nullptr;
    // Without a car or its data the need is 0, so the test boxCount < CarNeeds() fails and nothing
    // is sent.
    return car && car->myData ? car->myData->GiveMaxBoxCount() : 0;
}

void ProductBoxArea::Update()
{
    // Only start a pass when it would send something.
    if (canConveyor && !boxes.empty() && boxCount < CarNeeds()) CheckBoxToHopUp();
    if (maxCanvas) maxCanvas->SetActive(GiveMaxInfo());
    if (needBoxCanvas) needBoxCanvas->SetActive(boxes.empty());
}

engine::Task ProductBoxArea::CheckBoxToHopUp()
{
    if (boxes.empty() || boxCount >= CarNeeds()) co_return;
    // Lowered before the first wait, or Update would start another pass for the same box in the
    // next frame.
    canConveyor = false;
    // The box stays in the list during its hop, so it still counts toward a full lift until it is
    // erased below.
    BoxController* box = boxes.back();   // last in, first out
    box->areaID = areaID;
    RedetectCarriers();
    if (boxJumpPos) engine::Tweens::Jump(box->transform(), boxJumpPos->position(), 2.0f, 1, 0.2f);
    if (platform) platform->SetTrigger(kHop);
    General::SoundManager::SoundPlayAt(General::SoundType::LiftSound, transform().position());
    co_await engine::Delay(0.25);
    box->GetInConveyor(myPath, false);
    // Boxes that arrived meanwhile are behind it in the list: drop this very box.
    auto sent = std::find(boxes.rbegin(), boxes.rend(), box);
    // A reverse iterator's base() points one element further on, so stepping once first makes the
    // erase hit the sent box itself.
    if (sent != boxes.rend()) boxes.erase(std::next(sent).base());
    SetPositions();
    ++boxCount;
    // The cooldown adds to the hop: a cooldown of 1 s lets the next box start about 1.25 s after
    // this one.
    co_await engine::Delay(currLevelInfo.cooldown);
    canConveyor = true;
}

void ProductBoxArea::ResetBoxCount(int areaId, CarController* /*cc*/)
{
    // Back at 0, the count lets Update send boxes again for the next car.
    if (areaId == areaID) boxCount = 0;
    RedetectCarriers();
}

void ProductBoxArea::RedetectCarriers()
{
    // Off and on again: carriers already standing in the volume enter it anew.
    if (!myCollider) return;
    myCollider->SetEnabled(false);
    myCollider->SetEnabled(true);
}

}  // namespace Area
