#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, OutBack, OutBounce };

// Maps linear progress 0..1 to eased progress.
float Evaluate(Ease ease, float t);

}  // namespace engine
