#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/AreaData.h"
#include "game/core/CarData.h"
#include "game/core/CustomerData.h"
#include "game/core/PlayerData.h"
#include "game/core/StaffData.h"
#include "game/core/WalletData.h"

namespace engine {
class Image;
}
namespace PellanUtils::Pooling {
class MonoPools;
}
namespace Tutorial {
class IndicatorManager;
}

namespace General {

class ParticleContainer;

// The one scene-wide holder of the authored records, the pool definitions and the shared
// effects; every component reaches them through `dataContainer` when it starts or is
// enabled. It loads the player's progress when enabled and writes it all back when
// disabled. It owns none of what it points to: the scene's asset holder does.
//
// When each kind of state reaches the save: money at every change (each bill, each step
// of a pay spot); levels and flags at the moment they change; and every record again
// every kSaveInterval (0.5 s of unscaled time), at every save point and when disabled.
// Those writes go to the settings store in memory; the engine's store writer puts them
// in the save file behind, a quarter second at the latest, and all that is left at quit.
class DataContainer : public engine::Component {
public:
    static inline DataContainer* dataContainer = nullptr;

    // Joystick Visuals
    std::vector<engine::Image*> joystickImages;

    PellanUtils::Pooling::MonoPools* metalPiecesPool = nullptr;
    PellanUtils::Pooling::MonoPools* paintPiecesPool = nullptr;
    PellanUtils::Pooling::MonoPools* boxPool = nullptr;
    PellanUtils::Pooling::MonoPools* paintBarrelPool = nullptr;
    PellanUtils::Pooling::MonoPools* moneyPool = nullptr;
    PellanUtils::Pooling::MonoPools* customerPool = nullptr;

    Data::WalletData* walletData = nullptr;
    std::vector<Data::AreaData*> areas;           // may be replaced by the stored list when enabled
    std::vector<Data::CarData*> product1Cars;     // car kinds of line 0, in level order
    std::vector<Data::CarData*> product2Cars;     // line 1
    std::vector<Data::CarData*> product3Cars;     // line 2
    std::vector<Data::CarData*> product4Cars;     // line 3
    Data::PlayerData* playerData = nullptr;
    std::vector<Data::StaffData*> staffDatas;     // all loaded from the same keys; element 0 is saved
    Data::CustomerData* customerData = nullptr;
    ParticleContainer* particleContainer = nullptr;
    Tutorial::IndicatorManager* indicatorManager = nullptr;

    ~DataContainer() override;

    // The car kinds of one line (0..3) in level order; null for any other number.
    const std::vector<Data::CarData*>* CarsOfArea(int areaID) const;

    // The first area record whose areaId is `id`, or nothing.
    Data::AreaData* GiveAreaDataByID(int id) const;
    // Switches the scene's floating joystick and its images on (opaque white) or off
    // (fully transparent; the stick then reads zero).
    void OpenCloseJoystick(bool state);

    // Seconds of unscaled time between two saves of every record while playing.
    static constexpr float kSaveInterval = 0.5f;

    // The stored form of an area list: {"list":[...]} naming each record by its name.
    static std::string AreasToJson(const std::vector<Data::AreaData*>& list);
    struct StoredAreaList {
        std::vector<Data::AreaData*> areas;
        std::string repairs;   // what was mended, empty for a sound list
    };
    // Resolves a stored area list against the records `known`, each record once: names
    // of no record and repeats are dropped, records the list lacks (a save older than
    // the tuning) are added at the end, and `repairs` says what changed. Nothing when the
    // text is not such a list at all (the caller then keeps its list), with `fault` saying why.
    static std::optional<StoredAreaList> AreasFromJson(std::string_view text, const std::vector<Data::AreaData*>& known,
                                                       std::string& fault);

protected:
    // Publishes the instance and starts analytics.
    void Awake() override;
    // Loads areas, money, player and worker levels (into every worker record).
    void OnEnable() override;
    // Frame rate 150, vertical sync off.
    void Start() override;
    // Saves every area, the area list, money, player and worker levels.
    void OnDisable() override;
    // Saves the same every kSaveInterval while playing, so a crash loses at most that.
    void Update() override;

private:
    void LoadAreas();
    void PayMoneyLeftOnFloor();
    // Also at every save point (focus lost, pause, stop signal).
    void SaveAll();

    float sinceSave_ = 0;
};

}  // namespace General
