#pragma once
#include <functional>
#include <optional>

#include "game/utils/Extension.h"

namespace game {

// A date that runs on with the game's own time: set from a date, it reads that date plus the
// game seconds since. The game's time advances only while frames run (in a headless run it is
// the sum of the fixed steps), so a reading never includes time the game spent hidden.
// A reading taken from a trusted answer is trusted; one taken from the save only stands in
// until the first answer.
class TrustedClock {
public:
    using DateTime = Extension::DateTime;
    using GameSeconds = std::function<double()>;

    // Dates outside these years are a broken or hostile source, not the present; between any
    // two inside them the nanosecond clock cannot overflow.
    static constexpr int kFirstYear = 2020;
    static constexpr int kLastYear = 2099;
    static bool IsPlausible(DateTime date);

    TrustedClock() = default;
    explicit TrustedClock(GameSeconds gameSeconds) : gameSeconds_(std::move(gameSeconds)) {}

    void SetSource(GameSeconds gameSeconds) { gameSeconds_ = std::move(gameSeconds); }
    void Anchor(DateTime date, bool trusted = true);
    void Clear();

    bool HasReading() const { return anchored_; }
    bool Trusted() const { return anchored_ && trusted_; }
    // Null before the first anchor.
    std::optional<DateTime> Reading() const;
    // Only with a reading: the anchor plus the game time since it.
    DateTime Now() const;

private:
    double Seconds() const { return gameSeconds_ ? gameSeconds_() : 0.0; }

    GameSeconds gameSeconds_;
    DateTime anchor_{};
    double anchorSeconds_ = 0;
    bool anchored_ = false;
    bool trusted_ = false;
};

}  // namespace game
