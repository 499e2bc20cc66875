/*
 * Moves a timeline, either a single value or a sequence of nested ones, to a given elapsed time.
 * Goto is the centre: it ends timelines whose target died, captures on the first run, crosses loop
 * ends one by one with their callbacks, and hands the position to RenderLoop, which applies a
 * value or sends the parts through RenderChildren back into Goto. Callbacks may kill or move the
 * timeline in the middle of a step, so the loops check killed and elapsed before they go on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {
void TweenCore::Link(const void* key, std::weak_ptr<const void> token) {
    targetKey = key;
    life = std::move(token);
    linked = true;
}

// One dead part is enough to end the whole sequence.
bool TweenCore::PartsAlive() const {
    for (auto& item : items)
        if (item.core && !item.core->alive()) return false;
    return true;
}

bool TweenCore::Involves(const void* key) const {
    if (key && targetKey == key) return true;
    for (auto& item : items)
        if (item.core && item.core->Involves(key)) return true;
    return false;
}

double TweenCore::SequenceDuration() const {
    double d = 0;
    // A part counts with its delay and all its loops: placed at 1 with a delay of 0.5 and two
    // loops of 2, it ends at 5.5. An empty sequence lasts 0.
    for (auto& item : items) d = std::max(d, item.core ? item.at + item.core->FullDuration() : item.at);
    return d;
}


// Exceptions stop here and are logged. The result is false when this timeline has been killed, and
// the caller must then leave it alone.
bool TweenCore::Fire(const std::function<void()>& fn) {
    if (fn) {
        auto copy = fn;  // the callback may replace itself
        try {
            copy();
        } catch (...) {
            Log::CurrentException("tween callback");
        }
    }
    return !killed;
}

void TweenCore::Goto(double t, bool fire) {
    if (killed) return;
    if (!alive()) {
        MarkKilled();
        return;
    }
    double prev = elapsed;
    elapsed = t;
    double local = t - std::max(0.f, delay);
    // The usual step goes forward inside the loop under way: no loop end, no callback.
    if (captured && !complete && t >= prev && local >= 0) {
        const double d = LoopDuration();
        // With loops of 2 and one of them done, local 3.5 is below 4, so loop 1 is shown at 1.5.
        if (d > 0 && d * (completedLoops + 1) > local) {
            RenderLoop(completedLoops, std::clamp(local - d * completedLoops, 0.0, d), fire);
            return;
        }
    }
    if (local < 0) {
        // Before its start: only a rewind shows the start value again.
        if (captured && t < prev) {
            completedLoops = 0;
            complete = false;
            RenderLoop(0, 0, false);
        }
        return;
    }
    if (!captured) {
        captured = true;
        if (isSequence) {
            // RenderChildren relies on time order; the stable sort keeps parts with equal times in
            // the order they were added.
            std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
            cachedLoopDuration_ = LoopDuration();
        }
        if (capture) capture(relative);
        if (killed) return;
    }
    const double d = LoopDuration();
    const int n = loopCount();

    if (t < prev) {
        if (d > 0) {
            double ends = std::floor(local / d);
            // A move back counts the loops afresh: with loops of 2, local 4.5 gives 2 done. The
            // cap of 1e9 keeps an endless timeline's count inside an int.
            completedLoops = static_cast<int>(n >= 0 ? std::min(ends, static_cast<double>(n)) : std::min(ends, 1e9));
        } else {
            completedLoops = n >= 0 ? n : 0;
        }
        complete = n >= 0 && completedLoops >= n;
        RenderLocal(local, false);
        return;
    }

    while (!complete) {
        // One long step meets each loop end in turn: from 0.5 to 3.2 with three loops of 1,
        // onStepComplete fires three times and onComplete once.
        double end = d * (completedLoops + 1);
        if (end > local) break;
        RenderLoop(completedLoops, d, fire);
        if (killed || elapsed != t) return;
        ++completedLoops;
        bool last = n >= 0 && completedLoops >= n;
        // Set before the callbacks, so they already see a finished timeline and may restart it.
        if (last) complete = true;
        if (fire && !Fire(onStepComplete)) return;
        if (last) {
            if (fire) Fire(onComplete);
            return;
        }
        if (complete || elapsed != t) return;  // a callback moved the timeline
        if (isSequence && loopType == LoopType::Restart) RewindChildren();
        if (d <= 0) break;  // an endless loop of zero length ends once per move
    }
    if (complete) return;
    RenderLocal(local, fire);
}

void TweenCore::RenderLocal(double local, bool fire) {
    const double d = LoopDuration();
    const int n = loopCount();
    if (complete && n >= 0) {
        RenderLoop(n - 1, d, false);
        return;
    }
    if (d <= 0) {
        RenderLoop(std::max(0, completedLoops - 1), 0, fire);
        return;
    }
    double pos = std::clamp(local - d * completedLoops, 0.0, d);
    RenderLoop(completedLoops, pos, fire);
}

void TweenCore::RenderLoop(int loopIndex, double position, bool fire) {
    const double d = LoopDuration();
    double f = d > 0 ? std::clamp(position / d, 0.0, 1.0) : 1.0;
    bool backward = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    // Mirrored before easing, so the way back runs along the same curve as the way out.
    if (backward) f = 1.0 - f;
    if (isSequence) {
        // At the end d itself is passed, so rounding cannot leave the last part just short of its
        // end.
        RenderChildren(f >= 1.0 ? d : f * d, fire && !backward);
    } else if (apply) {
        // A callback earlier in this move may have destroyed the target.
        if (linked && life.expired()) {
            killed = true;
            return;
        }
        apply(EaseValue(ease, static_cast<float>(f)));
    }
}

void TweenCore::RenderChildren(double seqPos, bool fire) {
    const double from = seqPos_;
    const double stamp = elapsed;
    seqPos_ = seqPos;
    auto partTime = [seqPos](const Item& item) {
        const double full = item.core->FullDuration();
        return seqPos >= item.at + full ? full : seqPos - item.at;
    };
    if (seqPos >= from) {
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (!item.core) {
                // The old position is left out and the new one included, so a callback fires once
                // per crossing. The start value of -1 lets a callback at 0 fire too.
                if (fire && from < item.at && item.at <= seqPos) Fire(item.callback);
            } else {
                TweenCore& part = *item.core;
                const double t = partTime(item);
                // A living part still waiting for its start, or finished and staying there,
                // would only note the time: most parts of a running sequence are one or the other.
                if (!part.killed && part.items.empty() && !(part.linked && part.life.expired())) {
                    if (!part.captured && t < std::max(0.f, part.delay)) {
                        part.elapsed = t;
                        continue;
                    }
                    if (part.complete && t == part.elapsed) continue;
                }
                part.Goto(t, fire);
            }
            if (killed || elapsed != stamp) return;
        }
    } else {
        // Going back, the last part moves first: when two parts drive the same value, the earlier
        // one writes last and its value stays.
        for (size_t i = items.size(); i-- > 0;) {
            const Item& item = items[i];
            if (item.core) item.core->Goto(partTime(item), false);
            if (killed || elapsed != stamp) return;
        }
    }
}

void TweenCore::RewindChildren() {
    // Minus the item's time is where the part stands when the sequence is at 0.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].core) items[i].core->Goto(-items[i].at, false);
    seqPos_ = -1;
}

void TweenCore::Complete() {
    if (killed) return;
    if (!complete) {
        if (loopCount() >= 0) {
            Goto(FullDuration(), true);
        } else {
            // Endless: finish the loop under way and stop there.
            double d = LoopDuration();
            // With a delay of 1, loops of 2 and three done, this goes to 9, the end of the fourth
            // loop.
            Goto(std::max(0.f, delay) + d * (completedLoops + 1), true);
            if (!killed && !complete) {
                complete = true;
                Fire(onComplete);
            }
        }
    }
    if (complete && autoKill) MarkKilled();
}

void TweenCore::Kill(bool completeFirst) {
    if (completeFirst) Complete();
    MarkKilled();
}

void TweenCore::MarkKilled() {
    killed = true;
    for (auto& item : items)
        if (item.core && !item.core->killed) item.core->MarkKilled();
}

void TweenCore::Restart() {
    if (killed) return;
    // The start value captured on the first run is shown again, not read anew, because captured
    // stays set.
    if (captured) Goto(0, false);
    elapsed = 0;
    completedLoops = 0;
    complete = false;
    paused = false;
    seqPos_ = -1;
}

bool TweenCore::Insert(double at, const std::shared_ptr<TweenCore>& part) {
    if (!part || part.get() == this) return false;
    if (locked()) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return false;
    }
    if (part->nested || part->locked() || part->killed) {
        Log::Warning("Sequence: a tween that has started or belongs to another sequence cannot be added");
        return false;
    }
    if (part->loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        part->loops = 1;
    }
    // From now on no other sequence accepts this part.
    part->nested = true;
    items.push_back({std::max(0.0, at), part, {}});
    return true;
}

void TweenCore::InsertCallback(double at, std::function<void()> fn) {
    if (locked()) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return;
    }
    items.push_back({std::max(0.0, at), nullptr, std::move(fn)});
}

}  // namespace engine
