#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameData.h"

namespace game {

// Reads the authored configuration (JSON files under one directory), resolves the
// references between records and checks every rule the game relies on.
//
// Files: player.json, planets.json, boosters.json, exchange.json, missions.json,
// achievements.json, pool.json. Throws ConfigError on the first broken rule.
class ConfigLoader {
public:
    static std::unique_ptr<GameData> Load(const std::string& configDir);
    // The same from file texts held in memory, by file name ("planets.json" ...); `configDir`
    // only names the files in messages.
    static std::unique_ptr<GameData> Parse(const std::map<std::string, std::string>& texts,
                                           const std::string& configDir = "");
    // The default location under the assets directory ("<assets>/config").
    static std::string DefaultDirectory(const std::string& assetsDir);
    // The rules that span records; Load runs them too. `configDir` only names the files.
    static void Check(const GameData& data, const std::string& configDir = "");

    // The files, in the order Load reads them.
    static std::vector<std::string> FileNames();
    // Reads one file's text and checks its rules; only when both pass does it replace the
    // records that file holds in `data`, which otherwise stays as it was.
    static void ParseFile(GameData& data, const std::string& fileName, const std::string& text,
                          const std::string& configDir = "");
};

}  // namespace game
