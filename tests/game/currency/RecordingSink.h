/*
 * Keeps analytics calls in memory, in order of arrival, so a test can count and read them; nothing
 * is ever cleared.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/services/AnalyticsSink.h"

namespace fixture {

class RecordingSink : public game::AnalyticsSink {
public:
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
        events.emplace_back(name, parameters);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.emplace_back(name, value);
    }
    // Events and properties go to separate lists, so their order relative to each other is lost.
    std::vector<std::pair<std::string, std::vector<Parameter>>> events;
    std::vector<std::pair<std::string, std::string>> properties;
};

}  // namespace fixture
