#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Graphic.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

// The tweens' records and their steps. Words used here and in TweenRunner:
// - full step: Goto, which moves a timeline to a time and renders it and every part from
//   their elapsed times, firing the callbacks crossed. It is the definition of what a
//   timeline shows; everything else must write exactly what it would.
// - short path: a step that makes the full step's writes without its general move (a value
//   tween inside its loop, a value tween's last step, a sequence's part under way, a hidden
//   timeline only counting its time). Each answers false, untouched, when it does not apply,
//   and the full step runs instead. fullStepOnly turns them all off.
// - plain part: a part of a sequence that is one loop of a property written directly, with
//   no delay and no callbacks: what the short paths of a sequence can hand over between.
// - chain: a started sequence without callbacks of its own, whose later parts wait while one
//   part moves; the cursor is the index of that part (kNoTween until the next full step
//   finds it again), and chainUntil the sequence position up to which it alone moves.
// - waiting (deferred): a looping timeline whose nodes are all hidden only counts its time,
//   and is brought to where it would stand (CatchUpIfWaiting) once shown or asked about.

// Why the short paths exist: a full field runs hundreds of looping hops and pulses, and the
// short paths keep their cost to the writes themselves rather than the general move. Every
// short path must make exactly the full step's writes in its order (a part ending writes its
// end value and the next captures and takes its first step; a new loop writes every part's
// start value, last part first). Callbacks on parts or loops, delays, nested sequences, a
// frame crossing two part or loop ends, or a dead target take the full step. fullStepOnly
// (CATORIUM_TWEENS_FULL_STEP_ONLY=1 for a whole run) turns the short paths off: the suite and
// the snapshot comparison must pass both ways, and ChainTest twins a runner each way and checks
// that the second took short steps. Records live in a pool per runner and never move while it
// lives; a Tween handle is the pool, an index and a generation, so a handle kept after its
// tween was dropped reads as empty and never touches the record's next tween. Starting a tween
// looks for waiting timelines on its nodes only when a 1024-bit filter of their keys says one
// may be there. World moves, Tweens::To tweens and timelines holding a nested sequence never
// wait; game code reading a waiting node's value directly sees what it had when hidden. Game
// code sees only the handles.

// What a value tween writes. The common node and graphic properties are written directly;
// Custom goes through the getter and setter of Tweens::To.
enum class TweenProp : uint8_t {
    None,  // a delayed call or a sequence
    Custom,
    Position, PositionX, PositionY,
    LocalPosition, LocalPositionX, LocalPositionY,
    AnchorPos, AnchorPosX, AnchorPosY,
    Scale, Rotation,
    Color, Alpha,
};

// Whether a top-level timeline may skip its rendering while every node it writes is hidden:
// only one that no callback can observe, whose parts have all read their start values.
enum TweenWatch : uint8_t { kWatchUnknown, kWatchNever, kWatchMay };

// The flags the runner looks at on every visit, in one word so that it tests several at once.
struct TweenState {
    bool killed = false;
    bool paused = false;
    bool complete = false;
    bool nested = false;
    // A timeline whose targets are all hidden only counts its time (deferredAt, where elapsed
    // would be) and is rendered there when it is shown or asked about.
    bool deferred = false;
    bool captured = false;
    bool isSequence = false;
    bool unscaled = false;
};
static_assert(sizeof(TweenState) == sizeof(uint64_t));

constexpr uint64_t StateBits(const TweenState& s) { return std::bit_cast<uint64_t>(s); }
// Started, and neither ended, paused, waiting nor a part: a timeline under way.
inline bool Running(const TweenState& s) {
    constexpr uint64_t held = StateBits({.killed = true, .paused = true, .complete = true, .nested = true, .deferred = true});
    constexpr uint64_t started = StateBits({.captured = true});
    return (StateBits(s) & (held | started)) == started;
}
// Killed, a part, paused or ended: the runner's step leaves it as it is.
inline bool Held(const TweenState& s) {
    constexpr uint64_t held = StateBits({.killed = true, .paused = true, .complete = true, .nested = true});
    return (StateBits(s) & held) != 0;
}
// Started and neither ended nor killed: a part its sequence may step inside its loop.
inline bool Stepping(const TweenState& s) {
    constexpr uint64_t done = StateBits({.killed = true, .complete = true});
    constexpr uint64_t started = StateBits({.captured = true});
    return (StateBits(s) & (done | started)) == started;
}

