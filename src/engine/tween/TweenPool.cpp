#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Graphic.h"

namespace engine {
namespace {

// How many floats of from, to and end a property uses. Single axes, rotation, alpha and custom
// values need one.
int Width(TweenProp prop) {
    switch (prop) {
        case TweenProp::Position:
        case TweenProp::LocalPosition:
        case TweenProp::Scale: return 3;
        case TweenProp::AnchorPos: return 2;
        case TweenProp::Color: return 4;
        default: return 1;
    }
}

// A value part the short steps may end or start: one loop of a property written directly, no
// delay, no callbacks, some length.
[[gnu::always_inline]] inline bool Plain(const TweenRecord& p) {
    // The max makes a negative delay count as none, as it does in Goto.
    return !p.state.isSequence && p.items.empty() && p.prop != TweenProp::None && p.prop != TweenProp::Custom &&
           std::max(0.f, p.delay) == 0 && p.loopCount() == 1 && p.duration > 0 && !p.onComplete && !p.onStepComplete;
}

}  // namespace

// Freed slots are used again before new ones are made. The id pairs the slot with its generation,
// which tells this tween from an earlier one in the same place.
TweenId TweenPool::Create() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // A size on a chunk boundary means that all chunks are full. Each chunk is its own
        // allocation, so adding one does not move existing records, and the pointers in handles
        // and items stay good.
        if ((size_ & kChunkMask) == 0) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkMask + 1));
        index = size_++;
    }
    TweenRecord& r = at(index);
    r.inUse = true;
    r.self = index;
    r.serial = ++serial_;
    return {index, r.generation};
}

// Frees the parts of a sequence along with it; a slot that is already free is left alone. Unkey
// has to run before Reset, which clears keyPrev and keyNext without mending the neighbours' links.
void TweenPool::Free(uint32_t index) {
    TweenRecord& r = at(index);
    if (!r.inUse) return;
    for (auto& item : r.items)
        if (item.part != kNoTween) Free(item.part);
    Unkey(r);
    Reset(r);
    free_.push_back(index);
}

// What a fresh TweenRecord holds, but the buffers keep their room and the generation moves on
// so old handles stop reaching the record. from, end and to are left: a tween writes the ones
// its property reads before reading them.
void TweenPool::Reset(TweenRecord& r) {
    Unwait(r);
    r.state = {};
    r.linked = false;
    r.prop = TweenProp::None;
    r.ease = Ease::OutQuad;
    r.loopType = LoopType::Restart;
    r.autoKill = true;
    r.loops = 1;
    r.completedLoops = 0;
    r.duration = r.delay = 0;
    r.elapsed = 0;
    r.seqPos = -1;
    r.loopDuration = -1;
    r.watch = kWatchUnknown;
    r.deferredAt = r.watchEnd = 0;
    r.waitNode = nullptr;
    r.waitLife = nullptr;
    r.chain = false;
    r.cursor = kNoTween;
    r.chainUntil = 0;
    r.node = nullptr;
    r.graphic = nullptr;
    r.life.reset();
    r.items.clear();
    r.lives.clear();
    r.watched.clear();
    r.livesDirty = false;
    r.self = r.parent = kNoTween;
    r.lastAppendAt = 0;
    // When the counter wraps it goes to 1, so a reset never leaves generation 0.
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r.inUse = false;
    r.relative = false;
    r.targetKey = nullptr;
    r.keyPrev = r.keyNext = kNoTween;
    r.serial = 0;
    if (r.getter) r.getter = nullptr;
    if (r.setter) r.setter = nullptr;
    if (r.onComplete) r.onComplete = nullptr;
    if (r.onStepComplete) r.onStepComplete = nullptr;
}

// Takes the record out of the doubly linked list of records that share its target. Without a
// target there is no list to leave.
void TweenPool::Unkey(TweenRecord& r) {
    if (!r.targetKey) return;
    if (r.keyNext != kNoTween) at(r.keyNext).keyPrev = r.keyPrev;
    if (r.keyPrev != kNoTween) {
        at(r.keyPrev).keyNext = r.keyNext;
    } else {
        byKey_[r.targetKey] = r.keyNext;
        // An emptied list keeps its map entry, with kNoTween as head, ready for the next tween on
        // the same target. When more than 1024 of them have gathered, one sweep erases them all.
        if (r.keyNext == kNoTween && ++emptyKeys_ > 1024) {
            std::erase_if(byKey_, [](const auto& entry) { return entry.second == kNoTween; });
            emptyKeys_ = 0;
        }
    }
    r.keyPrev = r.keyNext = kNoTween;
    r.targetKey = nullptr;
}

// Gives the root timeline of each record on this target, the one linked last first. A sequence
// with several parts on the target appears once per part, so callers must cope with repeats.
void TweenPool::RootsOf(const void* key, std::vector<TweenRecord*>& out) {
    auto found = byKey_.find(key);
    if (found == byKey_.end()) return;
    for (uint32_t i = found->second; i != kNoTween; i = at(i).keyNext) out.push_back(&RootOf(at(i)));
}

void TweenPool::CatchUpWaitingOn(const void* key) {
    if (!key || !MayWaitOn(key)) return;
    const size_t base = settling_.size();  // a catch-up never starts another capture, but be safe
    RootsOf(key, settling_);
    for (size_t i = base; i < settling_.size(); ++i)
        if (settling_[i]->state.deferred) CatchUp(*settling_[i]);
    settling_.resize(base);
}

