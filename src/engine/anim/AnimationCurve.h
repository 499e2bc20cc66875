#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

// Keyframes over normalised time 0..1. Between two keys the value follows the later key's
// ease; before the first key it holds the first value, after the last the last value.
template <class T>
class AnimationCurve {
public:
    struct Key {
        float time;
        T value;
        Ease ease;
    };

    AnimationCurve& Add(float time, T value, Ease ease = Ease::Linear) {
        Key key{Clamp01(time), value, ease};
        auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float t, const Key& k) { return t < k.time; });
        keys_.insert(at, key);
        return *this;
    }

    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }

    T Evaluate(float t) const {
        if (keys_.empty()) return T{};
        if (t <= keys_.front().time) return keys_.front().value;
        if (t >= keys_.back().time) return keys_.back().value;
        auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
        auto prev = next - 1;
        float span = next->time - prev->time;
        float f = span > 0 ? EaseValue(next->ease, (t - prev->time) / span) : 1.f;
        return Mix(prev->value, next->value, f);
    }

private:
    static float Mix(float a, float b, float f) { return a * (1 - f) + b * f; }
    static Vec2 Mix(Vec2 a, Vec2 b, float f) { return {Mix(a.x, b.x, f), Mix(a.y, b.y, f)}; }
    std::vector<Key> keys_;
};

}  // namespace engine
