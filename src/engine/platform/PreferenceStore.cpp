#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {

using nlohmann::json;

PreferenceStore::PreferenceStore(std::string filePath) : path_(std::move(filePath)) { Load(); }

// A destructor has no caller to report to, so a failed save is only logged. Call Save() beforehand
// where the result matters.
PreferenceStore::~PreferenceStore() {
    if (!dirty_) return;
    std::string error;
    if (!Save(&error)) Log::Error("preferences not saved: " + error);
}

std::string PreferenceStore::PathIn(const std::string& dataDir) {
    return dataDir + "/" + std::string(kFileName);
}

// Writes values_ directly instead of through Set(), so a freshly loaded store is not dirty.
// Skipped entries are not kept anywhere, so the next Save() that writes drops them from the file.
void PreferenceStore::Load() {
    if (!FileSystem::Exists(path_)) return;
    std::string problem;
    json doc;
    if (auto text = FileSystem::ReadFile(path_, &problem)) {
        // With exceptions off, a syntax error gives a discarded value; an empty file ends up here
        // too.
        doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) problem = "not valid JSON";
        else if (!doc.is_object()) problem = "not a JSON object";
    }
    if (!problem.empty()) {
        std::string error;
        if (auto aside = FileSystem::MoveAside(path_, "damaged", &error)) {
            movedAside_ = *aside;
            Log::Warning("preferences " + path_ + " unreadable (" + problem + "), moved to " + *aside +
                         "; starting empty");
        } else {
            // The damaged file is still at path_, and a later Save() would replace it.
            saveBlocked_ = true;
            Log::Warning("preferences " + path_ + " unreadable (" + problem + ") and not moved aside (" +
                         error + "); starting empty, saving disabled");
        }
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // This test comes first because is_number_integer() is also true for unsigned numbers:
        // 9223372036854775808, one above the int64_t maximum, would otherwise wrap to a negative
        // value.
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
            Log::Warning("preferences: ignoring key '" + key + "', integer out of range");
        } else if (value.is_number_integer()) {
            values_[key] = value.get<int64_t>();
        } else if (value.is_number_float()) {
            values_[key] = value.get<double>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            Log::Warning("preferences: ignoring key '" + key + "' of unsupported type " + value.type_name());
        }
    }
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int64_t PreferenceStore::GetInt(const std::string& key, int64_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int64_t>(&it->second)) return *v;
    return defaultValue;
}

double PreferenceStore::GetDouble(const std::string& key, double defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // There is no conversion between number types: a key holding the integer 3 gives the default
    // here.
    if (auto* v = std::get_if<double>(&it->second)) return *v;
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    // Variants are equal only when type and value both match, so an unchanged value causes no
    // write, while replacing integer 1 with double 1.0 does.
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int64_t value) { Set(key, value); }

void PreferenceStore::SetDouble(const std::string& key, double value) {
    // JSON has no form for NaN or infinity; the library would write null, which Load() skips.
    if (!std::isfinite(value)) {
        Log::Warning("preferences: refusing non-finite value for '" + key + "'");
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

json PreferenceStore::ToJson() const {
    json doc = json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit([&](const auto& v) { doc[key] = v; }, entry.second);
    }
    return doc;
}

bool PreferenceStore::CanHold(const json& doc) {
    if (!doc.is_object()) return false;
    for (auto& [key, value] : doc.items()) {
        bool integer = value.is_number_integer() &&
                       !(value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()));
        if (!value.is_string() && !value.is_number_float() && !integer) return false;
    }
    return true;
}

bool PreferenceStore::SetFromJson(const json& doc) {
    if (!CanHold(doc)) return false;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string())
            SetString(key, value.get<std::string>());
        else if (value.is_number_float())
            SetDouble(key, value.get<double>());
        else
            SetInt(key, value.get<int64_t>());
    }
    return true;
}

bool PreferenceStore::Save(std::string* error) {
    if (!dirty_) return true;
    if (saveBlocked_) {
        if (error) *error = "the damaged file " + path_ + " could not be moved aside; not overwriting it";
        return false;
    }
    json doc = ToJson();
    // Invalid UTF-8 in a key or text is replaced rather than thrown on.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
    text.push_back('\n');
    if (!FileSystem::WriteFileAtomic(path_, text, error)) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