// Moves the record to the head of the list for its new target and ties its life to the token. With
// the target it already has, the list stays as it is and only the token is renewed.
void TweenPool::Link(TweenRecord& r, const void* key, std::weak_ptr<const void> token) {
    if (r.targetKey != key) {
        Unkey(r);
        if (key) {
            auto [head, added] = byKey_.try_emplace(key, r.self);
            if (!added) {
                if (head->second == kNoTween) {
                    // The entry was left behind by Unkey and counted there as empty; now it is in
                    // use again.
                    --emptyKeys_;
                } else {
                    r.keyNext = head->second;
                    at(head->second).keyPrev = r.self;
                }
                head->second = r.self;
            }
        }
    }
    r.targetKey = key;
    r.life = std::move(token);
    r.linked = true;
    // Each sequence above keeps its own list of the lives below it, so all of them up to the root
    // must gather theirs again.
    for (TweenRecord* p = &r;; p = &at(p->parent)) {
        p->livesDirty = true;
        if (p->parent == kNoTween) break;
    }
    Changed(r);
}

// Capture stores each part's full length and the sequence's loop length. Once a sequence above has
// started, a new delay or loop count down here would no longer match those numbers.
bool TweenPool::TimingOpen(TweenRecord& r) {
    for (uint32_t p = r.parent; p != kNoTween; p = at(p).parent)
        if (at(p).state.captured) return false;
    return true;
}

void TweenPool::GatherLives(TweenRecord& into, TweenRecord& from) {
    if (from.linked) {
        // When neither pointer orders before the other, both share one control block, and this
        // works for expired ones as well. Each life is thus listed once, and Watch can rely on the
        // size of the list.
        auto same = [&](const std::weak_ptr<const void>& w) {
            return !w.owner_before(from.life) && !from.life.owner_before(w);
        };
        if (std::none_of(into.lives.begin(), into.lives.end(), same)) into.lives.push_back(from.life);
    }
    for (auto& item : from.items)
        if (item.part != kNoTween) GatherLives(into, at(item.part));
}

// The tree is walked only after a change; otherwise this is a look through a flat list. One
// expired life ends the sequence, and a sequence without linked parts counts as alive.
bool TweenPool::SequenceAlive(TweenRecord& r) {
    if (r.livesDirty) {
        r.lives.clear();
        GatherLives(r, r);
        r.livesDirty = false;
    }
    for (auto& life : r.lives)
        if (life.expired()) return false;
    return true;
}

// Collects the nodes this part writes to into r.watched and returns whether it and everything
// below it has captured. A refusal is noted in r.watch, and since the result is true in that case
// too, callers have to look at r.watch first.
bool TweenPool::WatchParts(TweenRecord& r, TweenRecord& part) {
    // A world position is turned into a local one through the parent as it stands when written,
    // so a late write could land elsewhere than the one the frame would have made.
    const bool world = part.prop == TweenProp::Position || part.prop == TweenProp::PositionX ||
                       part.prop == TweenProp::PositionY;
    // Nested sequences keep the plain step: their rewinds are not worth proving alike.
    const bool nestedSequence = part.state.isSequence && &part != &r;
    if (part.onComplete || part.onStepComplete || part.prop == TweenProp::Custom || world || nestedSequence) {
        r.watch = kWatchNever;
        return true;
    }
    if (part.prop != TweenProp::None) {
        Node* node = part.node ? part.node : (part.graphic ? part.graphic->node() : nullptr);
        if (!node) {
            r.watch = kWatchNever;
            return true;
        }
        if (std::find(r.watched.begin(), r.watched.end(), node) == r.watched.end()) r.watched.push_back(node);
    }
    bool started = part.state.captured;
    for (auto& item : part.items) {
        if (item.part == kNoTween) {
            // An item without a function is an interval; it has nothing to fire and does not stand
            // in the way of waiting.
            if (item.callback) r.watch = kWatchNever;
        } else if (!WatchParts(r, *item.record)) {
            started = false;
        }
        if (r.watch == kWatchNever) return true;
    }
    return started;
}

// Decides whether the timeline may skip its writes while its nodes are inactive. True means the
// verdict in r.watch stands; false leaves it unknown, and Defer asks again on the next step.
bool TweenPool::Watch(TweenRecord& r) {
    r.watched.clear();
    r.watch = kWatchUnknown;
    const bool started = WatchParts(r, r);
    if (r.watch == kWatchNever) return true;
    // With two lives, one target could die and leave another showing a frame it never got.
    const double d = LoopDuration(r);
    if (r.watched.empty() || !Alive(r) || (r.state.isSequence ? r.lives.size() != 1 : !r.linked) || !(d > 0)) {
        r.watch = kWatchNever;
        return true;
    }
    if (!started) return false;  // a part still has to read its start value from the scene
    const int n = r.loopCount();
    // Counted without the delay, which Defer takes off before comparing: three loops of 2 give 6.
    r.watchEnd = n < 0 ? std::numeric_limits<double>::infinity() : d * n;
    r.watch = kWatchMay;
    return true;
}

