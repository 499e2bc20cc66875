/*
 * Converts between web date texts and system_clock instants, and swaps a button's run-time click
 * handler. ParseDate checks layout first, then names, digits, calendar and range, and leaves
 * through Fail at the first mismatch, so later steps can index the text freely. FormatDate writes
 * the same layout in GMT and drops fractions of a second, so a round trip keeps whole seconds
 * only.
 */
#include "game/utils/Extension.h"

#include <array>
#include <cstdio>

#include "engine/ui/Button.h"

namespace game {

namespace {

using namespace std::chrono;

// The order carries meaning: a day's index equals weekday::c_encoding (Sunday is 0) and a month's
// index is its number less one. FormatDate prints the entries through data(), so they must stay
// null-terminated literals.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The caller guarantees that at + count lies within the text. Signs and spaces are refused, and
// after a failure `out` may hold a partial number.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Returns the empty result so that a check can report and leave in one statement. The quoted text
// is cut at 64 characters to keep the message short.
std::optional<Extension::DateTime> Fail(std::string* error, std::string_view date, const char* why) {
    if (error) *error = "not a web date (" + std::string(why) + "): \"" + std::string(date.substr(0, 64)) + "\"";
    return std::nullopt;
}

}  // namespace

std::optional<Extension::DateTime> Extension::ParseDate(std::string_view date, std::string* error) {
    // "ddd, dd MMM yyyy HH:mm:ss GMT" is always 29 characters.
    constexpr std::string_view kShape = "ddd, dd MMM yyyy HH:mm:ss GMT";
    if (date.size() != kShape.size()) return Fail(error, date, "wrong length");
    for (size_t i : {3u, 4u, 7u, 11u, 16u, 19u, 22u, 25u}) {
        if (date[i] != kShape[i]) return Fail(error, date, "wrong separators");
    }
    if (date.substr(26) != "GMT") return Fail(error, date, "not GMT");

    int dayName = IndexOf(kDays, date.substr(0, 3));
    int monthIndex = IndexOf(kMonths, date.substr(8, 3));
    if (dayName < 0) return Fail(error, date, "unknown day name");
    if (monthIndex < 0) return Fail(error, date, "unknown month name");

    int d, y, hh, mm, ss;
    if (!Digits(date, 5, 2, d) || !Digits(date, 12, 4, y) || !Digits(date, 17, 2, hh) ||
        !Digits(date, 20, 2, mm) || !Digits(date, 23, 2, ss))
        return Fail(error, date, "not a number");

    // "Nov" has index 10 and becomes month 11.
    year_month_day ymd{year{y}, month{static_cast<unsigned>(monthIndex + 1)}, day{static_cast<unsigned>(d)}};
    // ok() refuses days such as 31 April or 29 February in a common year. Year 0 passes ok(),
    // hence the separate test.
    if (y < 1 || !ymd.ok()) return Fail(error, date, "no such day");
    if (hh > 23 || mm > 59 || ss > 59) return Fail(error, date, "no such time");

    sys_days days{ymd};
    // For 6 November 1994 the calendar gives 0, which matches the index of "Sun"; "Mon" would be
    // refused.
    if (weekday{days}.c_encoding() != static_cast<unsigned>(dayName))
        return Fail(error, date, "day name does not match the date");

    // The clock counts nanoseconds in 64 bits: about 1678 to 2262. Past that it would wrap.
    const seconds since = days.time_since_epoch() + hours{hh} + minutes{mm} + seconds{ss};
    // The limits are rounded inwards to whole seconds, so whatever passes also fits the finer unit
    // of the cast below.
    if (since > floor<seconds>(system_clock::duration::max()) || since < ceil<seconds>(system_clock::duration::min()))
        return Fail(error, date, "year out of range");
    return DateTime{duration_cast<system_clock::duration>(since)};
}

void Extension::UpdateListener(engine::Button& button, std::function<void()> action) {
    button.onClick.RemoveAllListeners();
    // An empty action leaves the button with no run-time handler.
    if (action) button.onClick.AddListener(std::move(action));
}

std::string Extension::FormatDate(DateTime instant) {
    // floor, unlike a plain cast, rounds towards the past, so one second before 1970 becomes
    // 23:59:59 of the previous day and not a negative time.
    auto secs = floor<seconds>(instant);
    auto days = floor<std::chrono::days>(secs);
    year_month_day ymd{days};
    hh_mm_ss hms{secs - days};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                  kDays[weekday{days}.c_encoding()].data(), static_cast<unsigned>(ymd.day()),
                  kMonths[static_cast<unsigned>(ymd.month()) - 1].data(), static_cast<int>(ymd.year()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buffer;
}

}  // namespace game
