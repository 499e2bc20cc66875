#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/models/GameModel.h"

namespace game {

// The save file's encoding: JSON keyed by the saved field names (docs/save-format.md). The
// fields come from one table, SaveFields; the writer streams them without building a document
// (saves happen at every focus loss), the dump builds the same document as JSON, and the reader
// applies the parser's events straight to the models, lenient field by field so that one
// damaged value never costs the player the rest of the game.
class SaveCodec {
public:
    static constexpr int FORMAT_VERSION = 1;

    // The saved fields of the model, also used by the automation dump.
    static nlohmann::json ToJson(const GameModel& model);
    static std::string Encode(const GameModel& model);

    // An unlinked model (run GameModel::Init next). Values that cannot be right are
    // clamped; a document that is not a save at all throws std::runtime_error.
    static std::unique_ptr<GameModel> FromJson(const nlohmann::json& doc);
    // `repairs`, when given, hears how many parts of the game had the wrong shape and were
    // made fresh.
    static std::unique_ptr<GameModel> Decode(const std::string& bytes, int* repairs = nullptr);
};

}  // namespace game