// Returns true when the step was only noted in deferredAt, and false when the ordinary step has to
// be made. Before returning false it brings elapsed up to the time already waited, so that the
// step adds only its own dt.
bool TweenPool::Defer(TweenRecord& r, double dt) {
    if (r.watch == kWatchUnknown && !Watch(r)) return false;
    if (r.watch != kWatchMay || !Alive(r)) {
        // The ordinary step kills it for a dead target, from the time it had reached.
        if (r.state.deferred) {
            Unwait(r);
            r.elapsed = r.deferredAt;
        }
        return false;
    }
    for (Node* node : r.watched) {
        if (node->activeInHierarchy()) {
            if (r.state.deferred) CatchUp(r);
            return false;
        }
    }
    const double t = (r.state.deferred ? r.deferredAt : r.elapsed) + dt;
    // A step that ends the timeline is played, so it ends (and is dropped) on the same frame.
    if (r.watchEnd <= t - std::max(0.f, r.delay)) {
        // With watchEnd 3 and a timeline waiting at 2.9, a dt of 0.2 would reach 3.1. It is caught
        // up to 2.9, and the ordinary step then crosses the end.
        if (r.state.deferred) CatchUp(r);
        return false;
    }
    if (!r.state.deferred) {
        r.state.deferred = true;
        ++waiting_;
        NoteWaitingKeys(r);
        // Nothing but a handle (which brings it up to date first) changes its nodes or lives
        // while it waits, and an endless one never reaches its end.
        if (r.watched.size() == 1 && r.watchEnd == std::numeric_limits<double>::infinity() &&
            (!r.state.isSequence || r.lives.size() == 1)) {
            r.waitNode = r.watched[0];
            r.waitLife = r.state.isSequence ? &r.lives[0] : &r.life;
        }
    }
    r.deferredAt = t;
    return true;
}

void TweenPool::NoteWaitingKeys(const TweenRecord& r) {
    if (r.targetKey) {
        const uint32_t slot = KeySlot(r.targetKey);
        // One bit per slot in words of 64: slot 70 is bit 6 of word 1.
        waitingKeys_[slot >> 6] |= uint64_t{1} << (slot & 63);
    }
    // The parts' targets are noted too, because a tween starting on one of them has to find the
    // sequence above it.
    for (const auto& item : r.items)
        if (item.record) NoteWaitingKeys(*item.record);
}

// Moves a waiting timeline to the time it has noted. The noted time is read after Unwait, and a
// killed timeline stays where it was.
void TweenPool::CatchUp(TweenRecord& r) {
    Unwait(r);
    if (r.state.killed) return;
    const double t = r.deferredAt;
    const double local = t - std::max(0.f, r.delay);
    const double d = LoopDuration(r);
    // Loop ends crossed while hidden fire nothing and each restart leaves the parts in the same
    // state, so only the last one is played (a yoyo sequence keeps its loop by loop path).
    if (d > 0 && local >= 0 && local / d < 1e9 && (!r.state.isSequence || r.loopType == LoopType::Restart)) {
        // The loop count the step's own `d * (loops + 1) <= local` test reaches.
        int k = static_cast<int>(std::floor(local / d));
        while (k > 0 && d * k > local) --k;
        while (d * (k + 1) <= local) ++k;
        const int n = r.loopCount();
        // With loops of 0.5, three done and local 10.2, k is 20: seventeen loop ends are skipped
        // and the move lands 0.2 into loop 20. The last loop of a limited timeline is not skipped
        // to its end, since that has to be played.
        if ((n < 0 || k < n) && k - r.completedLoops >= 2) {
            // Puts the parts at their starts, as Goto does between two loops, so that the new loop
            // begins from the same state.
            if (r.state.isSequence) RewindChildren(r);
            r.completedLoops = k;
        }
    }
    MoveTo(r, t);
}

bool TweenPool::PartsInvolve(TweenRecord& r, const void* key) {
    for (auto& item : r.items)
        if (item.record && Involves(*item.record, key)) return true;
    return false;
}

// The latest end among the items, each part taken with its delay and loops. An interval of 3 after
// a part that ends at 2 gives 5, through the empty item placed there.
double TweenPool::SequenceDuration(TweenRecord& r) {
    double d = 0;
    for (auto& item : r.items)
        d = std::max(d, item.part != kNoTween ? item.at + FullDuration(at(item.part)) : item.at);
    return d;
}

double TweenPool::LoopDuration(TweenRecord& r) {
    if (!r.state.isSequence) return r.duration > 0 ? r.duration : 0;
    // Fixed once Capture has stored it. Until then it is worked out on each call, so parts added
    // in the meantime count.
    return r.loopDuration >= 0 ? r.loopDuration : SequenceDuration(r);
}

double TweenPool::FullDuration(TweenRecord& r) {
    const int n = r.loopCount();
    // Large but finite, so that sums and comparisons with it still work.
    if (n < 0) return 1e12;
    return std::max(0.f, r.delay) + LoopDuration(r) * n;
}

// A throwing callback is logged and the step goes on. False tells the caller that the timeline is
// dead and that it must not write any further.
bool TweenPool::Fire(TweenRecord& r, const std::function<void()>& fn) {
    if (fn) {
        auto copy = fn;  // the callback may replace itself
        try {
            copy();
        } catch (...) {
            Log::CurrentException("tween callback");
        }
    }
    return !r.state.killed;
}

