#pragma once
// Helpers shared by the data and model tests: scratch directories and configurations
// edited from the small fixture.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/ConfigLoader.h"

namespace testcfg {

namespace fs = std::filesystem;

inline std::string SmallConfigDir() { return std::string(CATORIUM_SOURCE_DIR) + "/tests/fixtures/config-small"; }
inline std::string ShippedConfigDir() { return std::string(CATORIUM_SOURCE_DIR) + "/assets/config"; }

// A fresh directory under the system's temporary directory, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "catorium-data-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The small fixture copied into `dir`, with `edit` applied to the parsed files first
// (keyed by file name).
using Edit = std::function<void(std::map<std::string, nlohmann::json>&)>;
inline void WriteEditedConfig(const std::string& dir, const Edit& edit) {
    std::map<std::string, nlohmann::json> files;
    for (const auto& entry : fs::directory_iterator(SmallConfigDir()))
        files[entry.path().filename().string()] = nlohmann::json::parse(ReadText(entry.path().string()));
    if (edit) edit(files);
    for (auto& [name, doc] : files) WriteText(dir + "/" + name, doc.dump(1));
}

inline std::unique_ptr<game::GameData> LoadSmall() { return game::ConfigLoader::Load(SmallConfigDir()); }

}  // namespace testcfg
