#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
}

namespace game {

// Web date texts (the form web servers put in their Date header) and small control helpers.
class Extension {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static constexpr std::string_view DateFormat = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

    // Reads exactly "Sun, 06 Nov 1994 08:49:37 GMT": English names, two-digit day, four-digit
    // year, 24-hour time, the literal GMT, and a day name that matches the date. Anything else
    // gives no value and, when asked, the reason. The result is an instant; showing it in the
    // device's time zone is the caller's business.
    static std::optional<DateTime> ParseDate(std::string_view date, std::string* error = nullptr);
    // Leaves the button exactly this one run-time handler (the scene's own wiring stays).
    static void UpdateListener(engine::Button& button, std::function<void()> action);

    // The same form, for instants the game computes and later reads back.
    static std::string FormatDate(DateTime instant);
};

}  // namespace game