void TweenPool::Capture(TweenRecord& r) {
    r.state.captured = true;
    if (r.state.isSequence) {
        auto earlier = [](const TweenRecord::Item& a, const TweenRecord::Item& b) { return a.at < b.at; };
        // Appended parts come in order, and the sort would take a buffer from the heap.
        if (!std::is_sorted(r.items.begin(), r.items.end(), earlier))
            std::stable_sort(r.items.begin(), r.items.end(), earlier);
        r.chain = true;
        for (auto& item : r.items) {
            if (item.part != kNoTween)
                item.full = FullDuration(at(item.part));
            else if (item.callback)
                r.chain = false;
        }
        r.loopDuration = SequenceDuration(r);
        return;
    }
    // A timeline waiting behind the hidden node still owes it its writes: a new tween must
    // start from the value that node would have had.
    switch (r.prop) {
        case TweenProp::None:
        case TweenProp::Custom: break;
        case TweenProp::Color:
        case TweenProp::Alpha: CatchUpWaitingOn(static_cast<const Component*>(r.graphic)); break;
        case TweenProp::Position:
        case TweenProp::PositionX:
        case TweenProp::PositionY:
            for (const Node* n = r.node; n; n = n->parent()) CatchUpWaitingOn(n);
            break;
        default: CatchUpWaitingOn(r.node); break;
    }
    float* from = r.from;
    switch (r.prop) {
        case TweenProp::None: return;
        case TweenProp::Custom: from[0] = r.getter(); break;
        case TweenProp::Position: {
            Vec3 p = r.node->position();
            from[0] = p.x, from[1] = p.y, from[2] = p.z;
            break;
        }
        case TweenProp::PositionX: from[0] = r.node->position().x; break;
        case TweenProp::PositionY: from[0] = r.node->position().y; break;
        case TweenProp::LocalPosition: {
            Vec3 p = r.node->localPosition();
            from[0] = p.x, from[1] = p.y, from[2] = p.z;
            break;
        }
        case TweenProp::LocalPositionX: from[0] = r.node->localPosition().x; break;
        case TweenProp::LocalPositionY: from[0] = r.node->localPosition().y; break;
        // Read through an edit: the tween writes this rectangle from now on, and the layouts
        // that depend on it hear of the change from the start (a label fitted inside a list
        // that opens with a slide was found stale without it).
        case TweenProp::AnchorPos: {
            Vec2 p = r.node->editRect().anchoredPosition;
            from[0] = p.x, from[1] = p.y;
            break;
        }
        case TweenProp::AnchorPosX: from[0] = r.node->editRect().anchoredPosition.x; break;
        case TweenProp::AnchorPosY: from[0] = r.node->editRect().anchoredPosition.y; break;
        case TweenProp::Scale: {
            Vec3 s = r.node->localScale();
            from[0] = s.x, from[1] = s.y, from[2] = s.z;
            break;
        }
        case TweenProp::Rotation: from[0] = r.node->localRotation(); break;
        case TweenProp::Color: {
            Color c = r.graphic->color;
            from[0] = c.r, from[1] = c.g, from[2] = c.b, from[3] = c.a;
            break;
        }
        case TweenProp::Alpha: from[0] = r.graphic->color.a; break;
    }
    for (int i = 0, n = Width(r.prop); i < n; ++i) r.end[i] = r.relative ? from[i] + r.to[i] : r.to[i];
}

void TweenPool::Apply(TweenRecord& r, float f) {
    const float* a = r.from;
    const float* b = r.end;
    switch (r.prop) {
        case TweenProp::None: return;
        case TweenProp::Custom: r.setter(Mix(a[0], b[0], f)); return;
        case TweenProp::Position:
            r.node->setPosition({Mix(a[0], b[0], f), Mix(a[1], b[1], f), Mix(a[2], b[2], f)});
            return;
        case TweenProp::PositionX:
        case TweenProp::PositionY: {
            Vec3 p = r.node->position();
            (r.prop == TweenProp::PositionX ? p.x : p.y) = Mix(a[0], b[0], f);
            r.node->setPosition(p);
            return;
        }
        case TweenProp::LocalPosition:
            r.node->setLocalPosition({Mix(a[0], b[0], f), Mix(a[1], b[1], f), Mix(a[2], b[2], f)});
            return;
        case TweenProp::LocalPositionX:
        case TweenProp::LocalPositionY: {
            Vec3 p = r.node->localPosition();
            (r.prop == TweenProp::LocalPositionX ? p.x : p.y) = Mix(a[0], b[0], f);
            r.node->setLocalPosition(p);
            return;
        }
        case TweenProp::AnchorPos:
            r.node->editRect().anchoredPosition = {Mix(a[0], b[0], f), Mix(a[1], b[1], f)};
            return;
        case TweenProp::AnchorPosX: r.node->editRect().anchoredPosition.x = Mix(a[0], b[0], f); return;
        case TweenProp::AnchorPosY: r.node->editRect().anchoredPosition.y = Mix(a[0], b[0], f); return;
        case TweenProp::Scale:
            r.node->setLocalScale(Vec3{Mix(a[0], b[0], f), Mix(a[1], b[1], f), Mix(a[2], b[2], f)});
            return;
        case TweenProp::Rotation: r.node->setLocalRotation(Mix(a[0], b[0], f)); return;
        case TweenProp::Color:
            r.graphic->color = {Mix(a[0], b[0], f), Mix(a[1], b[1], f), Mix(a[2], b[2], f), Mix(a[3], b[3], f)};
            return;
        case TweenProp::Alpha: r.graphic->color.a = Mix(a[0], b[0], f); return;
    }
}

// Steps a running sequence that stays inside its current loop. False means that nothing was
// touched and the full Goto is needed: a loop end is reached, a target has died or the loop has no
// length.
bool TweenPool::StepSequenceInsideLoop(TweenRecord& r, double t, double local) {
    const double d = r.loopDuration;
    // loopDuration is -1 until Capture, so the first test also turns away a sequence that has not
    // started.
    if (!(d > 0) || d * (r.completedLoops + 1) <= local || !Alive(r)) return false;
    r.elapsed = t;
    double f = std::clamp(std::clamp(local - d * r.completedLoops, 0.0, d) / d, 0.0, 1.0);
    const bool backward = r.loopType == LoopType::Yoyo && (r.completedLoops % 2) == 1;
    if (backward) f = 1.0 - f;
    const double pos = f >= 1.0 ? d : f * d;
    // The chain step works only forward and from a known cursor. In all other cases RenderChildren
    // goes through the items, and it fires no callbacks on the way back of a yoyo.
    if (backward || !r.chain || r.cursor == kNoTween || pos < r.seqPos || !StepChain(r, pos))
        RenderChildren(r, pos, !backward);
    return true;
}

