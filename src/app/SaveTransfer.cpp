#include "app/SaveTransfer.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/ConfigLoader.h"
#include "game/models/LoadSave.h"
#include "game/models/SaveCodec.h"

namespace app {
namespace {

using engine::FileSystem;
using nlohmann::json;

SaveTransfer::Result Refuse(int status, std::string message) { return {status, std::move(message)}; }

bool IsMachineKey(const std::string& key) { return key.rfind(SaveTransfer::MACHINE_PREFIX, 0) == 0; }

// The save's document when it decodes without any part made fresh; else the reason.
bool CheckSave(const json& save, const game::GameData* data, std::string& why) {
    try {
        int repairs = 0;
        auto model = game::SaveCodec::Decode(save.dump(), &repairs);
        if (repairs > 0) {
            why = std::to_string(repairs) + " part(s) of the game have the wrong shape";
            return false;
        }
        if (data) model->Init(*data);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

}  // namespace

SaveTransfer::Result SaveTransfer::Export(const std::string& dataDir, const std::string& file) {
    std::string error;
    auto lock = engine::DataDirectoryLock::Acquire(dataDir, &error);
    if (!lock) return Refuse(1, error);
    const std::string savePath = game::LoadSave::SavePath(dataDir);
    if (!FileSystem::Exists(savePath)) return Refuse(2, "there is no saved game in " + dataDir);
    auto bytes = FileSystem::ReadFile(savePath, &error);
    if (!bytes) return Refuse(2, error);
    json save = json::parse(*bytes, nullptr, false);
    std::string why;
    if (save.is_discarded() || !CheckSave(save, nullptr, why))
        return Refuse(2, "the saved game " + savePath + " is damaged" + (why.empty() ? "" : ": " + why));

    json prefs = json::object();
    {
        engine::PreferenceStore store(engine::PreferenceStore::PathIn(dataDir));
        const json all = store.ToJson();
        for (auto& [key, value] : all.items())
            if (!IsMachineKey(key)) prefs[key] = value;
    }
    json doc = {{"format", FORMAT}, {"formatVersion", FORMAT_VERSION}, {"save", save}, {"preferences", prefs}};
    std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    text.push_back('\n');
    if (!FileSystem::WriteFileAtomic(file, text, &error)) return Refuse(2, error);
    return {0, "the game was written to " + file};
}

SaveTransfer::Result SaveTransfer::Import(const std::string& dataDir, const std::string& file,
                                          const std::string& configDir) {
    std::string error;
    auto lock = engine::DataDirectoryLock::Acquire(dataDir, &error);
    if (!lock) return Refuse(1, error);

    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Refuse(2, "cannot import " + file + ": not a readable file");
    if (st.st_size > MAX_FILE_BYTES) return Refuse(2, "cannot import " + file + ": too large for a saved game");
    auto bytes = FileSystem::ReadFile(file, &error);
    if (!bytes) return Refuse(2, "cannot import " + file + ": " + error);
    json doc = json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("format") || doc["format"] != FORMAT)
        return Refuse(2, "cannot import " + file + ": not a game exported by catorium --export-save");
    if (!doc.contains("formatVersion") || !doc["formatVersion"].is_number_integer() ||
        doc["formatVersion"].get<long long>() != FORMAT_VERSION)
        return Refuse(2, "cannot import " + file + ": written in another format version");
    if (!doc.contains("save") || !doc["save"].is_object())
        return Refuse(2, "cannot import " + file + ": it holds no saved game");
    json prefs = doc.contains("preferences") ? doc["preferences"] : json::object();

    std::unique_ptr<game::GameData> data;
    try {
        data = game::ConfigLoader::Load(configDir);
    } catch (const std::exception& e) {
        return Refuse(2, std::string("cannot check the saved game: ") + e.what());
    }
    std::string why;
    if (!CheckSave(doc["save"], data.get(), why))
        return Refuse(2, "cannot import " + file + ": the saved game is damaged: " + why);

    if (!engine::PreferenceStore::CanHold(prefs))
        return Refuse(2, "cannot import " + file + ": its preferences are damaged");

    // Everything checked: only now does the data directory change.
    const std::string savePath = game::LoadSave::SavePath(dataDir);
    std::string aside;
    if (FileSystem::Exists(savePath)) {
        auto copy = FileSystem::MoveAside(savePath, "before-import", &error);
        if (!copy) return Refuse(2, "cannot keep the current game aside: " + error);
        aside = *copy;
    }
    std::string text = doc["save"].dump(-1, ' ', false, json::error_handler_t::replace);
    if (!FileSystem::WriteFileAtomic(savePath, text, &error)) {
        std::string back;
        if (!aside.empty() && std::rename(aside.c_str(), savePath.c_str()) != 0)
            back = "; the previous game stays as " + aside;
        return Refuse(2, "cannot install the imported game: " + error + back);
    }
    engine::PreferenceStore store(engine::PreferenceStore::PathIn(dataDir));
    json kept = json::object();
    const json before = store.ToJson();
    for (auto& [key, value] : before.items())
        if (IsMachineKey(key)) kept[key] = value;
    store.DeleteAll();
    for (auto& [key, value] : prefs.items())
        if (!IsMachineKey(key)) kept.emplace(key, value);
    store.SetFromJson(kept);
    if (!store.Save(&error)) return Refuse(2, "the game was imported but its preferences were not: " + error);
    return {0, "imported " + file + (aside.empty() ? std::string() : "; the previous game is kept as " + aside)};
}

}  // namespace app
