#include "game/models/LoadSave.h"

#include <exception>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/models/SaveCodec.h"

namespace game {

using engine::FileSystem;
using engine::Log;

namespace {

// The model in the file at `path`, linked; null (with the reason logged) when it cannot be used.
std::unique_ptr<GameModel> TryRead(const GameData& data, const std::string& path) {
    std::string error;
    auto bytes = FileSystem::ReadFile(path, &error);
    if (!bytes) {
        Log::Error("Cannot read " + path + ": " + error);
        return nullptr;
    }
    try {
        int repairs = 0;
        auto model = SaveCodec::Decode(*bytes, &repairs);
        model->Init(data);
        // The file holds more than the mended model; it stays, byte for byte, beside the saves
        // that will follow, so no run can lose what it held.
        if (repairs > 0) {
            std::string moveError;
            if (auto kept = FileSystem::MoveAside(path, "mended", &moveError))
                Log::Warning(path + " had " + std::to_string(repairs) + " part(s) of the wrong shape, made fresh; kept as " +
                             *kept);
            else
                Log::Error("Cannot keep " + path + " aside before mending it: " + moveError);
        }
        return model;
    } catch (const std::exception& e) {
        Log::Error("Cannot decode " + path + ": " + e.what());
        return nullptr;
    }
}

// Keeps a file that could not be used for later inspection; it is never overwritten.
void Quarantine(const std::string& path) {
    std::string error;
    if (auto moved = FileSystem::MoveAside(path, "damaged", &error))
        Log::Info("Moved unreadable " + path + " aside to " + *moved);
    else
        Log::Error("Cannot move " + path + " aside: " + error);
}

}  // namespace

std::string LoadSave::SavePath(const std::string& dataDir) {
    if (dataDir.empty()) return FILE_NAME;
    return dataDir.back() == '/' ? dataDir + FILE_NAME : dataDir + "/" + FILE_NAME;
}

std::string LoadSave::BackupPath(const std::string& dataDir) { return SavePath(dataDir) + BACKUP_SUFFIX; }

std::unique_ptr<GameModel> LoadSave::Load(const GameData& data, const std::string& dataDir) {
    const std::string path = SavePath(dataDir);
    const std::string backup = BackupPath(dataDir);
    const bool hasSave = FileSystem::Exists(path);
    if (hasSave) {
        if (auto model = TryRead(data, path)) {
            Log::Info(">>> LOADED");
            return model;
        }
        Quarantine(path);
    }
    // The backup also covers a save that vanished between keeping the backup and writing.
    if (FileSystem::Exists(backup)) {
        Log::Info("Trying the backup save " + backup);
        if (auto model = TryRead(data, backup)) {
            Log::Info(">>> LOADED");
            return model;
        }
        Quarantine(backup);
    }
    Log::Info("CREATED");
    return std::make_unique<GameModel>(data);
}

void LoadSave::Save(const GameModel& model, const std::string& dataDir, const OnComplete& onComplete) {
    const std::string path = SavePath(dataDir);
    std::string error;
    std::string bytes;
    try {
        bytes = SaveCodec::Encode(model);
    } catch (const std::exception& e) {
        error = std::string("cannot encode the game: ") + e.what();
    }
    // Once per run, the save this run started from (known to load) becomes the backup; later
    // saves of the run skip the copy, so a save costs one synced write.
    static std::set<std::string> backedUp;
    if (error.empty() && !backedUp.count(path) && FileSystem::Exists(path)) {
        std::string copyError;
        if (FileSystem::Copy(path, BackupPath(dataDir), &copyError))
            backedUp.insert(path);
        else
            Log::Warning("Cannot keep the previous save as a backup: " + copyError);
    }
    if (error.empty() && !FileSystem::WriteFileAtomic(path, bytes, &error) && error.empty())
        error = "cannot write " + path;
    if (!error.empty()) {
        Log::Error(error);
        if (onComplete) onComplete(false, error);
        return;
    }
    if (onComplete) onComplete(true, "SAVED");
    Log::Info(">>> SAVED");
}

}  // namespace game