// Moves only the part at the cursor, after checking that all later parts still wait for their
// start. A nested sequence at the cursor, or a later part that is already due, sends the caller to
// RenderChildren.
bool TweenPool::StepChain(TweenRecord& r, double seqPos) {
    // Called with the sequence alive and nothing fired since that was checked, so the parts'
    // lives need no look; the parts before the cursor sit at their ends and stay there.
    auto partTime = [seqPos](const TweenRecord::Item& item) {
        return seqPos >= item.at + item.full ? item.full : seqPos - item.at;
    };
    const size_t n = r.items.size();
    const size_t c = r.cursor;
    for (size_t j = c + 1; j < n; ++j) {
        const TweenRecord::Item& item = r.items[j];
        if (item.record && !Waiting(*item.record, seqPos - item.at)) return false;
    }
    const TweenRecord::Item& item = r.items[c];
    if (item.record->state.isSequence) return false;
    return MoveCursorTo(r, seqPos, partTime(item));
}

// Handles the step in which the part at the cursor ends and the next one takes over. The tests all
// come before the first write, so a refusal leaves the parts for the full step to move.
bool TweenPool::HandOver(TweenRecord& r, double pos) {
    TweenRecord::Item* items = r.items.data();
    const size_t n = r.items.size();
    const size_t c = r.cursor;
    if (c + 1 >= n || !items[c + 1].record) return false;
    const TweenRecord::Item& cur = items[c];
    const TweenRecord::Item& nx = items[c + 1];
    TweenRecord& part = *cur.record;
    TweenRecord& next = *nx.record;
    if (!Stepping(part.state) || !Plain(part) || pos < cur.at + cur.full || part.elapsed > cur.full) return false;
    if (next.state.killed || next.state.complete || !Plain(next) || pos >= nx.at + nx.full) return false;
    // The next part's time must land inside its loop, whether it starts now or was started
    // by an earlier loop of the sequence.
    const double tn = pos - nx.at;
    // With the next part at 1 and a duration of 2, pos 1.1 gives tn 0.1, which is inside its loop.
    // The part must not move back either, since this path only goes forward.
    if (!(tn >= 0) || tn < next.elapsed || !(next.duration * (next.completedLoops + 1) > tn)) return false;
    for (size_t j = c + 2; j < n; ++j)
        if (items[j].record && !Waiting(*items[j].record, pos - items[j].at)) return false;
    r.seqPos = pos;
    // The old part has to write its end value first: if both drive the same property, the next one
    // captures that value as its start.
    EndPart(part, cur.full);
    if (next.state.captured) {
        StepValueInsideLoop<false>(next, tn);
    } else {
        next.elapsed = tn;
        Capture(next);
        if (!next.state.killed) StepValueInsideLoop<false>(next, tn);
    }
    // Later parts only note their time, which is still negative for one that starts after pos.
    for (size_t j = c + 2; j < n; ++j)
        if (TweenRecord* later = items[j].record) later->elapsed = pos - items[j].at;
    r.cursor = static_cast<uint32_t>(c + 1);
    ChainLimit(r);
    return true;
}

// Ends a sequence of a single loop together with its last part. It does not test whether t has
// passed the end, so the caller must know that. When a condition fails it returns without a
// change, and state.complete shows which of the two happened.
void TweenPool::FinishChain(TweenRecord& r, double t) {
    const double d = r.loopDuration;
    if (r.loopCount() != 1 || r.onComplete || r.onStepComplete || d < r.seqPos || !Alive(r)) return;
    TweenRecord::Item* items = r.items.data();
    const size_t n = r.items.size();
    const size_t c = r.cursor;
    // Empty items after the cursor are allowed, so a sequence may close with an interval.
    for (size_t j = c + 1; j < n; ++j)
        if (items[j].record) return;
    const TweenRecord::Item& cur = items[c];
    TweenRecord& part = *cur.record;
    if (!Stepping(part.state) || !Plain(part) || d < cur.at + cur.full || part.elapsed > cur.full) return;
    // elapsed takes the full time, even past the end, while the position stops at d, as it does
    // after Goto.
    r.elapsed = t;
    r.seqPos = d;
    EndPart(part, cur.full);
    r.cursor = kNoTween;
    ++r.completedLoops;
    r.state.complete = true;
    if (r.autoKill) MarkKilled(r);
}

