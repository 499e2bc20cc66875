#include "game/services/ErrorWriter.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/platform/Services.h"

namespace game {

ErrorWriter::~ErrorWriter() { OnDisable(); }

void ErrorWriter::OnEnable() {
    mainThread_ = std::this_thread::get_id();
    if (subscription_) return;
    subscription_ = engine::Log::SubscribeWithTrace(
        [this](engine::LogLevel level, const std::string& message, const std::string& trace) {
            if (std::this_thread::get_id() != mainThread_) return;
            LogCallback(message, trace, level);
        });
}

void ErrorWriter::OnDisable() {
    if (!subscription_) return;
    engine::Log::Unsubscribe(subscription_);
    subscription_ = 0;
}

void ErrorWriter::LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogLevel type) {
    if (type == engine::LogLevel::Error || type == engine::LogLevel::Exception) LogError(condition, stackTrace);
}

std::string ErrorWriter::FilePath() const {
    const engine::Services* services = scene() ? scene()->services() : nullptr;
    if (!services || services->dataDir.empty()) return {};
    return services->dataDir + "/" + std::string(FILE_NAME);
}

std::string ErrorWriter::FormatTime(std::time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[32];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &local);
    return std::string(text, n);
}

void ErrorWriter::LogError(const std::string& condition, const std::string& stackTrace) {
    // Nothing here may log an error of its own, and a failure inside must not come back here.
    if (writing_) return;
    writing_ = true;
    try {
        std::string path = FilePath();
        if (!path.empty()) {
            std::string record = FormatTime(now ? now() : std::time(nullptr)) + "\n" + condition + "\n" + stackTrace;
            if (stackTrace.empty() || stackTrace.back() != '\n') record += '\n';
            if (std::FILE* f = std::fopen(path.c_str(), "a")) {
                std::fwrite(record.data(), 1, record.size(), f);
                std::fclose(f);
            }
        }
    } catch (...) {
    }
    writing_ = false;
}

}  // namespace game
