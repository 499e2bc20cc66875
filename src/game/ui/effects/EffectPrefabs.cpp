#include "game/ui/effects/EffectPrefabs.h"

#include <utility>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/pool/Pool.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/effects/AchieveFx.h"
#include "game/ui/effects/BoxPuffEffect.h"
#include "game/ui/effects/FlyCat.h"
#include "game/ui/effects/MissionBoxPuffEffect.h"
#include "game/ui/effects/PopUpActor.h"
#include "game/ui/effects/PuffFx.h"
#include "game/ui/effects/RewardEffect.h"

namespace game {
namespace {

// The player comes first so that the effect finds it when it starts listening.
template <class Effect>
void BuildPuff(engine::Node& n, const PictureLookup& pictures, std::initializer_list<const char*> clips, float seconds) {
    auto* sprite = n.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = EffectPrefabs::PUFF_SORTING_ORDER;
    auto* player = n.AddComponent<engine::AnimationPlayer>();
    // Clips are built anew for each node, with the same length for all clips of one puff.
    for (const char* name : clips) player->AddClip(EffectPrefabs::BurstClip(name, pictures, seconds));
    auto* effect = n.AddComponent<Effect>();
    effect->_puffAnimation = player;
}

engine::Image* UiImage(engine::Node& n, engine::Vec2 size) {
    n.editRect() = engine::RectTransform::At({0, 0}, size);
    auto* image = n.AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace

engine::AnimationClip EffectPrefabs::BurstClip(const std::string& name, const PictureLookup& pictures, float seconds) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.duration = seconds;
    int frames = ArtLibrary::FrameCount(name);
    // A frame without a picture is skipped, so the clip never holds a null frame. The duration
    // stays the same however many frames are found, even none.
    for (int i = 0; i < frames; ++i)
        if (auto pic = ControlPrefabs::Get(pictures, ArtLibrary::FrameName(name, i))) clip.frames.push_back(pic);
    // The burst swells quickly from 0.7 to 1.1, then slowly to 1.2. Opacity holds at full until
    // key 0.7 and fades to zero at key 1. The same keys serve the 0.5 s and the 0.6 s puffs.
    clip.scale.Add(0, {0.7f, 0.7f}).Add(0.35f, {1.1f, 1.1f}, engine::Ease::OutQuad).Add(1, {1.2f, 1.2f});
    clip.alpha.Add(0, 1).Add(0.7f, 1).Add(1, 0, engine::Ease::InQuad);
    return clip;
}

engine::Prefab EffectPrefabs::Puff(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& n) { BuildPuff<PuffFx>(n, pictures, {"poof1", "poof2"}, 0.5f); };
}

engine::Prefab EffectPrefabs::BoxPuff(PictureLookup pictures) {
    // The clip name must equal BoxPuffEffect::animationName, which the effect returns as its
    // choice; changing only one of them leaves the player without the chosen clip.
    return [pictures = std::move(pictures)](engine::Node& n) { BuildPuff<BoxPuffEffect>(n, pictures, {"poof_b1"}, 0.6f); };
}

engine::Prefab EffectPrefabs::MissionBoxPuff(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& n) {
        BuildPuff<MissionBoxPuffEffect>(n, pictures, {"poof"}, 0.6f);
    };
}

engine::Prefab EffectPrefabs::FlyCat() {
    return [](engine::Node& n) {
        auto* image = UiImage(n, {130, 130});
        // The namespace is spelled out because inside this class FlyCat alone means the factory
        // method. The image has no sprite at this point.
        n.AddComponent<game::FlyCat>()->image = image;
    };
}

engine::Prefab EffectPrefabs::Reward(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& n) {
        auto* image = UiImage(n, {64, 64});
        auto* effect = n.AddComponent<RewardEffect>();
        effect->image = image;
        // Centred 38 units below the icon's centre, so the 40-unit-high label overlaps the lowest
        // 14 units of the 64-unit icon.
        effect->label = ControlPrefabs::OutlinedLabel(n, "Amount", {220, 40}, {0, -38}, 26);
        effect->label->wrap = false;
        const char* names[] = {"icon_coins", "icon_gems", "icon_mission_box", "icon_cat_box"};
        // The position in `names` decides the slot in `sprites`, so reordering the list changes
        // which picture a slot holds. The loop runs over the slots, so `names` needs at least as
        // many entries.
        for (size_t i = 0; i < effect->sprites.size(); ++i) effect->sprites[i] = ControlPrefabs::Get(pictures, names[i]);
    };
}

engine::Prefab EffectPrefabs::Achieve(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& n) {
        // The same medal as in the achievements window.
        auto* back = UiImage(n, {150, 150});
        back->sprite = ControlPrefabs::Get(pictures, "achieve_back");
        auto* effect = n.AddComponent<AchieveFx>();
        effect->backImage = back;
        ControlPrefabs::Picture(n, "Shine", pictures, "achieve_shine", {150, 150});
        effect->image = ControlPrefabs::Picture(n, "Icon", pictures, "", {100, 100});
        effect->image->preserveAspect = true;
    };
}

engine::Prefab EffectPrefabs::PopUp(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& n) {
        auto* effect = n.AddComponent<PopUpActor>();
        engine::Node* canvas = n.AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::At({0, 0}, {220, 48});
        effect->canvas = canvas;
        effect->image = ControlPrefabs::Picture(*canvas, "Icon", pictures, "icon_coins", {38, 38}, {-4, 0}, {0, 0.5f});
        effect->label = ControlPrefabs::OutlinedLabel(*canvas, "Label", {170, 44}, {110, 0}, 30, TranslateKey::EMPTY, {0, 0.5f});
        effect->label->wrap = false;
        effect->label->alignment = engine::TextAlign::Left;
        effect->label->node()->editRect().pivot = {0.5f, 0.5f};
    };
}

// Each kind must match the one its effect is freed under: AchieveFx returns its node as
// ACHIEVE_EFFECT, so Achieve has to be registered under that kind.
void EffectPrefabs::RegisterAll(Pool& pool, const PictureLookup& pictures) {
    pool.RegisterPrefab(PoolObject::POOF_EFFECT, Puff(pictures));
    pool.RegisterPrefab(PoolObject::BOX_EFFECT, BoxPuff(pictures));
    pool.RegisterPrefab(PoolObject::MISSION_BOX_EFFECT, MissionBoxPuff(pictures));
    pool.RegisterPrefab(PoolObject::FLY_CAT, FlyCat());
    pool.RegisterPrefab(PoolObject::REWARD_EFFECT, Reward(pictures));
    pool.RegisterPrefab(PoolObject::ACHIEVE_EFFECT, Achieve(pictures));
    pool.RegisterPrefab(PoolObject::POPUP, PopUp(pictures));
}

}  // namespace game