// One timeline in a pool: a value tween or a sequence of parts (other records of the same
// pool) and callbacks. Its state is a function of its elapsed time, so a frame of any length
// lands on the same values; callbacks fire for every loop end crossed on the way.
struct TweenRecord {
    struct Item {
        double at = 0;
        double full = 0;            // the part's delay plus loops, fixed when the sequence starts
        uint32_t part = kNoTween;   // kNoTween for a callback item
        TweenRecord* record = nullptr;  // the part's record (records never move)
        std::function<void()> callback;
    };

    // What a frame reads comes first, so a running tween touches few cache lines.
    // --- state
    TweenState state;
    bool linked = false;  // life was set: the tween dies with it
    TweenProp prop = TweenProp::None;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    int loops = 1;  // -1 = forever
    int completedLoops = 0;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    double seqPos = -1;        // last sequence position rendered; -1 = before the start
    double loopDuration = -1;  // a started sequence's, fixed
    uint8_t watch = 0;  // a top-level timeline's TweenWatch
    double deferredAt = 0;
    // While an endless one waits behind a single node: that node and the one life it hangs on.
    Node* waitNode = nullptr;
    const std::weak_ptr<const void>* waitLife = nullptr;
    double watchEnd = 0;  // d * loops, the local time the timeline ends at; infinite when endless
    // A started sequence with no callback of its own steps only the part under way (cursor, the
    // first part not settled at its end; kNoTween until the next full step finds it again).
    bool chain = false;
    uint32_t cursor = kNoTween;
    // Below this sequence position only the cursor part moves and the later parts keep waiting
    // (minus infinity when some later part could do more than wait).
    double chainUntil = 0;

    // --- value
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    float from[4] = {};
    float end[4] = {};
    std::weak_ptr<const void> life;

    // --- sequence
    std::vector<Item> items;
    // Every distinct life this timeline and its parts hang on, gathered once before it runs.
    std::vector<std::weak_ptr<const void>> lives;
    // The nodes a top-level timeline writes, when it may wait while they are hidden.
    std::vector<Node*> watched;
    bool livesDirty = false;
    uint32_t self = kNoTween;
    uint32_t parent = kNoTween;
    double lastAppendAt = 0;

    // --- set up once
    uint32_t generation = 1;
    bool inUse = false;
    bool relative = false;
    float to[4] = {};
    const void* targetKey = nullptr;
    // The other records of the same target key, so a kill by target need not look at all.
    uint32_t keyPrev = kNoTween;
    uint32_t keyNext = kNoTween;
    uint64_t serial = 0;  // creation order, which is the runner's order
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;

    bool locked() const { return state.captured || elapsed > 0; }
    int loopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
};

// The records of one runner, in chunks that never move (callbacks add tweens while others
// are being played). Freed records keep their buffers for the next tween built in them.
class TweenPool {
public:
    // Every timeline takes the full step (Goto and its renders): no short path, no waiting
    // while hidden. For comparing the two ways; set from CATORIUM_TWEENS_FULL_STEP_ONLY.
    bool fullStepOnly = false;
    // Steps that took a short path, so a comparison can tell that it compared something.
    uint64_t shortSteps() const { return shortSteps_; }
    void CountShortStep() { ++shortSteps_; }

    TweenId Create();
    // Returns the record while the id is current.
    TweenRecord* Find(TweenId id) {
        if (id.index >= size_) return nullptr;
        TweenRecord& r = at(id.index);
        return r.inUse && r.generation == id.generation ? &r : nullptr;
    }
    TweenRecord& at(uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }
    // Frees a record and its parts for reuse.
    void Free(uint32_t index);

