#include "game/ui/missions/MissionPrefabs.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/missions/CurrentMissionWindow.h"
#include "game/ui/missions/MissionCell.h"
#include "game/ui/missions/MissionHolder.h"
#include "game/ui/missions/MissionReward.h"
#include "game/ui/missions/MissionRewardPanel.h"
#include "game/ui/missions/MissionUI.h"
#include "game/ui/missions/PanelFitter.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace game {
namespace {

using engine::Vec2;

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

// A band across the parent's width, `top` below its top edge.
void Band(engine::Node& node, float left, float right, float top, float height) {
    auto& r = node.rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {-(left + right), height};
    r.anchoredPosition = {(left - right) / 2, -top};
}

void Translated(engine::Text& label, TranslateKey key) { label.node()->AddComponent<TranslateText>(key); }

MissionRewardPanel* Rewards(engine::Node& parent, const PictureLookup& pictures, float left, float right, float top) {
    engine::Node* row = parent.AddChild("Rewards");
    Band(*row, left, right, top, 64);
    auto* panel = row->AddComponent<MissionRewardPanel>();
    for (int i = 0; i < MissionPrefabs::REWARD_SLOTS; ++i) {
        engine::Node* slot = row->AddChild("Reward" + std::to_string(i));
        const float x = (static_cast<float>(i) + 0.5f) / MissionPrefabs::REWARD_SLOTS;
        slot->rect() = engine::RectTransform::At({x, 0.5f}, {116, 60});
        auto* reward = slot->AddComponent<MissionReward>();
        reward->pictures = pictures;
        reward->rewardImage = ControlPrefabs::Picture(*slot, "Icon", pictures, "", {MissionReward::IMAGE_SIZE, MissionReward::IMAGE_SIZE},
                                                      {-30, 0});
        reward->countLabel = ControlPrefabs::Label(*slot, "Count", {76, 40}, {30, 0}, 24, Dark());
        reward->countLabel->alignment = engine::TextAlign::Left;
        reward->countLabel->bold = true;
        reward->countLabel->wrap = false;
        panel->rewards.push_back(reward);
        slot->SetActive(false);
    }
    return panel;
}

engine::AnimationClip PlanetRollin() {
    engine::AnimationClip clip;
    clip.name = CurrentMissionWindow::PLANET_ROLLIN;
    clip.duration = 6;
    clip.rotation.Add(0, 0).Add(1, -360);
    return clip;
}

engine::AnimationClip PlanetIdle() {
    engine::AnimationClip clip;
    clip.name = CurrentMissionWindow::PLANET_IDLE;
    clip.duration = 3;
    clip.scale.Add(0, {1, 1}).Add(0.5f, {1.03f, 1.03f}, engine::Ease::InOutSine).Add(1, {1, 1}, engine::Ease::InOutSine);
    return clip;
}

engine::AnimationClip CatJumping() {
    engine::AnimationClip clip;
    clip.name = CurrentMissionWindow::CAT_JUMPING;
    clip.duration = 0.7f;
    clip.offset.Add(0, {0, 0}).Add(0.45f, {0, 46}, engine::Ease::OutQuad).Add(0.9f, {0, 0}, engine::Ease::InQuad).Add(1, {0, 0});
    // Squashed on landing and take-off, stretched in the air.
    clip.scale.Add(0, {1.12f, 0.88f})
        .Add(0.2f, {0.94f, 1.08f}, engine::Ease::OutQuad)
        .Add(0.85f, {1, 1})
        .Add(1, {1.12f, 0.88f}, engine::Ease::InQuad);
    return clip;
}

engine::AnimationClip CatIdle() {
    engine::AnimationClip clip;
    clip.name = CurrentMissionWindow::CAT_IDLE;
    clip.duration = 2.4f;
    clip.scale.Add(0, {1, 1}).Add(0.5f, {1.04f, 0.97f}, engine::Ease::InOutSine).Add(1, {1, 1}, engine::Ease::InOutSine);
    clip.rotation.Add(0, 0).Add(0.25f, 4, engine::Ease::InOutSine).Add(0.75f, -4, engine::Ease::InOutSine).Add(1, 0, engine::Ease::InOutSine);
    return clip;
}

void BuildHolder(engine::Node& content, const PictureLookup&, MissionUI& ui) {
    engine::Node* node = content.AddChild("MissionHolder");
    node->rect() = engine::RectTransform::Stretch();
    auto* holder = node->AddComponent<MissionHolder>();
    engine::Text* hint = ControlPrefabs::Label(*node, "Hint", {0, 0}, {}, 28, Dark(), TranslateKey::CHOOSE_A_MISSION);
    Band(*hint->node(), 0, 0, 0, 44);
    hint->bold = true;
    engine::Node* list = node->AddChild("List");
    Band(*list, 0, 0, 52, 0);
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->fitContent = true;
    layout->spacing = 12;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    holder->content = list;
    node->SetActive(false);
    ui.missionHolder = holder;
}

void BuildCurrent(engine::Node& content, const PictureLookup& pictures, MissionUI& ui) {
    engine::Node* node = content.AddChild("CurrentMissionWindow");
    node->rect() = engine::RectTransform::Stretch();
    auto* window = node->AddComponent<CurrentMissionWindow>();
    window->pictures = pictures;

    window->missionImage = ControlPrefabs::Picture(*node, "Image", pictures, "",
                                                   {CurrentMissionWindow::IMAGE_SIZE * 0.6f, CurrentMissionWindow::IMAGE_SIZE * 0.6f},
                                                   {40, -36}, {0, 1});
    window->nameLabel = ControlPrefabs::Label(*node, "Name", {0, 0}, {}, 32, Dark());
    Band(*window->nameLabel->node(), 84, 0, 8, 56);
    window->nameLabel->bold = true;
    window->nameLabel->alignment = engine::TextAlign::Left;

    engine::Node* stage = node->AddChild("Stage");
    stage->rect() = engine::RectTransform::At({0.5f, 1}, {300, 300}, {0, -230});
    engine::Image* planet = ControlPrefabs::Picture(*stage, "Planet", pictures, "planet_0", {230, 230}, {0, -30});
    planet->preserveAspect = true;
    window->planetImage = planet;
    window->planetAnimation = planet->node()->AddComponent<engine::AnimationPlayer>();
    window->planetAnimation->AddClip(PlanetRollin());
    window->planetAnimation->AddClip(PlanetIdle());
    engine::Image* cat = ControlPrefabs::Picture(*stage, "Cat", pictures, "", {130, 130}, {0, 140});
    cat->preserveAspect = true;
    window->catImage = cat;
    window->catAnimation = cat->node()->AddComponent<engine::AnimationPlayer>();
    window->catAnimation->AddClip(CatJumping());
    window->catAnimation->AddClip(CatIdle());

    window->timeLabel = ControlPrefabs::OutlinedLabel(*node, "Time", {0, 0}, {}, 44);
    Band(*window->timeLabel->node(), 0, 0, 400, 60);
    window->timeLabel->wrap = false;
    window->rewardPanel = Rewards(*node, pictures, 0, 0, 470);

    KButton* get = ControlPrefabs::Button(*node, "GetButton", pictures, "button_green", {260, 88}, {0, 54}, {}, {0.5f, 0});
    if (get->buttonText()) {
        get->buttonText()->fontSize = 34;
        Translated(*get->buttonText(), TranslateKey::PICK_UP);
    }
    window->getButton = get->button();
    node->SetActive(false);
    ui.currentMissionWindow = window;
}

}  // namespace

