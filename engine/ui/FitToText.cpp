#include "engine/ui/FitToText.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void FitToText::Fit()
{
    auto* own = GetComponent<RectTransform>();
    auto* label = text ? text->GetComponent<RectTransform>() : nullptr;
    if (!own || !label) return;
    fitted_ = text->text;
    fittedSize_ = text->fontSize;
    const float room = std::max(maxWidth - 2 * padding.x, text->fontSize);
    // A little over the measured width, so the label breaks its lines where they were measured.
    const Vec2 extent = text->Extent(room) + Vec2(1, 0);
    label->sizeDelta = extent;
    own->sizeDelta = extent + 2.0f * padding;
    own->sizeDelta.x = std::max(own->sizeDelta.x, minWidth);
}

void FitToText::LateUpdate()
{
    if (text && (text->text != fitted_ || text->fontSize != fittedSize_)) Fit();
}

}  // namespace engine
