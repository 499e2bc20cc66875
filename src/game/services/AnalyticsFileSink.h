#pragma once
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "game/services/AnalyticsSink.h"

namespace game {

// Appends every event and every change of a user property as one JSON line, for inspection
// and later shipping:
//   {"type":"event","name":"zone_change","params":[{"name":"id","type":"integer","value":1},
//    {"name":"planetId","type":"string","value":"Planet1"}],"time":"2024-05-01T10:00:00.123Z"}
//   {"type":"user_property","name":"money","value":"1500","time":"..."}
// Parameter types are "string", "integer", "double" and "none". A file that passes
// kMaxBytes is moved to "<path>.1" (replacing an older one) and a new file begun.
class AnalyticsFileSink : public AnalyticsSink {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr size_t kMaxBytes = 8u << 20;

    explicit AnalyticsFileSink(std::string path);
    ~AnalyticsFileSink() override;
    AnalyticsFileSink(const AnalyticsFileSink&) = delete;
    AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    // A property set again to the same value writes nothing.
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::string& path() const { return path_; }

private:
    void WriteLine(const std::string& line);
    // Opens the file for appending; false (noted once) when it cannot be.
    bool OpenFile();

    std::mutex mutex_;
    std::string path_;
    int fd_ = -1;
    size_t bytes_ = 0;
    bool failed_ = false;
    std::map<std::string, std::string> properties_;
};

}  // namespace game