// Carries a sequence over one loop end into the next loop. The caller must know that the end of
// the current loop has been reached; here it is only checked that the one after it has not, and
// that this was not the last loop.
bool TweenPool::RestartChain(TweenRecord& r, double t, double local) {
    const double d = r.loopDuration;
    const int n = r.loopCount();
    const int loops = r.completedLoops;
    // One loop end crossed, not the last, nothing to call.
    if (r.loopType != LoopType::Restart || r.onStepComplete || (n >= 0 && loops + 1 >= n) || !(d * (loops + 2) > local) ||
        d < r.seqPos || !Alive(r))
        return false;
    TweenRecord::Item* items = r.items.data();
    const size_t count = r.items.size();
    const size_t c = r.cursor;
    for (size_t j = c + 1; j < count; ++j)
        if (items[j].record) return false;
    const TweenRecord::Item& cur = items[c];
    TweenRecord& last = *cur.record;
    if (!Stepping(last.state) || !Plain(last) || d < cur.at + cur.full || last.elapsed > cur.full) return false;
    // The new loop's position, as the full step's RenderLocal and RenderLoop find it.
    const double pos = std::clamp(local - d * (loops + 1), 0.0, d);
    const double f = std::clamp(pos / d, 0.0, 1.0);
    const double seqPos = f >= 1.0 ? d : f * d;
    for (size_t j = 0; j < c; ++j) {
        const TweenRecord* part = items[j].record;
        if (part && (part->state.killed || !Plain(*part))) return false;
    }
    for (size_t j = 0; j <= c; ++j) {
        const TweenRecord::Item& item = items[j];
        // A part that would already be finished at the new position needs its end handled, so that
        // case is left to the full step. At 0.3, a part at 0 lasting 0.2 is enough to refuse.
        if (item.record && (seqPos >= item.at + item.full || !(seqPos - item.at < item.record->duration))) return false;
    }
    r.elapsed = t;
    r.seqPos = d;
    // The end of the old loop is written before the rewind, in the same order as in Goto.
    EndPart(last, cur.full);
    ++r.completedLoops;
    // Every part back to its start, the last first, as a rewind leaves them.
    for (size_t j = c + 1; j-- > 0;) {
        // The parts keep the start and end values of their first run; only their time and loop
        // state go back. When several drive one property, the first part writes last and its start
        // value remains.
        if (TweenRecord* part = items[j].record) {
            part->elapsed = -items[j].at;
            part->completedLoops = 0;
            part->state.complete = false;
            Apply(*part, 0.0f);
        }
    }
    r.seqPos = seqPos;
    // The second pass runs forward and shows the parts that are due in the new loop. The others
    // only note how long they still have to wait.
    for (size_t j = 0; j <= c; ++j) {
        if (TweenRecord* part = items[j].record) {
            const double tp = seqPos - items[j].at;
            if (tp >= 0)
                StepValueInsideLoop<false>(*part, tp);
            else
                part->elapsed = tp;
        }
    }
    FindCursor(r);
    return true;
}

// Ends a value tween that plays a single loop, callbacks included. A negative dt, an end that is
// not reached yet or a dead target makes it refuse before anything is written.
bool TweenPool::EndValue(TweenRecord& r, double dt) {
    if (r.state.isSequence || r.state.deferred || !Stepping(r.state) || r.prop == TweenProp::None || r.prop == TweenProp::Custom ||
        r.loopCount() != 1 || r.completedLoops != 0)
        return false;
    const double t = r.elapsed + dt;
    const double d = r.duration;
    // With a delay of 1 and a duration of 2, the end is reached once t is 3 or more.
    if (t < r.elapsed || !(d > 0) || d > t - std::max(0.f, r.delay) || (r.linked && r.life.expired())) return false;
    r.elapsed = t;
    Apply(r, EaseValue(r.ease, 1.0f));
    // Count and flag are set before the callbacks, so those see the finished state. onComplete is
    // skipped when onStepComplete kills the tween.
    ++r.completedLoops;
    r.state.complete = true;
    if (Fire(r, r.onStepComplete)) Fire(r, r.onComplete);
    return true;
}

// Places the parts of a sequence that has just captured and is making its first move. It takes
// only plain parts that have not run yet and do not end within this move; Goto handles everything
// else.
bool TweenPool::StartChain(TweenRecord& r, double local) {
    const double d = r.loopDuration;
    const int loops = r.completedLoops;
    if (!r.chain || r.state.complete || !(d * (loops + 1) > local) ||
        (r.loopType == LoopType::Yoyo && (loops % 2) == 1))
        return false;
    // Where RenderLocal and RenderLoop would put the parts.
    const double pos = std::clamp(local - d * loops, 0.0, d);
    const double f = std::clamp(pos / d, 0.0, 1.0);
    const double seqPos = f >= 1.0 ? d : f * d;
    if (seqPos < r.seqPos) return false;
    TweenRecord::Item* items = r.items.data();
    const size_t count = r.items.size();
    for (size_t j = 0; j < count; ++j) {
        const TweenRecord* part = items[j].record;
        if (!part) continue;
        const double tp = seqPos - items[j].at;
        // All parts are tested before the first one moves, so a refusal leaves the sequence as
        // Capture left it.
        if (part->state.captured || part->state.killed || !Plain(*part) || seqPos >= items[j].at + items[j].full ||
            !(tp < part->duration) || (tp >= 0 && tp < part->elapsed))
            return false;
    }
    r.seqPos = seqPos;
    r.cursor = kNoTween;
    for (size_t j = 0; j < count; ++j) {
        TweenRecord* part = items[j].record;
        if (!part) continue;
        const double tp = seqPos - items[j].at;
        part->elapsed = tp;
        if (tp < 0) continue;  // waits for its start
        // Each part is shown before the next one captures, so a part that starts at the same time
        // on the same property begins from what this one wrote.
        Capture(*part);
        if (!part->state.killed) StepValueInsideLoop<false>(*part, tp);
    }
    FindCursor(r);
    return true;
}

void TweenPool::ChainLimit(TweenRecord& r) {
    // Waiting's `t < delay` is `pos - at < 0`, the same test as `pos < at`, only for parts
    // without a delay; a later part with one, or with parts, takes StepChain's look instead.
    const TweenRecord::Item& cursor = r.items[r.cursor];
    // The position up to which the part at the cursor is the only one with work to do. A cursor
    // from 0 to 1 with the next part at 0.6 gives 0.6. Minus infinity gives no such stretch at
    // all, as for a nested sequence at the cursor.
    double limit = cursor.record->state.isSequence ? -std::numeric_limits<double>::infinity() : cursor.at + cursor.full;
    for (size_t j = r.cursor + 1; j < r.items.size(); ++j) {
        const TweenRecord* next = r.items[j].record;
        if (!next) continue;
        if (!next->items.empty() || std::max(0.f, next->delay) != 0) {
            limit = -std::numeric_limits<double>::infinity();
            break;
        }
        limit = std::min(limit, r.items[j].at);
    }
    r.chainUntil = limit;
}

