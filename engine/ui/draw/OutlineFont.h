#pragma once
#include <imgui.h>

namespace engine {

// A font's outline as a font of its own: the same glyphs, each grown by a rim into one
// solid shape in the atlas, so a label's dark outline is one more copy of its text
// instead of eight offset ones (a software rasteriser fills every copy again).
class OutlineFont {
public:
    OutlineFont() = delete;

    // Spaces the atlas's glyphs so a rim of `rim` pixels fits round each; before Build.
    static void MakeRoom(ImFontAtlas& atlas, float rim);
    // Builds the atlas and grows each of `outline`'s glyphs by `rim` pixels, keeping their
    // advances, so the outline font lays out text as the font it was loaded from. `outline`
    // must be rasterised without horizontal oversampling (a texel a pixel). False, with the
    // atlas as it was built, when a grown glyph would not fit beside its neighbours.
    static bool Bake(ImFontAtlas& atlas, ImFont& outline, float rim);
};

}  // namespace engine
