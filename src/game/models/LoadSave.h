#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/data/GameData.h"
#include "game/models/GameModel.h"

namespace game {

// Reads and writes the save file. Writes are crash-safe (temporary file renamed over the old
// one). The first save of a run keeps the bytes of the save the run started from as FILE_NAME +
// BACKUP_SUFFIX (a run that started fresh or from the backup keeps its own first save). A save that cannot be read is moved aside, never overwritten, and the
// backup is tried before a fresh game is made.
class LoadSave {
public:
    static constexpr const char* FILE_NAME = "Data.dat";
    static constexpr const char* BACKUP_SUFFIX = ".bak";

    using OnComplete = std::function<void(bool ok, const std::string& message)>;

    static std::string SavePath(const std::string& dataDir);
    static std::string BackupPath(const std::string& dataDir);

    // The saved game linked to `data`, or a fresh one; never throws.
    static std::unique_ptr<GameModel> Load(const GameData& data, const std::string& dataDir);
    // `onComplete` may be empty; it hears (true, "SAVED") or (false, reason).
    static void Save(const GameModel& model, const std::string& dataDir, const OnComplete& onComplete);
};

}  // namespace game
