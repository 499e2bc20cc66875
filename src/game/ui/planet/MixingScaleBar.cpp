#include "game/ui/planet/MixingScaleBar.h"

#include <charconv>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void MixingScaleBar::SetValue(float v) {
    value_ = v;
    if (fillImage) {
        // A zero or broken maximum would give an infinite or NaN fill.
        const float fill = maxValue_ > 0 && std::isfinite(v) ? v / maxValue_ : 0;
        fillImage->fillAmount = engine::Clamp01(fill);
    }
    if (sliderText) sliderText->text = NumberText(value_) + " / " + NumberText(maxValue_);
}

std::string MixingScaleBar::NumberText(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace game
