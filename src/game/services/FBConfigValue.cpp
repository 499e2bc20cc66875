#include "game/services/FBConfigValue.h"

#include <charconv>
#include <cmath>

namespace game {

bool FBConfigValue::ToDouble(const nlohmann::json& value, double& out) {
    if (value.is_number()) {
        out = value.get<double>();
        return std::isfinite(out);
    }
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The pointer check refuses trailing characters such as "12px"; from_chars also reads "inf"
    // and "nan", which isfinite refuses.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out);
}

bool FBConfigValue::ToLong(const nlohmann::json& value, int64_t& out) {
    if (value.is_number_integer()) {
        // Above INT64_MAX the conversion would wrap to a negative number.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        auto result = std::from_chars(text.data(), text.data() + text.size(), out);
        if (result.ec == std::errc() && result.ptr == text.data() + text.size()) return true;
    }
    // Text such as "1e3" stops the integer parse at "e" and arrives here to become 1000; 2.5 is
    // refused. The bounds stay inside int64_t, where the cast is defined.
    double d;
    if (!ToDouble(value, d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return false;
    out = static_cast<int64_t>(d);
    return true;
}

double FBConfigValue::DoubleValue() const {
    double out = 0;
    return ToDouble(value_, out) ? out : 0;
}

int64_t FBConfigValue::LongValue() const {
    int64_t out = 0;
    return ToLong(value_, out) ? out : 0;
}

std::string FBConfigValue::StringValue() const {
    if (value_.is_string()) return value_.get<std::string>();
    if (value_.is_null()) return {};
    return value_.dump();
}

}  // namespace game
