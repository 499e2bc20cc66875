/*
 * Turns analytics calls into JSON lines appended to one file. LogEvent and SetUserProperty build
 * and time-stamp their record before taking the mutex, then hold it through WriteLine, which looks
 * after the stream, the byte count and the failure flag. The file is opened at the first write,
 * not at construction, and once an open fails the sink stays silent for the rest of its life.
 */
#include "game/services/AnalyticsFileSink.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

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

// Callers must hold mutex_.
void AnalyticsFileSink::WriteLine(const std::string& line) {
    if (failed_) return;
    if (!out_.is_open()) {
        std::error_code ec;
        // Opening a FIFO for writing waits for a reader; only plain files are written to.
        auto status = std::filesystem::status(path_, ec);
        if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            failed_ = true;
            engine::Log::Warning("Analytics: " + path_ + " is not a regular file; events are not recorded");
            return;
        }
        // Counting starts from what an earlier run left, so the limit spans runs. A missing file
        // sets ec and counts as 0.
        auto size = std::filesystem::file_size(path_, ec);
        bytes_ = ec ? 0 : static_cast<size_t>(size);
        out_.open(path_, std::ios::app | std::ios::binary);
        if (!out_) {
            // Analytics must never get in the game's way: note it once and drop events.
            failed_ = true;
            engine::Log::Warning("Analytics: cannot open " + path_ + "; events are not recorded");
            return;
        }
    }
    // The 1 is the newline. At 8,388,600 bytes a 7-character line still fits exactly, while one of
    // 8 moves the file. The second test lets an oversized record into an empty file instead of
    // moving that away.
    if (bytes_ + line.size() + 1 > kMaxBytes && bytes_ > 0) {
        out_.close();
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".1", ec);
        // If the move failed, the old records are still under path_, so the stream appends;
        // truncating would erase them.
        out_.open(path_, ec ? std::ios::app | std::ios::binary : std::ios::trunc | std::ios::binary);
        bytes_ = 0;
        if (!out_) {
            failed_ = true;
            engine::Log::Warning("Analytics: cannot reopen " + path_ + "; events are not recorded");
            return;
        }
    }
    out_ << line << '\n';
    out_.flush();
    bytes_ += line.size() + 1;
}

}  // namespace game
