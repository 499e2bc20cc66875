#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/events/Signal.h"
#include "engine/render/Picture.h"

namespace engine {

class Graphic;
class SpriteRenderer;

// Plays named clips on its node: the node's scale, rotation and position, the alpha of its
// graphic and the picture of its sprite renderer. One track (0). Runs in Update.
class AnimationPlayer : public Component {
public:
    // Replaces a clip of the same name.
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;

    // Starts a clip from its beginning, relative to the node as it stands now (what an earlier
    // clip wrote is put back first). False, with a log line, for another track or an unknown
    // name; the current clip then goes on.
    bool Play(int track, const std::string& name, bool loop);
    // Ends the clip and puts back what it changed.
    void Stop();
    // A frozen player holds its pose.
    void Freeze(bool frozen) { frozen_ = frozen; }
    bool frozen() const { return frozen_; }

    const AnimationClip* currentClip() const { return current_.get(); }
    bool isPlaying() const { return playing_; }
    bool looping() const { return loop_; }
    // 0..1 within the current loop.
    float normalizedTime() const;

    // Speed multiplier; 0 or less holds.
    float timeScale = 1;
    // At the end of a one-shot clip and at every loop end of a looping one, with the clip name.
    Signal<const std::string&> onComplete;
    // Frames go here when the node has no sprite renderer (a UI image, say).
    Callback<const PicturePtr&> onFrame;

    void Update(float dt) override;
    std::string typeName() const override { return "AnimationPlayer"; }

private:
    struct Pose {
        Vec3 scale{1, 1, 1};
        float rotation = 0;
        Vec3 position{};
        float alpha = 1;
        PicturePtr sprite;
    };
    void Apply(float t);
    void Restore();

    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    float time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool frozen_ = false;
    int frame_ = -1;
    long long serial_ = 0;
    Pose base_;
    Pose written_;
    bool wroteScale_ = false, wroteRotation_ = false, wrotePosition_ = false, wroteAlpha_ = false,
         wroteSprite_ = false;
    Graphic* graphic_ = nullptr;
    SpriteRenderer* sprite_ = nullptr;
};

}  // namespace engine
