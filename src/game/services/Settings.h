#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// assets/settings.json: ad unit identifiers and outside addresses, kept out of the code.
// Every key is optional (an absent key is an empty text); a key of the wrong type, an address
// that is not http(s), or a file that is not a JSON object is an error naming the file and key.
class Settings {
public:
    static constexpr std::string_view kFileName = "settings.json";

    std::string timeUrl;          // HTTPS server whose Date header is the trusted time
    // "timeRequest": limits of one time request, after which it fails like a lost connection,
    // and a PEM file of the authorities trusted in place of the system's store (empty: the
    // system's store).
    double timeConnectTimeoutSeconds = 5;
    double timeTimeoutSeconds = 10;
    std::string timeCaBundle;
    std::string siteUrl;          // the maker's web site
    std::string appUrl;           // the game's page in the application store
    std::string policyUrl;        // the privacy-policy text
    std::string remoteConfigUrl;  // JSON object of remote configuration values

    std::string adMobRewardedId;
    std::string adMobInterstitialId;
    std::string adMobBannerId;
    std::string yandexRewardedId;
    std::string yandexInterstitialId;
    std::string yandexBannerId;
    // How the built-in house-ad client of each network answers ("ads.admob.house"): an object,
    // read by the client's settings; empty when absent.
    nlohmann::json adMobHouse = nlohmann::json::object();
    nlohmann::json yandexHouse = nlohmann::json::object();

    static std::string PathIn(const std::string& assetsDir);
    static std::optional<Settings> Load(const std::string& path, std::string* error = nullptr);
    // `source` names the text in error messages.
    static std::optional<Settings> Parse(std::string_view text, std::string_view source, std::string* error = nullptr);
};

}  // namespace game
