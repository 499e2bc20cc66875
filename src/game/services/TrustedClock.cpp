#include "game/services/TrustedClock.h"

#include <chrono>

namespace game {

bool TrustedClock::IsPlausible(DateTime date) {
    using namespace std::chrono;
    return date >= sys_days{year{kFirstYear} / January / 1} && date < sys_days{year{kLastYear + 1} / January / 1};
}

void TrustedClock::Anchor(DateTime date, bool trusted) {
    anchor_ = date;
    anchorSeconds_ = Seconds();
    anchored_ = true;
    trusted_ = trusted;
}

void TrustedClock::Clear() {
    anchored_ = false;
    trusted_ = false;
}

std::optional<TrustedClock::DateTime> TrustedClock::Reading() const {
    if (!anchored_) return std::nullopt;
    return Now();
}

TrustedClock::DateTime TrustedClock::Now() const {
    // Game seconds in a double keep microseconds for centuries: no drift at any frame step.
    double since = Seconds() - anchorSeconds_;
    if (!(since > 0)) since = 0;
    return anchor_ + std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(since));
}

}  // namespace game
