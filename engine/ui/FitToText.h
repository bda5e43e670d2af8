#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Text;

// Sizes its rectangle to the label it holds, as a bubble round a hint: the label's text
// wrapped to at most `maxWidth` (less the padding), plus the padding on every side.
// The label's own rectangle takes the text's size, so it wraps where it was measured;
// a label on the object itself (a caption in the world) just gets a box it fits.
// It follows the label's text as it changes.
class FitToText : public Component {
public:
    Text* text = nullptr;
    Vec2 padding{24, 12};   // canvas units on each side
    float minWidth = 0;     // canvas units, the padding included
    float maxWidth = 600;   // likewise

    // Sizes both rectangles now.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override;   // refits when the label's text or size changed

private:
    std::string fitted_;
    float fittedSize_ = 0;
};

}  // namespace engine
