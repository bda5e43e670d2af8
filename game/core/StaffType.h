#pragma once
#include <cstdint>

namespace Data {

// What a hired worker carries: junk to the grinders, or boxes to the lifts.
enum class StaffType : std::int32_t { JunkCarrier = 0, BoxCarrier = 1 };

}  // namespace Data
