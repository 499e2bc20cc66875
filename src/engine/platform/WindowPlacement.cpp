#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

long long Overlap(const WindowPlacement::Area& a, const WindowPlacement::Area& b) {
    long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const PreferenceStore& store) {
    for (const char* key : {X_KEY, Y_KEY, WIDTH_KEY, HEIGHT_KEY, FULL_SCREEN_KEY})
        if (!store.HasKey(key)) return std::nullopt;
    // A number outside what a screen holds is a damaged file, not a place.
    constexpr int64_t kFar = 1 << 20;
    auto read = [&](const char* key, int64_t lo, int64_t hi) -> std::optional<int> {
        int64_t v = store.GetInt(key, std::numeric_limits<int64_t>::min());
        if (v < lo || v > hi) return std::nullopt;
        return static_cast<int>(v);
    };
    auto x = read(X_KEY, -kFar, kFar), y = read(Y_KEY, -kFar, kFar);
    auto w = read(WIDTH_KEY, 1, kFar), h = read(HEIGHT_KEY, 1, kFar);
    auto full = read(FULL_SCREEN_KEY, 0, 1);
    if (!x || !y || !w || !h || !full) return std::nullopt;
    WindowPlacement p;
    p.area = {*x, *y, *w, *h};
    p.fullScreen = *full == 1;
    return p;
}

void WindowPlacement::Save(PreferenceStore& store) const {
    store.SetInt(X_KEY, area.x);
    store.SetInt(Y_KEY, area.y);
    store.SetInt(WIDTH_KEY, area.w);
    store.SetInt(HEIGHT_KEY, area.h);
    store.SetInt(FULL_SCREEN_KEY, fullScreen ? 1 : 0);
}

WindowPlacement WindowPlacement::ClampedTo(const std::vector<Area>& screens) const {
    if (screens.empty()) return *this;
    const Area* best = &screens.front();
    long long most = 0;
    for (const Area& s : screens)
        if (long long o = Overlap(area, s); o > most) {
            most = o;
            best = &s;
        }
    WindowPlacement p = *this;
    Area& a = p.area;
    a.w = std::clamp(a.w, std::min(MIN_SIDE, best->w), std::max(best->w, 1));
    a.h = std::clamp(a.h, std::min(MIN_SIDE, best->h), std::max(best->h, 1));
    a.x = std::clamp(a.x, best->x, best->x + best->w - a.w);
    a.y = std::clamp(a.y, best->y, best->y + best->h - a.h);
    return p;
}

}  // namespace engine
