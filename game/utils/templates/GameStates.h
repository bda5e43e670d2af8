#pragma once
#include <cstdint>

namespace PellanUtils::Templates::HyperCasual {

// The states of a small casual game ("Enterance" keeps its authored spelling).
enum class GameStates : std::int32_t { Enterance = 0, Started = 1, Win = 2, Lose = 3 };

}  // namespace PellanUtils::Templates::HyperCasual
