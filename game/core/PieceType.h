#pragma once
#include <cstdint>

namespace General {

// The kind of junk a pile holds and a grinder, output, carrier or lift handles.
enum class PieceType : std::int32_t { PaintPiece = 0, MetalPiece = 1 };

}  // namespace General
