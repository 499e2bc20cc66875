#pragma once
#include <string>
#include <string_view>

namespace game {

// Amounts of coins and gems in short form: 1.5K, 2M, 3.25B, 1T, then aa, ab, ... az, ba, ...
class GameUtils {
public:
    // First letter of the long-number units.
    static constexpr char aCode = 'a';

    // Below 1000 the plain rounded number, whatever willShowDouble says.
    static std::string FormatPrice(double value, bool willShowDouble);
    // The number with up to two decimals (format true; trailing zeros dropped) or none
    // (format false), rounded half away from zero, then `optional` appended.
    static std::string FormatNumberToDigits(double number, bool format, std::string_view optional = {});
    // A measured value (a duration, a factor, an amount sent away) in its shortest decimal
    // form once rounded to `maxDecimals`: 2.7999997 gives 2.8, 1211116.4800000002 gives
    // 1211116.48. NaN and the infinities give "NaN", "Infinity" and "-Infinity".
    static std::string ShortNumber(double value, int maxDecimals);
};

}  // namespace game