    // --- the timeline
    // Moves to elapsed time t. Forward moves fire the callbacks crossed when fire is set.
    void Goto(TweenRecord& r, double t, bool fire);
    void Advance(TweenRecord& r, double dt) { MoveTo(r, r.elapsed + dt); }
    // Advance for a started value tween of one loop, written directly, that this step ends: its
    // end value and callbacks without the general move. False, untouched, for any other step.
    bool EndValue(TweenRecord& r, double dt);
    // The frame step of a top-level timeline: true when its nodes are all hidden and only its
    // time moved on. Otherwise it is brought up to date and the caller advances it as usual.
    bool Defer(TweenRecord& r, double dt);
    // Renders a waiting timeline (the one holding r) where it would stand had it been played.
    void CatchUpIfWaiting(TweenRecord& r) {
        if (r.state.deferred) {
            CatchUp(r);
        } else if (r.state.nested) {
            TweenRecord& root = RootOf(r);
            if (root.state.deferred) CatchUp(root);
            // A handle may change the part, so its sequence looks at every part again.
            at(r.parent).cursor = kNoTween;
        }
    }
    // Something that decides whether a timeline may wait changed (callbacks, targets, parts).
    void Changed(TweenRecord& r) { RootOf(r).watch = kWatchUnknown; }
    // Defer for a timeline that waited last frame: true when it keeps waiting. Anything a handle
    // does brings it up to date first, so only its death, its nodes and its end need a look.
    [[gnu::always_inline]] bool StillWaiting(TweenRecord& r, double dt) {
        if (!r.state.deferred || r.state.killed) return false;
        if (r.waitNode) {
            if (r.waitLife->expired() || r.waitNode->activeInHierarchy()) return false;
            r.deferredAt += dt;
            return true;
        }
        if (!Alive(r)) return false;
        for (const Node* node : r.watched)
            if (node->activeInHierarchy()) return false;
        const double t = r.deferredAt + dt;
        if (r.watchEnd <= t - std::max(0.f, r.delay)) return false;
        r.deferredAt = t;
        return true;
    }
    // The frame step of a started top-level timeline that is neither paused, waiting nor ending,
    // inside the loop under way: the writes Advance would make, or false, untouched, when the
    // full step is needed.
    [[gnu::always_inline]] bool StepRunning(TweenRecord& r, double dt) {
        // A looping one that may wait is stepped here only while one of its nodes shows, where
        // Defer would let it play on.
        if (r.completedLoops > 0 && r.watch != kWatchNever && !Shown(r)) return false;
        if (!r.state.isSequence) return StepValueInsideLoop(r, r.elapsed + dt);
        return r.cursor != kNoTween && StepCursor(r, dt);
    }
    // The frame step of a started top-level sequence with a cursor part under way: the writes
    // Advance would make, or false, untouched, when the full step is needed.
    [[gnu::always_inline]] bool StepCursor(TweenRecord& r, double dt) {
        const double t = r.elapsed + dt;
        if (t < r.elapsed) return false;
        const double local = t - std::max(0.f, r.delay);
        const double d = r.loopDuration;
        if (!(local >= 0) || !(d > 0)) return false;
        if (d * (r.completedLoops + 1) <= local) {
            if (r.loopCount() != 1) return RestartChain(r, t, local);
            // Ended here, or left to the full step; either way the caller no longer steps it.
            FinishChain(r, t);
            return false;
        }
        if (r.loopType == LoopType::Yoyo && (r.completedLoops % 2) == 1) return false;
        const double f = LoopFraction(local - d * r.completedLoops, d);
        const double pos = f >= 1.0 ? d : f * d;
        if (pos < r.seqPos || !Alive(r)) return false;
        TweenRecord::Item* items = r.items.data();
        const size_t n = r.items.size();
        for (size_t j = r.cursor + 1; j < n; ++j) {
            const TweenRecord* next = items[j].record;
            if (next && (next->state.killed || (next->state.captured && pos - items[j].at < next->elapsed))) return false;
        }
        if (!(pos < r.chainUntil) ? !HandOver(r, pos) : !MoveCursorTo(r, pos, pos - items[r.cursor].at)) return false;
        r.elapsed = t;
        return true;
    }
    void Complete(TweenRecord& r);
    void Kill(TweenRecord& r, bool completeFirst);
    // Marks this and every nested part dead, without callbacks.
    void MarkKilled(TweenRecord& r);
    void Restart(TweenRecord& r);
    bool Involves(TweenRecord& r, const void* key) {
        return key && (r.targetKey == key || (!r.items.empty() && PartsInvolve(r, key)));
    }
    // Appends the top-level timelines holding a record tied to key (duplicates included).
    void RootsOf(const void* key, std::vector<TweenRecord*>& out);
    double LoopDuration(TweenRecord& r);
    // Delay plus every loop; a very large number for endless loops.
    double FullDuration(TweenRecord& r);
    // Appends to a sequence's timeline; false (with a log line) when the part cannot be used.
    bool Insert(TweenRecord& seq, double when, TweenId part);
    void InsertCallback(TweenRecord& seq, double when, std::function<void()> fn);
    void Link(TweenRecord& r, const void* key, std::weak_ptr<const void> token);
    // False for a part of a sequence that has started: its timing is fixed.
    bool TimingOpen(TweenRecord& r);

private:
    // clamp(clamp(x, 0, d) / d, 0, 1), the full step's fraction of a loop; inside the loop, the
    // usual case, both clamps leave the quotient as it is.
    [[gnu::always_inline]] static double LoopFraction(double x, double d) {
        if (x >= 0 && x <= d) return x / d;
        return std::clamp(std::clamp(x, 0.0, d) / d, 0.0, 1.0);
    }
    // a*(1-f) + b*f lands exactly on a at 0 and on b at 1.
    static float Mix(float a, float b, float f) { return a * (1 - f) + b * f; }
    static constexpr uint32_t kChunkBits = 6;
    static constexpr uint32_t kChunkMask = (1u << kChunkBits) - 1;

