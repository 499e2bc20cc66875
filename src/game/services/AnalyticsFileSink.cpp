#include "game/services/AnalyticsFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"

namespace game {

namespace {

// Flooring to whole days gives the date, and the remainder gives the time of day. Flooring to
// milliseconds first leaves exactly three decimals, so 7 ms prints as .007.
std::string UtcNow() {
    using namespace std::chrono;
    auto now = floor<milliseconds>(system_clock::now());
    auto days = floor<std::chrono::days>(now);
    year_month_day ymd{days};
    hh_mm_ss hms{now - days};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return buffer;
}

nlohmann::json ToJson(const AnalyticsSink::Parameter& p) {
    nlohmann::json j{{"name", p.name}};
    if (auto* s = std::get_if<std::string>(&p.value)) {
        j["type"] = "string";
        j["value"] = *s;
    } else if (auto* i = std::get_if<int64_t>(&p.value)) {
        j["type"] = "integer";
        j["value"] = *i;
    } else if (auto* d = std::get_if<double>(&p.value)) {
        j["type"] = "double";
        // JSON has no NaN or infinity; the text keeps the record readable.
        if (std::isfinite(*d)) j["value"] = *d;
        else j["value"] = std::to_string(*d);
    } else {
        j["type"] = "none";
        j["value"] = nullptr;
    }
    return j;
}

}  // namespace

AnalyticsFileSink::AnalyticsFileSink(std::string path) : path_(std::move(path)) {}

AnalyticsFileSink::~AnalyticsFileSink() {
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsFileSink::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::json params = nlohmann::json::array();
    for (const auto& p : parameters) params.push_back(ToJson(p));
    nlohmann::json line{{"type", "event"}, {"name", name}, {"params", std::move(params)}, {"time", UtcNow()}};
    std::lock_guard lock(mutex_);
    // By default dump throws on text that is not valid UTF-8; the replace handler writes U+FFFD
    // instead, so the record survives.
    WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsFileSink::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::json line{{"type", "user_property"}, {"name", name}, {"value", value}, {"time", UtcNow()}};
    std::lock_guard lock(mutex_);
    // The map lives only as long as the sink, so a new run writes each property once more even if
    // its value has not changed.
    auto [it, added] = properties_.try_emplace(name, value);
    if (!added) {
        if (it->second == value) return;
        it->second = value;
    }
    WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool AnalyticsFileSink::OpenFile() {
    std::string error;
    fd_ = engine::DataFile::Open(path_, O_WRONLY | O_APPEND | O_CREAT, engine::DataFile::Refused::MoveAside, &error);
    if (fd_ < 0) {
        // Analytics must never get in the game's way: note it once and drop events.
        failed_ = true;
        engine::Log::Warning("Analytics: " + error + "; events are not recorded");
        return false;
    }
    struct stat st {};
    bytes_ = ::fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    return true;
}

void AnalyticsFileSink::WriteLine(const std::string& line) {
    if (failed_) return;
    if (fd_ < 0 && !OpenFile()) return;
    if (bytes_ + line.size() + 1 > kMaxBytes && bytes_ > 0) {
        ::close(fd_);
        fd_ = -1;
        // The old lines go to "<path>.1"; a link there is replaced, never followed.
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".1", ec);
        if (!OpenFile()) return;
        if (ec) bytes_ = 0;  // kept growing rather than tried again at every line
    }
    if (!engine::DataFile::WriteAll(fd_, line + '\n')) {
        failed_ = true;
        engine::Log::Warning("Analytics: cannot write " + path_ + "; events are not recorded");
        return;
    }
    bytes_ += line.size() + 1;
}

}  // namespace game
