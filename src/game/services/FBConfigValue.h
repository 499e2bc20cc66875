#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// One remote-configuration value as the features read it: converted on demand to the type the
// feature needs. A value that does not convert reads as 0 (or an empty text).
class FBConfigValue {
public:
    enum class Source { Static, Default, Remote };

    FBConfigValue() = default;
    FBConfigValue(nlohmann::json value, Source source) : value_(std::move(value)), source_(source) {}

    double DoubleValue() const;
    int64_t LongValue() const;
    std::string StringValue() const;
    Source source() const { return source_; }

    // A number, or a text that is one number and nothing else.
    static bool ToDouble(const nlohmann::json& value, double& out);
    // An integer, a double with no fraction that fits, or a text holding one.
    static bool ToLong(const nlohmann::json& value, int64_t& out);

private:
    nlohmann::json value_;
    Source source_ = Source::Static;
};

}  // namespace game
