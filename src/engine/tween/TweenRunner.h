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
class TweenRunner : public Component, public Scene::FrameHook {
public:
    TweenRunner() : pool_(std::make_shared<TweenPool>()) {}
    ~TweenRunner() override;

    // scene.Provide<TweenRunner>(), remembered for the next call: a hop builds four tweens
    // on the same runner.
    static TweenRunner* Of(Scene& scene);
    // Whether new runners take the full step only (CATORIUM_TWEENS_FULL_STEP_ONLY set, not 0).
    static bool FullStepOnlyByDefault();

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
