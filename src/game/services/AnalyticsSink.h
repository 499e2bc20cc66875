#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace game {

// Where analytics events and user properties go. Implementations must accept calls from any
// thread: a few ad events arrive on the ad networks' threads.
class AnalyticsSink {
public:
    // One typed event parameter; monostate is a place left empty.
    struct Parameter {
        std::string name;
        std::variant<std::monostate, std::string, int64_t, double> value;
    };

    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace game