    void MoveTo(TweenRecord& r, double t) {
        if (!fullStepOnly && r.state.captured && !r.state.complete && !r.state.killed && StepInsideLoop(r, t)) {
            ++shortSteps_;
            return;
        }
        Goto(r, t, true);
    }
    TweenRecord& RootOf(TweenRecord& r) {
        TweenRecord* root = &r;
        while (root->parent != kNoTween) root = &at(root->parent);
        return *root;
    }
    // Moves a sequence's cursor part to its time tp and the waiting parts after it to theirs at
    // sequence position pos; false, with nothing written, when the part can neither step inside
    // its loop nor wait.
    [[gnu::always_inline]] bool MoveCursorTo(TweenRecord& r, double pos, double tp) {
        TweenRecord::Item* items = r.items.data();
        const size_t n = r.items.size();
        TweenRecord& part = *items[r.cursor].record;
        // The sequence was found alive, and with it every part's target.
        if (!(Stepping(part.state) && StepValueInsideLoop<false>(part, tp))) {
            if (!Waiting(part, tp)) return false;
            part.elapsed = tp;
        }
        r.seqPos = pos;
        for (size_t j = r.cursor + 1; j < n; ++j)
            if (TweenRecord* next = items[j].record) next->elapsed = pos - items[j].at;
        return true;
    }
    // The full step's writes when the cursor part ends at sequence position pos and the next
    // one starts (both plain parts, the sequence alive); false, untouched, for anything else.
    bool HandOver(TweenRecord& r, double pos);
    // The full step's end of a sequence of one loop without callbacks whose last part, the
    // cursor, is plain: it ends (and is marked killed if it dies at its end). Untouched otherwise.
    void FinishChain(TweenRecord& r, double t);
    // The full step's loop end of a sequence of plain parts that loops again (the new loop
    // inside its first part's span or before any later part ends); false, untouched, otherwise.
    bool RestartChain(TweenRecord& r, double t, double local);
    // The rest of Goto's forward move for a sequence it has just started, when its parts are
    // plain, none ends on this frame and no loop ends; false, untouched, otherwise.
    bool StartChain(TweenRecord& r, double local);
    // The full step's move of a plain part that has not ended to its end.
    void EndPart(TweenRecord& part, double full) {
        part.elapsed = full;
        Apply(part, EaseValue(part.ease, 1.0f));
        ++part.completedLoops;
        part.state.complete = true;
    }
    void CatchUp(TweenRecord& r);
    void Unwait(TweenRecord& r) {
        if (!r.state.deferred) return;
        r.state.deferred = false;
        r.waitNode = nullptr;
        if (--waiting_ == 0) std::fill(std::begin(waitingKeys_), std::end(waitingKeys_), 0);
    }
    // A bit per key, so that starting a tween need not look up every node it touches while
    // no waiting timeline can be tied to them.
    static uint32_t KeySlot(const void* key) {
        return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 54);
    }
    bool MayWaitOn(const void* key) const {
        const uint32_t slot = KeySlot(key);
        return (waitingKeys_[slot >> 6] >> (slot & 63)) & 1;
    }
    void NoteWaitingKeys(const TweenRecord& r);
    // Brings up to date every waiting timeline tied to key.
    void CatchUpWaitingOn(const void* key);
    // Decides r.watch and gathers r.watched; false when a part has not started yet.
    bool Watch(TweenRecord& r);
    bool WatchParts(TweenRecord& r, TweenRecord& part);
    bool Alive(TweenRecord& r) {
        if (!r.state.isSequence) return !(r.linked && r.life.expired());
        if (!r.livesDirty && r.lives.size() == 1) return !r.lives[0].expired();  // parts on one target
        return SequenceAlive(r);
    }
    bool SequenceAlive(TweenRecord& r);
    // Defer's answer "plays on" for a timeline that did not wait last frame.
    bool Shown(TweenRecord& r) {
        if (r.watch != kWatchMay || !Alive(r)) return false;
        for (const Node* node : r.watched)
            if (node->activeInHierarchy()) return true;
        return false;
    }
    bool PartsInvolve(TweenRecord& r, const void* key);
    // Goto(t, true) for a started timeline moving forward inside the loop under way, the step
    // of nearly every frame: no loop end, no callback of its own. False, untouched, for any
    // other move.
    bool StepInsideLoop(TweenRecord& r, double t) {
        if (!r.state.isSequence) return StepValueInsideLoop(r, t);
        if (t < r.elapsed) return false;
        const double local = t - std::max(0.f, r.delay);
        return local >= 0 && StepSequenceInsideLoop(r, t, local);
    }
    template <bool kCheckLife = true>
    [[gnu::always_inline]] bool StepValueInsideLoop(TweenRecord& r, double t) {
        if (t < r.elapsed) return false;
        // Neither is ever negative (the setters clamp them), so a tween of no length fails the
        // loop test and the delay needs no clamp.
        const double local = t - r.delay;
        if (local < 0) return false;
        const double d = r.duration;
        if (r.prop == TweenProp::None || d * (r.completedLoops + 1) <= local) return false;
        if constexpr (kCheckLife)
            if (r.linked && r.life.expired()) return false;
        r.elapsed = t;
        double f = LoopFraction(local - d * r.completedLoops, d);
        if (r.loopType == LoopType::Yoyo && (r.completedLoops % 2) == 1) f = 1.0 - f;
        const float eased = static_cast<float>(f);
        // The default ease, the squashes' scale and the hops' move without the general switches.
        const float e = r.ease == Ease::OutQuad && eased > 0 && eased < 1
                            ? tweeny::easing::quadraticOut.run(eased, 0.f, 1.f)
                            : EaseValue(r.ease, eased);
        // The field's squashes, hops, rising pop-ups and fades without the call.
        switch (r.prop) {
            case TweenProp::Scale:
                r.node->setLocalScale(Vec3{Mix(r.from[0], r.end[0], e), Mix(r.from[1], r.end[1], e), Mix(r.from[2], r.end[2], e)});
                break;
            case TweenProp::Position:
                r.node->setPosition(Vec3{Mix(r.from[0], r.end[0], e), Mix(r.from[1], r.end[1], e), Mix(r.from[2], r.end[2], e)});
                break;
            case TweenProp::PositionY: {
                Vec3 p = r.node->position();
                p.y = Mix(r.from[0], r.end[0], e);
                r.node->setPosition(p);
                break;
            }
            case TweenProp::Alpha: r.graphic->color.a = Mix(r.from[0], r.end[0], e); break;
            default: Apply(r, e); break;
        }
        return true;
    }
    bool StepSequenceInsideLoop(TweenRecord& r, double t, double local);
    // RenderChildren's test for a part that only notes the time before its start.
    static bool Waiting(const TweenRecord& part, double t) {
        return !part.state.killed && part.items.empty() && t < std::max(0.f, part.delay) &&
               (!part.state.captured || t >= part.elapsed);
    }
    void Unkey(TweenRecord& r);
    void GatherLives(TweenRecord& into, TweenRecord& from);
    double SequenceDuration(TweenRecord& r);
    void Capture(TweenRecord& r);
    void Apply(TweenRecord& r, float eased);
    void RenderLocal(TweenRecord& r, double local, bool fire);
    void RenderLoop(TweenRecord& r, int loopIndex, double position, bool fire);
    void RenderChildren(TweenRecord& r, double seqPos, bool fire);
    // RenderChildren's forward step when only the cursor part moves and the parts after it
    // wait; false, untouched, otherwise.
    bool StepChain(TweenRecord& r, double seqPos);
    void FindCursor(TweenRecord& r);
    // Sets r.chainUntil for the cursor FindCursor chose.
    void ChainLimit(TweenRecord& r);
    void Reset(TweenRecord& r);
    void RewindChildren(TweenRecord& r);
    bool Fire(TweenRecord& r, const std::function<void()>& fn);

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    uint32_t size_ = 0;
    std::vector<uint32_t> free_;
    // First record of each target key. Keys left without records stay (kNoTween) so pooled
    // objects tweened again and again cost no allocation; they are cleared once they pile up.
    std::unordered_map<const void*, uint32_t> byKey_;
    std::vector<TweenRecord*> settling_;
    // Timelines waiting behind hidden nodes, and the bits of the keys they were tied to when
    // they began to wait (cleared once none waits).
    size_t waiting_ = 0;
    uint64_t waitingKeys_[16] = {};
    size_t emptyKeys_ = 0;
    uint64_t serial_ = 0;
    uint64_t shortSteps_ = 0;
};

}  // namespace engine
