#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A small key-value store of integers, doubles and texts that survives restarts, like a
// phone's player preferences. Kept in memory; Save() writes the JSON file atomically, and the
// destructor saves what is unsaved. Main thread only.
//
// A file that cannot be read or parsed is logged, moved aside (kept for inspection, never
// overwritten) and the store starts empty. Should moving it aside fail, the store refuses to
// save rather than overwrite it.
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "Preferences.json";

    // Loads `filePath` (a missing file is an empty store).
    explicit PreferenceStore(std::string filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store file inside a data directory.
    static std::string PathIn(const std::string& dataDir);

    bool HasKey(const std::string& key) const;
    // A missing key, or one holding another type, gives the default.
    int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const;
    double GetDouble(const std::string& key, double defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;

    // A Set replaces the key's value whatever type it held. A non-finite double cannot be
    // stored in the file and is refused with a warning.
    void SetInt(const std::string& key, int64_t value);
    void SetDouble(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every key as the file holds it (one object), for taking the store elsewhere.
    nlohmann::json ToJson() const;
    // Whether `doc` is an object whose every value the store can hold.
    static bool CanHold(const nlohmann::json& doc);
    // Sets every key of `doc`; false (nothing changed) when it cannot hold them all.
    bool SetFromJson(const nlohmann::json& doc);

    // Writes the file when something changed; false with a message when it cannot.
    bool Save(std::string* error = nullptr);

    bool dirty() const { return dirty_; }
    const std::string& filePath() const { return path_; }
    // Where a damaged file was moved at load; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }

private:
    using Value = std::variant<int64_t, double, std::string>;
    void Load();
    void Set(const std::string& key, Value value);

    std::string path_;
    std::map<std::string, Value> values_;
    std::string movedAside_;
    bool dirty_ = false;
    bool saveBlocked_ = false;
};

}  // namespace engine
