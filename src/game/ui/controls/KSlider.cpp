/*
 * Turns a value and its maximum into a bar fill and a text such as "2.5 / 10".
 */
#include "game/ui/controls/KSlider.h"

#include <charconv>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

std::string KSlider::FloatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Fixed notation keeps ordinary numbers free of exponents: 1000000 is not written as 1e+06.
    // From 1e15 up the general format may use one.
    auto format = std::fabs(v) < 1e15f ? std::chars_format::fixed : std::chars_format::general;
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, format);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    return text == "-0" ? "0" : text;
}

void KSlider::SetValue(float newValue) {
    value = newValue;
    if (fillImage) {
        // A bar without a maximum stays empty rather than showing a NaN fill.
        float fill = maxValue > 0 && std::isfinite(value) ? value / maxValue : 0.f;
        // The ratio is passed on as it is: 3 of 4 gives 0.75.
        fillImage->fillAmount = fill;
    }
    if (sliderText) sliderText->text = FloatText(value) + " / " + FloatText(maxValue);
}

}  // namespace game
