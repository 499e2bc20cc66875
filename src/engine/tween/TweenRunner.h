#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenPool.h"

namespace engine {

// Drives every tween of a scene once per frame, after the routines. Reach it with
// TweenRunner::Of(scene) (the Tweens factories do). Tweens made during a frame's tween step
// start counting in the next frame.
//
// Speed:
// Tweens live in a pool of plain records per runner (`TweenPool`); a `Tween` handle is the pool,
// an index and a generation, so a handle kept after its tween was dropped answers as an empty
// handle and never touches the record's next tween. A looping timeline without callbacks waits
// while all the nodes it writes are hidden: it only counts its time (the same frame steps added
// one by one) and keeps its place in the runner's list; shown again, or reached through any handle
// (its own or a part's), it is first brought to where it would stand; so is one tied to a node (or
// an ancestor, for a world move) that a new tween starts on, so the new one starts from the value
// it would have found. Game code reading a hidden node's tweened value directly sees the value it
// had when it was hidden. World moves (`Move*`, which go through the parent as it stands),
// `Tweens::To` tweens and timelines holding a nested sequence never wait. A started sequence
// without callbacks of its own steps only the part under way while the later ones wait for their
// start; a part ending, a long frame, a rewind or a handle on a part takes the full step over
// every part. When the part under way is found, the sequence also notes the position up to which
// that part alone moves (its end, or the start of a later part; a later part with a delay or with
// parts of its own keeps the sequence on the step above), and below it the runner steps the part
// directly. A freed record keeps its buffers and resets the rest in place. The runner reads a
// timeline's flags (killed, paused, complete, part, waiting, started, sequence, unscaled) as one
// word (`TweenState`) and steps a timeline under way without the general move: a value tween
// inside its loop (also on its first frame), a sequence's part under way, and a looping timeline
// tied to its node while that node shows. Value tweens write scale, world position, world height
// and alpha themselves and the rest through the general write (`tests/engine/tween/TweenTest.cpp`
// compares the two). An endless timeline waiting behind one node checks only its life and that
// node and adds its frame. Starting a tween looks for waiting timelines tied to the nodes it
// touches only when a 1024-bit filter of the waiting timelines' keys says one may be (cleared once
// none waits). A handle keeps its record's address (records never move while their pool lives) and
// checks the generation. A started sequence whose parts are plain (one loop of a property written
// directly, no delay, no callbacks) also starts, hands over from one part to the next, loops again
// and ends without the general move, and a plain value tween ends the same way: each short step
// makes exactly the writes the full step makes, in its order (a part ending writes its end value
// and the next captures and takes its first step; a new loop writes every part's start value, last
// part first). Callbacks on parts or loops, delays, nested sequences, a frame crossing two part or
// loop ends, or a dead target take the full step; `ChainTest` compares every short path bit for
// bit with a twin forced onto the full step. The factories find the runner through
// `TweenRunner::Of(scene)`, which remembers the last runner used and forgets it when that runner
// ends.
class TweenRunner : public Component, public Scene::FrameHook {
public:
    TweenRunner() : pool_(std::make_shared<TweenPool>()) {}
    ~TweenRunner() override;

    // scene.Provide<TweenRunner>(), remembered for the next call: a hop builds four tweens
    // on the same runner.
    static TweenRunner* Of(Scene& scene);

    void Awake() override;
    void OnDestroy() override;
    void OnFrame(Scene& scene, float dt, float unscaledDt) override;

    // A new record, played from the next frame on.
    TweenId Create();
    const std::shared_ptr<TweenPool>& pool() const { return pool_; }
    // Kills the tweens of a target (and sequences that move it); returns how many.
    int KillAll(const void* target, bool complete = false);
    void KillEverything();
    bool IsTweening(const void* target) const;
    // Tweens still playing or waiting (sequence parts count with their sequence).
    int activeCount() const;

    std::string typeName() const override { return "TweenRunner"; }

private:
    std::shared_ptr<TweenPool> pool_;
    std::vector<TweenRecord*> tweens_;  // on the timeline; sequence parts until they join one
    std::vector<uint32_t> dropped_;
    std::vector<TweenRecord*> found_;  // KillAll's candidates; a callback's KillAll stacks its own
    bool registered_ = false;
    // Cleared by the runner's end, so it never points at a freed one; a destroyed runner left
    // in its scene for now is told by its life.
    static inline TweenRunner* last_ = nullptr;
};

}  // namespace engine