engine::Prefab MissionPrefabs::MissionWindow(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<MissionUI>();
        WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, TranslateKey::MISSIONS, {500, 800});
        auto* fitter = frame.panel->AddComponent<PanelFitter>();
        fitter->maxSize = {500, 800};
        BuildHolder(*frame.content, pictures, *ui);
        BuildCurrent(*frame.content, pictures, *ui);
        window.SetActive(false);
    };
}

engine::Prefab MissionPrefabs::MissionCellTemplate(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& row) {
        row.rect().sizeDelta = {436, 190};
        auto* cell = row.AddComponent<MissionCell>();
        cell->pictures = pictures;
        engine::Image* back = ControlPrefabs::Picture(row, "Back", pictures, "cell", {0, 0});
        back->node()->rect() = engine::RectTransform::Stretch();
        if (!back->sprite) back->color = engine::Color::Rgb(0xfbe6c4);

        cell->missionImage =
            ControlPrefabs::Picture(row, "Image", pictures, "", {MissionCell::IMAGE_SIZE * 0.9f, MissionCell::IMAGE_SIZE * 0.9f},
                                    {62, -60}, {0, 1});
        cell->nameLabel = ControlPrefabs::Label(row, "Name", {0, 0}, {}, 28, Dark());
        Band(*cell->nameLabel->node(), 118, 150, 14, 70);
        cell->nameLabel->bold = true;
        cell->nameLabel->alignment = engine::TextAlign::Left;
        ControlPrefabs::Picture(row, "Clock", pictures, "icon_clock", {30, 30}, {136, -104}, {0, 1});
        cell->timeLabel = ControlPrefabs::Label(row, "Time", {0, 0}, {}, 24, Dark());
        Band(*cell->timeLabel->node(), 156, 150, 88, 34);
        cell->timeLabel->alignment = engine::TextAlign::Left;
        cell->timeLabel->wrap = false;

        KButton* start = ControlPrefabs::Button(row, "StartButton", pictures, "button_green", {132, 68}, {-80, -56}, {}, {1, 1});
        if (start->buttonText()) {
            start->buttonText()->fontSize = 28;
            Translated(*start->buttonText(), TranslateKey::START);
        }
        cell->startButton = start->button();
        cell->missionRewardPanel = Rewards(row, pictures, 12, 12, 118);
    };
}

}  // namespace game
