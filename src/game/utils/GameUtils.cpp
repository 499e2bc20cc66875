#include "game/utils/GameUtils.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

// Fixed notation with the given decimals; a point as separator whatever the locale.
std::string Fixed(double value, int decimals) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::string Digits(double number, bool format) {
    if (std::isnan(number)) return "0";
    if (std::isinf(number)) return number > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E";
    if (!format) return Fixed(std::round(number), 0);
    // Round on the hundredths first so that halves go away from zero, as std::round does.
    double hundredths = std::round(number * 100.0);
    std::string text = std::isfinite(hundredths) ? Fixed(hundredths / 100.0, 2) : Fixed(number, 2);
    if (text.find('.') != std::string::npos && text.back() == '0') {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

std::string GameUtils::FormatNumberToDigits(double number, bool format, std::string_view optional) {
    std::string text = Digits(number, format);
    text.append(optional);
    return text;
}

std::string GameUtils::ShortNumber(double value, int maxDecimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double scale = std::pow(10.0, maxDecimals);
    const double scaled = std::round(value * scale);
    // Large amounts have no noise below their last digit: rounding them would only overflow.
    double rounded = std::isfinite(scaled) && std::abs(scaled) < 9e15 ? scaled / scale : value;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return std::string(buffer, result.ptr);
}

std::string GameUtils::FormatPrice(double value, bool willShowDouble) {
    if (!std::isfinite(value)) return FormatNumberToDigits(value, false);
    if (value < 1000) return FormatNumberToDigits(value, false);
    if (value < 1e6) return FormatNumberToDigits(value / 1e3, willShowDouble, "K");
    if (value < 1e9) return FormatNumberToDigits(value / 1e6, willShowDouble, "M");
    if (value < 1e12) return FormatNumberToDigits(value / 1e9, willShowDouble, "B");
    if (value < 1e15) return FormatNumberToDigits(value / 1e12, willShowDouble, "T");
    // Every finite double is below 10^(18 + 3 * 97), which is infinity, so this ends.
    int a = 0;
    double limit = std::pow(10.0, 18 + 3 * a);
    while (!(value < limit)) {
        ++a;
        limit = std::pow(10.0, 18 + 3 * a);
    }
    const char unit[] = {static_cast<char>(aCode + a / 26), static_cast<char>(aCode + a % 26), '\0'};
    // Near the top of the double range value * 1000 or the limit overflows.
    double scaled = value * 1000;
    double shown = std::isfinite(scaled) && std::isfinite(limit) ? scaled / limit
                                                                 : value / std::pow(10.0, 15 + 3 * a);
    return FormatNumberToDigits(shown, willShowDouble, unit);
}

}  // namespace game
