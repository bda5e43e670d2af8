#pragma once

#include "engine/store/JsonNode.h"

namespace Scenes {

// The authored files are read through the engine's JSON reader, so every fault names the
// file and the field: "assets/tuning.json: carLines[0][2].sellPrice[1]: expected a number".
using JsonNode = engine::JsonNode;
// A fault in an authored file; the message names the file and the field.
using AssetError = engine::JsonError;

}  // namespace Scenes
