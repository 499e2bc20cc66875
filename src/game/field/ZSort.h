#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Tween;
}

namespace game {

// Layers a field sprite by the height of its foot: lower sprites are drawn in front.
class ZSort : public engine::Component {
public:
    static constexpr float sizeY = 10;

    engine::SpriteRenderer* _spriteRenderer = nullptr;
    // A tween of the whole position (no delay) that the sprite's owner runs, or null. Once it
    // has taken its start it writes every frame after us, depth included, so a depth written
    // here meanwhile would never be seen.
    const engine::Tween* positionTween = nullptr;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // The sorting order of a sprite whose foot stands at this height.
    static int SortingOrderFor(float foot);
    // Above every cat of the field (a foot at any room's height), below the field's labels.
    static constexpr int kOnTopOrder = 29000;
    // A dragged cat is drawn over the others; let go, it is sorted by its foot again.
    void SetOnTop(bool onTop);
    // Half the sprite's height on screen (scale and turn included).
    static float HalfHeight(const engine::SpriteRenderer& sprite);

    std::string typeName() const override { return "ZSort"; }

private:
    // Wakes us on writes to the node's transform (or an ancestor's) and to the picture or size.
    // Nothing else writes the order of a field sprite, so a sleeper misses nothing.
    void Watch(engine::SpriteRenderer* sprite);
    void Layer();
    // Where the node stands and how it is scaled and turned, the ancestors' part taken from
    // chain_ while it holds.
    engine::Node::Pose Pose();
    float LocalHeight() {
        if (!heightKept_ || _spriteRenderer->sprite.get() != heightPicture_ || !(_spriteRenderer->size == heightSize_))
            KeepLocalHeight();
        return localHeight_;
    }
    void KeepLocalHeight();

    // What the ancestors add to the node's position while none of them is scaled or turned:
    // their offsets bottom-up, each sum as the walk up the tree does it. Kept until the parent
    // changes or its world stamp moves (which any change along the chain does).
    static constexpr int kMaxChain = 8;
    struct Chain {
        const engine::Node* parent = nullptr;
        unsigned long long stamp = 0;
        bool plain = false;
        int count = 0;
        engine::Vec3 offsets[kMaxChain];
    };
    Chain chain_;
    // localSize().y of the last picture and size seen.
    const void* heightPicture_ = nullptr;
    engine::Vec2 heightSize_{};
    float localHeight_ = 0;
    bool heightKept_ = false;

    // What the last layering was computed from; while it stands the result would be the same.
    bool layered_ = false;
    unsigned long long stamp_ = 0;
    const void* picture_ = nullptr;
    engine::Vec2 size_{};
    int order_ = 0;
    bool onTop_ = false;
};

}  // namespace game
