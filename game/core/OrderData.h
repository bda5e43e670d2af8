#pragma once
#include <string>

#include "game/core/CarData.h"
#include "game/core/Record.h"

namespace Data {

// A customer order. Authored for the designers' overview; no component reads it.
class OrderData : public Record {
public:
    OrderData() : Record("NewOrder") {}

    int orderId = 0;
    // Requirements
    int neededGrinderLevel = 0;
    int neededPlayerLevel = 0;
    // Profits
    const CarData* requestedCar = nullptr;
    int price = 0;
    int expAmount = 0;
    // Ui Elements (sprite names)
    std::string backgroundImage;
    std::string customerImage;
};

}  // namespace Data
