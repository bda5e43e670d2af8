#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/core/AreaData.h"
#include "game/core/CarData.h"
#include "game/core/CustomerData.h"
#include "game/core/PlayerData.h"
#include "game/core/StaffData.h"
#include "game/core/WalletData.h"
#include "game/utils/MonoPools.h"

namespace engine {
class JsonNode;
}

namespace Scenes {

using JsonNode = engine::JsonNode;

// The game's authored records and pool definitions, read from the tuning file and
// checked before anything is built: every table has a row, every level lies in its
// table, every line has as many car kinds as line 0, names are unique.
struct CoreAssets {
    std::vector<std::unique_ptr<Data::AreaData>> areas;
    std::array<std::vector<std::unique_ptr<Data::CarData>>, 4> carLines;   // lines 0 to 3
    std::unique_ptr<Data::PlayerData> player;
    std::vector<std::unique_ptr<Data::StaffData>> staff;
    std::unique_ptr<Data::WalletData> wallet;
    std::unique_ptr<Data::CustomerData> customers;

    std::unique_ptr<PellanUtils::Pooling::MonoPools> metalPiecesPool, paintPiecesPool, boxPool, paintBarrelPool, moneyPool,
        customerPool;

    // Reads the members "areas", "carLines", "player", "staff", "wallet", "customers"
    // and "pools" of the tuning document; throws AssetError naming the faulty field.
    static CoreAssets Read(const JsonNode& tuning);
};

}  // namespace Scenes