// Looks for the first part that may still need work and makes it the cursor. Items without a
// record are passed over, and when all parts are settled there is no cursor.
void TweenPool::FindCursor(TweenRecord& r) {
    const size_t n = r.items.size();
    for (size_t i = 0; i < n; ++i) {
        const TweenRecord::Item& item = r.items[i];
        if (!item.record) continue;
        const TweenRecord& part = *item.record;
        // A settled part stands exactly at its full length with the sequence past its end. Any
        // later position gives it the same time again, so forward steps can leave it out.
        const bool settled = part.state.complete && !part.state.killed && !part.state.isSequence && part.items.empty() &&
                             part.elapsed == item.full && r.seqPos >= item.at + item.full;
        if (!settled) {
            r.cursor = static_cast<uint32_t>(i);
            ChainLimit(r);
            return;
        }
    }
    r.cursor = kNoTween;
}

void TweenPool::Goto(TweenRecord& r, double t, bool fire) {
    if (r.state.killed) return;
    if (!Alive(r)) {
        MarkKilled(r);
        return;
    }
    double prev = r.elapsed;
    r.elapsed = t;
    double local = t - std::max(0.f, r.delay);
    // The usual step goes forward inside the loop under way: no loop end, no callback.
    if (r.state.captured && !r.state.complete && t >= prev && local >= 0) {
        const double d = LoopDuration(r);
        if (d > 0 && d * (r.completedLoops + 1) > local) {
            RenderLoop(r, r.completedLoops, std::clamp(local - d * r.completedLoops, 0.0, d), fire);
            return;
        }
    }
    if (local < 0) {
        // Before its start: only a rewind shows the start value again.
        if (r.state.captured && t < prev) {
            r.completedLoops = 0;
            r.state.complete = false;
            RenderLoop(r, 0, 0, false);
        }
        return;
    }
    if (!r.state.captured) {
        Capture(r);
        if (r.state.killed) return;
        if (!fullStepOnly && r.state.isSequence && t >= prev && StartChain(r, local)) {
            ++shortSteps_;
            return;
        }
    }
    const double d = LoopDuration(r);
    const int n = r.loopCount();

    if (t < prev) {
        if (d > 0) {
            double ends = std::floor(local / d);
            r.completedLoops =
                static_cast<int>(n >= 0 ? std::min(ends, static_cast<double>(n)) : std::min(ends, 1e9));
        } else {
            r.completedLoops = n >= 0 ? n : 0;
        }
        r.state.complete = n >= 0 && r.completedLoops >= n;
        RenderLocal(r, local, false);
        return;
    }
    // A value tween's first frame nearly always lands inside its first loop.
    if (!r.state.isSequence && !r.state.complete && StepValueInsideLoop(r, t)) return;

    while (!r.state.complete) {
        double end = d * (r.completedLoops + 1);
        if (end > local) break;
        RenderLoop(r, r.completedLoops, d, fire);
        if (r.state.killed || r.elapsed != t) return;
        ++r.completedLoops;
        bool last = n >= 0 && r.completedLoops >= n;
        if (last) r.state.complete = true;
        if (fire && !Fire(r, r.onStepComplete)) return;
        if (last) {
            if (fire) Fire(r, r.onComplete);
            return;
        }
        if (r.state.complete || r.elapsed != t) return;  // a callback moved the timeline
        if (r.state.isSequence && r.loopType == LoopType::Restart) RewindChildren(r);
        if (d <= 0) break;  // an endless loop of zero length ends once per move
    }
    if (r.state.complete) return;
    RenderLocal(r, local, fire);
}

// Shows the loop under way at the given local time. A complete timeline shows the end of its last
// loop, which for a yoyo with an even count is the start value.
void TweenPool::RenderLocal(TweenRecord& r, double local, bool fire) {
    const double d = LoopDuration(r);
    const int n = r.loopCount();
    if (r.state.complete && n >= 0) {
        RenderLoop(r, n - 1, d, false);
        return;
    }
    if (d <= 0) {
        // The loop counted last is the one to show, since a timeline of no length stands at an end
        // and not inside a new loop.
        RenderLoop(r, std::max(0, r.completedLoops - 1), 0, fire);
        return;
    }
    double pos = std::clamp(local - d * r.completedLoops, 0.0, d);
    RenderLoop(r, r.completedLoops, pos, fire);
}

void TweenPool::RenderLoop(TweenRecord& r, int loopIndex, double position, bool fire) {
    const double d = LoopDuration(r);
    // Without a length there is nothing to divide by, and the loop counts as finished.
    double f = d > 0 ? std::clamp(position / d, 0.0, 1.0) : 1.0;
    bool backward = r.loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    // Loops count from 0, so the second, fourth and so on run back: a quarter into loop 1 shows
    // the value at 0.75.
    if (backward) f = 1.0 - f;
    if (r.state.isSequence) {
        RenderChildren(r, f >= 1.0 ? d : f * d, fire && !backward);
    } else if (r.prop != TweenProp::None) {
        // A callback earlier in this move may have destroyed the target.
        if (r.linked && r.life.expired()) {
            r.state.killed = true;
            return;
        }
        Apply(r, EaseValue(r.ease, static_cast<float>(f)));
    }
}

