#include "game/ui/missions/CurrentMissionWindow.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/MissionArt.h"
#include "game/models/MissionModel.h"
#include "game/services/Translation.h"
#include "game/ui/missions/MissionRewardPanel.h"
#include "game/utils/Extension.h"
#include "game/utils/KUtils.h"

namespace game {

void CurrentMissionWindow::SetActiveMission(MissionModel& model) {
    const MissionData* data = model.missionData;
    if (!data) return;
    if (missionImage && pictures)
        if (auto pic = pictures(data->uiSprite)) KUtils::SetSpriteIn(*missionImage, pic, IMAGE_SIZE);
    if (nameLabel) nameLabel->text = data->TranslateName(scene()->Singleton<Translation>());
    if (rewardPanel) rewardPanel->SetRewards(model.currencyObjects);
    DressStage();
}

// The cat's picture is asked for on each call, the planet is redone only when its name changes.
// The name is remembered only after its picture was found, so a failed lookup is tried again next
// time.
void CurrentMissionWindow::DressStage() {
    if (!pictures) return;
    if (catImage && catPicture)
        if (auto pic = pictures(catPicture())) catImage->sprite = pic;
    if (!planetImage || !planetPicture) return;
    const std::string name = planetPicture();
    if (name == rolledPlanet_) return;
    auto pic = pictures(name);
    if (!pic) return;
    planetImage->sprite = pic;
    rolledPlanet_ = name;
    // Turned once per planet; until the turn is painted the planet rolls as one picture.
    if (planetAnimation) {
        planetAnimation->AddClip(PlanetRollin({pic}));
        // The task gets its own copy of the picture pointer and touches no member, so the window's
        // state stays on the main thread.
        rolling_ = std::async(std::launch::async, [pic] { return MissionArt::RollingFrames(pic, ROLL_FRAMES); });
    }
}

void CurrentMissionWindow::Update(float) {
    // The zero wait only polls, so a frame never stalls on the painting. After get() the future is
    // no longer valid, so each result is taken once.
    if (!rolling_.valid() || rolling_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    auto frames = rolling_.get();
    if (!planetAnimation || frames.empty()) return;
    // Only a planet that is rolling now is started again with the new frames; one at rest keeps
    // its idle clip.
    const bool rolling = planetAnimation->currentClip() && planetAnimation->currentClip()->name == PLANET_ROLLIN;
    planetAnimation->AddClip(PlanetRollin(std::move(frames)));
    if (rolling) planetAnimation->Play(0, PLANET_ROLLIN, true);
}

engine::AnimationClip CurrentMissionWindow::PlanetRollin(std::vector<engine::PicturePtr> frames) {
    engine::AnimationClip clip;
    clip.name = PLANET_ROLLIN;
    clip.duration = ROLL_SECONDS;
    clip.frames = std::move(frames);
    return clip;
}

engine::AnimationClip CurrentMissionWindow::PlanetIdle() {
    engine::AnimationClip clip;
    clip.name = PLANET_IDLE;
    clip.duration = 3;
    // Key times end at 1 whatever the duration, so they are shares of it: the peak comes 1.5
    // seconds into the 3.
    clip.scale.Add(0, {1, 1}).Add(0.5f, {1.03f, 1.03f}, engine::Ease::InOutSine).Add(1, {1, 1}, engine::Ease::InOutSine);
    return clip;
}

engine::AnimationClip CurrentMissionWindow::CatJumping() {
    engine::AnimationClip clip;
    clip.name = CAT_JUMPING;
    clip.duration = 0.7f;
    // The cat is back down at 0.9 and stays there for the last tenth, about 0.07 seconds, before
    // the loop begins again from the same offset.
    clip.offset.Add(0, {0, 0}).Add(0.45f, {0, 46}, engine::Ease::OutQuad).Add(0.9f, {0, 0}, engine::Ease::InQuad).Add(1, {0, 0});
    // Squashed on landing and take-off, stretched in the air.
    clip.scale.Add(0, {1.12f, 0.88f})
        .Add(0.2f, {0.94f, 1.08f}, engine::Ease::OutQuad)
        .Add(0.85f, {1, 1})
        .Add(1, {1.12f, 0.88f}, engine::Ease::InQuad);
    return clip;
}

engine::AnimationClip CurrentMissionWindow::CatIdle() {
    engine::AnimationClip clip;
    clip.name = CAT_IDLE;
    clip.duration = 2.4f;
    clip.scale.Add(0, {1, 1}).Add(0.5f, {1.05f, 0.96f}, engine::Ease::InOutSine).Add(1, {1, 1}, engine::Ease::InOutSine);
    return clip;
}

void CurrentMissionWindow::AddButtonListener(std::function<void()> call) {
    if (getButton) Extension::UpdateListener(*getButton, std::move(call));
}

void CurrentMissionWindow::SetActive(bool value) {
    if (timeLabel) timeLabel->text = value ? scene()->Singleton<Translation>().Get(TranslateKey::Ready) : "";
    if (getButton) getButton->setInteractable(value);
    if (planetAnimation) planetAnimation->Play(0, value ? PLANET_IDLE : PLANET_ROLLIN, true);
    if (catAnimation) catAnimation->Play(0, value ? CAT_IDLE : CAT_JUMPING, true);
}

}  // namespace game
