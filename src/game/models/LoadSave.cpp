#include "game/models/LoadSave.h"

#include <exception>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/models/SaveCodec.h"

namespace game {

using engine::FileSystem;
using engine::Log;

namespace {

// What becomes the backup, by save path: bytes known to load, kept in memory so that the
// backup never copies what lies on disk (perhaps a damaged file that could not be moved
// aside). A run takes one backup: the save it loaded as it stood, or, when it started from
// the backup or a fresh game, its own first save, backed up by its second.
struct BackupState {
    std::optional<std::string> pending;
    bool taken = false;
};

std::map<std::string, BackupState>& Backups() {
    static std::map<std::string, BackupState> backups;
    return backups;
}

// The model in the file at `path`, linked; null (with the reason logged) when it cannot be
// used. `intact` tells whether the file loaded without mending and is still in place.
std::unique_ptr<GameModel> TryRead(const GameData& data, const std::string& path, bool* intact = nullptr,
                                   std::string* loadedBytes = nullptr) {
    std::string error;
    auto bytes = FileSystem::ReadFile(path, &error);
    if (!bytes) {
        Log::Error("Cannot read " + path + ": " + error);
        return nullptr;
    }
    try {
        int repairs = 0;
        auto model = SaveCodec::Decode(*bytes, &repairs);
        const int roomsCut = model->Init(data);
        // The file holds more than the mended model; it stays, byte for byte, beside the saves
        // that will follow, so no run can lose what it held.
        if (repairs > 0 || roomsCut > 0) {
            std::string what;
            if (repairs > 0) what = std::to_string(repairs) + " part(s) of the wrong shape, made fresh";
            if (roomsCut > 0)
                what += (what.empty() ? "" : ", and ") + std::to_string(roomsCut) + " room(s) filled past reach, cut";
            std::string moveError;
            if (auto kept = FileSystem::MoveAside(path, "mended", &moveError))
                Log::Warning(path + " had " + what + "; kept as " + *kept);
            else
                Log::Error("Cannot keep " + path + " aside before mending it: " + moveError);
        } else {
            if (intact) *intact = true;
            if (loadedBytes) *loadedBytes = std::move(*bytes);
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
    Backups().erase(path);
    const bool hasSave = FileSystem::Exists(path);
    if (hasSave) {
        bool intact = false;
        std::string bytes;
        if (auto model = TryRead(data, path, &intact, &bytes)) {
            if (intact) Backups()[path].pending = std::move(bytes);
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
    // Later saves of the run skip the backup, so a save costs one synced write.
    BackupState& backup = Backups()[path];
    if (error.empty() && !backup.taken && backup.pending) {
        std::string copyError;
        if (FileSystem::WriteFileAtomic(BackupPath(dataDir), *backup.pending, &copyError)) {
            backup.taken = true;
            backup.pending.reset();
        } else {
            Log::Warning("Cannot keep the previous save as a backup: " + copyError);
        }
    }
    if (error.empty() && !FileSystem::WriteFileAtomic(path, bytes, &error) && error.empty())
        error = "cannot write " + path;
    if (!error.empty()) {
        Log::Error(error);
        if (onComplete) onComplete(false, error);
        return;
    }
    if (!backup.taken && !backup.pending) backup.pending = std::move(bytes);
    if (onComplete) onComplete(true, "SAVED");
    Log::Info(">>> SAVED");
}

}  // namespace game