void TweenPool::RenderChildren(TweenRecord& r, double seqPos, bool fire) {
    const double from = r.seqPos;
    const double stamp = r.elapsed;
    r.seqPos = seqPos;
    r.cursor = kNoTween;
    auto partTime = [seqPos](const TweenRecord::Item& item) {
        return seqPos >= item.at + item.full ? item.full : seqPos - item.at;
    };
    // Parts are fixed once the sequence runs, so the item list does not change under the loops.
    if (seqPos >= from) {
        for (auto& item : r.items) {
            if (item.part == kNoTween) {
                if (fire && from < item.at && item.at <= seqPos) Fire(r, item.callback);
            } else {
                TweenRecord& part = *item.record;
                const double t = partTime(item);
                if (!fullStepOnly && part.state.captured && !part.state.complete && !part.state.killed &&
                    (part.state.isSequence ? fire && StepInsideLoop(part, t) : StepValueInsideLoop(part, t))) {
                    ++shortSteps_;
                    if (r.state.killed || r.elapsed != stamp) return;
                    continue;
                }
                // A living part still waiting for its start (the first time, or again after a
                // restart), or finished and staying there, would only note the time: most parts
                // of a running sequence are one or the other.
                if (!fullStepOnly && !part.state.killed && part.items.empty() && !(part.linked && part.life.expired())) {
                    if (t < std::max(0.f, part.delay) && (!part.state.captured || t >= part.elapsed)) {
                        part.elapsed = t;
                        continue;
                    }
                    if (part.state.complete && t == part.elapsed) continue;
                }
                Goto(part, t, fire);
            }
            if (r.state.killed || r.elapsed != stamp) return;
        }
    } else {
        for (size_t i = r.items.size(); i-- > 0;) {
            const TweenRecord::Item& item = r.items[i];
            if (item.part != kNoTween) Goto(at(item.part), partTime(item), false);
            if (r.state.killed || r.elapsed != stamp) return;
        }
    }
    if (r.chain) FindCursor(r);
}

// Sends each part to the time it has when the sequence is at 0: a part at 1.5 goes to -1.5. The
// last part goes first, so the earliest one decides a shared value. The position of -1 lets
// callbacks at 0 fire in the next loop.
void TweenPool::RewindChildren(TweenRecord& r) {
    for (size_t i = r.items.size(); i-- > 0;)
        if (r.items[i].part != kNoTween) Goto(at(r.items[i].part), -r.items[i].at, false);
    r.seqPos = -1;
    r.cursor = kNoTween;
}

void TweenPool::Complete(TweenRecord& r) {
    if (r.state.killed) return;
    if (!r.state.complete) {
        if (r.loopCount() >= 0) {
            // Passes through all remaining loop ends, so their callbacks fire in order before
            // onComplete.
            Goto(r, FullDuration(r), true);
        } else {
            // Endless: finish the loop under way and stop there.
            double d = LoopDuration(r);
            Goto(r, std::max(0.f, r.delay) + d * (r.completedLoops + 1), true);
            // Goto does not complete an endless timeline, so the flag and the callback are handled
            // here, unless a callback on the way has already killed or completed it.
            if (!r.state.killed && !r.state.complete) {
                r.state.complete = true;
                Fire(r, r.onComplete);
            }
        }
    }
    if (r.state.complete && r.autoKill) MarkKilled(r);
}

void TweenPool::Kill(TweenRecord& r, bool completeFirst) {
    CatchUpIfWaiting(r);  // stops where it would stand
    if (completeFirst) Complete(r);
    MarkKilled(r);
}

// Goes down into the parts, so their handles also answer as ended. Parts that are already dead are
// passed over.
void TweenPool::MarkKilled(TweenRecord& r) {
    r.state.killed = true;
    for (auto& item : r.items)
        if (item.part != kNoTween && !at(item.part).state.killed) MarkKilled(at(item.part));
}

// Goes back to the very beginning, delay included, and lifts a pause. A killed timeline cannot be
// restarted, which is why a finished one has to be kept with autoKill off.
void TweenPool::Restart(TweenRecord& r) {
    if (r.state.killed) return;
    if (r.state.captured) Goto(r, 0, false);
    r.elapsed = 0;
    r.completedLoops = 0;
    r.state.complete = false;
    r.state.paused = false;
    r.seqPos = -1;
}

// Hangs a part into a sequence that has not started. Each refusal returns false with both records
// as they were, and a negative time counts as 0.
bool TweenPool::Insert(TweenRecord& seq, double when, TweenId partId) {
    TweenRecord* part = Find(partId);
    if (!part) {
        if (partId.index != kNoTween)
            Log::Warning("Sequence: a tween that has ended cannot be added");
        return false;
    }
    // A sequence inside itself would send the walks over its parts round in circles.
    for (uint32_t p = seq.self; p != kNoTween; p = at(p).parent)
        if (p == partId.index) return false;  // the sequence itself or one that holds it
    if (seq.locked() || !TimingOpen(seq)) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return false;
    }
    // A part belongs to one sequence at most, because it has a single parent and a single elapsed
    // time.
    if (part->state.nested || part->locked() || part->state.killed) {
        Log::Warning("Sequence: a tween that has started or belongs to another sequence cannot be added");
        return false;
    }
    if (part->loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        part->loops = 1;
    }
    part->state.nested = true;
    part->parent = seq.self;
    // The length of 0 is filled in by Capture, so the part's delay and loops may still change
    // until then. The direct pointer stays good because records keep their address.
    seq.items.push_back({std::max(0.0, when), 0, partId.index, part, {}});
    for (TweenRecord* p = &seq;; p = &at(p->parent)) {
        p->livesDirty = true;
        if (p->parent == kNoTween) break;
    }
    Changed(seq);
    return true;
}

// Adds an item without a record. With an empty function it is an interval, which only pushes the
// end of the sequence out to its time.
void TweenPool::InsertCallback(TweenRecord& seq, double when, std::function<void()> fn) {
    if (seq.locked() || !TimingOpen(seq)) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return;
    }
    seq.items.push_back({std::max(0.0, when), 0, kNoTween, nullptr, std::move(fn)});
    Changed(seq);
}

}  // namespace engine
