#pragma once
#include <stdexcept>
#include <string>

namespace game {

// A configuration that cannot be used. The message names the file, the record and the
// broken rule; start-up prints it and stops.
class ConfigError : public std::runtime_error {
public:
    ConfigError(std::string file, std::string record, std::string rule)
        : std::runtime_error(file + ": " + record + ": " + rule),
          file_(std::move(file)),
          record_(std::move(record)),
          rule_(std::move(rule)) {}

    const std::string& file() const { return file_; }
    const std::string& record() const { return record_; }
    const std::string& rule() const { return rule_; }

private:
    std::string file_;
    std::string record_;
    std::string rule_;
};

}  // namespace game
