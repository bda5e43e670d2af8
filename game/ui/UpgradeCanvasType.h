#pragma once
#include <cstdint>

namespace Ui {

// Which upgrade panel a station zone opens.
enum class UpgradeCanvasType : std::int32_t { Character = 0, Staff = 1 };

}  // namespace Ui
