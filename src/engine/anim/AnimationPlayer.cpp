/*
 * Plays one clip at a time on a node, computing each value from a saved pose. Play stores the
 * node's pose in base_, Apply combines it with the clip's curves and notes the results in
 * written_, and Restore compares the node with written_ before going back to base_. Update
 * advances the time and applies the end pose before it raises onComplete. Play and Stop raise
 * serial_, which tells Update's loop that a handler has changed the clip.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Graphic.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void AnimationPlayer::AddClip(AnimationClip clip) {
    // Copied out first because the clip is moved from below. A clip already playing is kept alive
    // by current_, so replacing its name here does not disturb it.
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

bool AnimationPlayer::HasClip(const std::string& name) const { return clips_.count(name) > 0; }

float AnimationPlayer::normalizedTime() const {
    // A clip of no length counts as finished (1), no clip at all as not started (0).
    if (!current_ || current_->duration <= 0) return current_ ? 1.f : 0.f;
    return Clamp01(time_ / current_->duration);
}

bool AnimationPlayer::Play(int track, const std::string& name, bool loop) {
    const std::string who = node() ? node()->name() : std::string("?");
    if (track != 0) {
        Log::Warning("AnimationPlayer '" + who + "': no track " + std::to_string(track) + ", only track 0");
        return false;
    }
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::Warning("AnimationPlayer '" + who + "': no animation named '" + name + "'");
        return false;
    }
    // Must come before base_ is read, or the old clip's changes would become part of the new
    // starting pose.
    Restore();
    Node* n = node();
    sprite_ = n->GetComponent<SpriteRenderer>();
    graphic_ = sprite_ ? sprite_ : n->GetComponent<Graphic>();
    base_.scale = n->localScale();
    base_.rotation = n->localRotation();
    base_.position = n->localPosition();
    base_.alpha = graphic_ ? graphic_->color.a : 1.f;
    base_.sprite = sprite_ ? static_cast<const PicturePtr&>(sprite_->sprite) : nullptr;
    current_ = it->second;
    time_ = 0;
    loop_ = loop;
    playing_ = true;
    // Differs from every valid index, so Apply(0) below shows the first picture even if the last
    // clip ended on the same index.
    frame_ = -1;
    ++serial_;
    Apply(0);
    return true;
}

void AnimationPlayer::Stop() {
    Restore();
    current_.reset();
    playing_ = false;
    ++serial_;
}

// Needs current_ to be set. Working from base_ rather than the node's present value keeps repeated
// calls from adding up: base rotation 30 and curve value 15 give 45 every time.
void AnimationPlayer::Apply(float t) {
    const AnimationClip& clip = *current_;
    Node* n = node();
    if (!clip.scale.empty()) {
        Vec2 s = clip.scale.Evaluate(t);
        written_.scale = {base_.scale.x * s.x, base_.scale.y * s.y, base_.scale.z};
        n->setLocalScale(written_.scale);
        wroteScale_ = true;
    }
    if (!clip.rotation.empty()) {
        written_.rotation = base_.rotation + clip.rotation.Evaluate(t);
        n->setLocalRotation(written_.rotation);
        wroteRotation_ = true;
    }
    if (!clip.offset.empty()) {
        written_.position = base_.position + Vec3(clip.offset.Evaluate(t));
        n->setLocalPosition(written_.position);
        wrotePosition_ = true;
    }
    if (!clip.alpha.empty() && graphic_) {
        written_.alpha = base_.alpha * clip.alpha.Evaluate(t);
        graphic_->color.a = written_.alpha;
        wroteAlpha_ = true;
    }
    int frame = clip.FrameAt(t);
    // Acts only when the index changes, so onFrame is not called again while a picture stays up.
    if (frame >= 0 && frame != frame_) {
        frame_ = frame;
        if (sprite_) {
            sprite_->sprite = clip.frames[static_cast<size_t>(frame)];
            written_.sprite = sprite_->sprite;
            wroteSprite_ = true;
        } else {
            onFrame(clip.frames[static_cast<size_t>(frame)]);
        }
    }
}

void AnimationPlayer::Restore() {
    // Put back only what still shows this player's last write: a value the game set since
    // (a pooled puff moved to a new spot, say) stays.
    Node* n = node();
    if (wroteScale_ && n->localScale() == written_.scale) n->setLocalScale(base_.scale);
    if (wroteRotation_ && n->localRotation() == written_.rotation) n->setLocalRotation(base_.rotation);
    if (wrotePosition_ && n->localPosition() == written_.position) n->setLocalPosition(base_.position);
    if (wroteAlpha_ && graphic_ && graphic_->color.a == written_.alpha) graphic_->color.a = base_.alpha;
    if (wroteSprite_ && sprite_ && sprite_->sprite == written_.sprite) sprite_->sprite = base_.sprite;
    // With the flags cleared, another Restore does nothing until Apply has written again.
    wroteScale_ = wroteRotation_ = wrotePosition_ = wroteAlpha_ = wroteSprite_ = false;
}

void AnimationPlayer::Update(float dt) {
    if (!playing_ || frozen_ || !current_ || timeScale <= 0) return;
    auto clip = current_;  // a handler may replace or drop it
    const long long serial = serial_;
    auto life = lifetime();
    const float d = clip->duration;
    time_ += dt * timeScale;

    if (!loop_) {
        if (d > 0 && time_ < d) {
            Apply(time_ / d);
            return;
        }
        time_ = d > 0 ? d : 0;
        Apply(1);
        // Cleared before the signal, so a handler that starts a new clip does not have it switched
        // off afterwards.
        playing_ = false;
        onComplete(clip->name);
        return;
    }
    if (d <= 0) {
        Apply(1);
        onComplete(clip->name);  // once a frame for a clip of no length
        return;
    }
    // A long frame can pass several ends: with d = 0.5 and time_ at 1.2, onComplete is raised
    // twice and 0.2 remains.
    while (time_ >= d) {
        time_ -= d;
        Apply(1);
        onComplete(clip->name);
        // The lifetime is tested first, because serial_ cannot be read once a handler has
        // destroyed the player.
        if (life.expired() || serial != serial_) return;
    }
    Apply(time_ / d);
}

}  // namespace engine
