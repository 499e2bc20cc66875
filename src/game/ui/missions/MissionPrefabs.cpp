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
#include "game/ui/lists/PanelFitter.h"
#include "game/ui/lists/TextFitter.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace game {
namespace {

using engine::Vec2;

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

// A band across the parent's width, `top` below its top edge.
void Band(engine::Node& node, float left, float right, float top, float height) {
    auto r = node.editRect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {-(left + right), height};
    r.anchoredPosition = {(left - right) / 2, -top};
}

// The fitter starts from maxSize at each refit and overwrites the label's own size, so callers
// pass the size the label was made with.
void Fit(engine::Text& label, float maxSize, float minSize) {
    auto* fitter = label.node()->AddComponent<TextFitter>();
    fitter->maxSize = maxSize;
    fitter->minSize = minSize;
}

void Translated(engine::Text& label, TranslateKey key) { label.node()->AddComponent<TranslateText>(key); }

MissionRewardPanel* Rewards(engine::Node& parent, const PictureLookup& pictures, float left, float right, float top) {
    engine::Node* row = parent.AddChild("Rewards");
    Band(*row, left, right, top, 60);
    auto* panel = row->AddComponent<MissionRewardPanel>();
    for (int i = 0; i < MissionPrefabs::REWARD_SLOTS; ++i) {
        engine::Node* slot = row->AddChild("Reward" + std::to_string(i));
        // A third of the row each, so the slots never overlap however narrow the row is.
        auto r = slot->editRect();
        r.anchorMin = {static_cast<float>(i) / MissionPrefabs::REWARD_SLOTS, 0};
        r.anchorMax = {static_cast<float>(i + 1) / MissionPrefabs::REWARD_SLOTS, 1};
        r.sizeDelta = {0, 0};
        auto* reward = slot->AddComponent<MissionReward>();
        reward->pictures = pictures;
        reward->rewardImage = ControlPrefabs::Picture(*slot, "Icon", pictures, "",
                                                      {MissionReward::IMAGE_SIZE, MissionReward::IMAGE_SIZE},
                                                      {6 + MissionReward::IMAGE_SIZE / 2, 0}, {0, 0.5f});
        reward->countLabel = ControlPrefabs::Label(*slot, "Count", {0, 0}, {}, 24, Dark());
        auto c = reward->countLabel->node()->editRect();
        c = engine::RectTransform::Stretch(10 + MissionReward::IMAGE_SIZE, 6, 2, 6);
        reward->countLabel->alignment = engine::TextAlign::Left;
        reward->countLabel->bold = true;
        reward->countLabel->wrap = false;
        Fit(*reward->countLabel, 24, 14);
        panel->rewards.push_back(reward);
        slot->SetActive(false);
    }
    return panel;
}

void BuildHolder(engine::Node& content, const PictureLookup&, MissionUI& ui) {
    engine::Node* node = content.AddChild("MissionHolder");
    node->editRect() = engine::RectTransform::Stretch();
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
    node->editRect() = engine::RectTransform::Stretch();
    auto* window = node->AddComponent<CurrentMissionWindow>();
    window->pictures = pictures;

    window->missionImage = ControlPrefabs::Picture(*node, "Image", pictures, "",
                                                   {CurrentMissionWindow::IMAGE_SIZE * 0.6f, CurrentMissionWindow::IMAGE_SIZE * 0.6f},
                                                   {40, -36}, {0, 1});
    // The longest kind name keeps to one line at this size.
    window->nameLabel = ControlPrefabs::Label(*node, "Name", {0, 0}, {}, 28, Dark());
    Band(*window->nameLabel->node(), 84, 0, 8, 56);
    window->nameLabel->bold = true;
    window->nameLabel->alignment = engine::TextAlign::Left;
    Fit(*window->nameLabel, 28, 20);

    // The planet under the cat, below the name; the cat's feet on the planet's top.
    engine::Node* stage = node->AddChild("Stage");
    stage->editRect() = engine::RectTransform::At({0.5f, 1}, {300, 340}, {0, -250});
    engine::Image* planet = ControlPrefabs::Picture(*stage, "Planet", pictures, "planet_0", {210, 210}, {0, -65});
    planet->preserveAspect = true;
    window->planetImage = planet;
    window->planetAnimation = planet->node()->AddComponent<engine::AnimationPlayer>();
    window->planetAnimation->AddClip(CurrentMissionWindow::PlanetRollin({}));
    window->planetAnimation->AddClip(CurrentMissionWindow::PlanetIdle());
    window->planetAnimation->onFrame = [planet](const engine::PicturePtr& pic) { planet->sprite = pic; };
    engine::Image* cat = ControlPrefabs::Picture(*stage, "Cat", pictures, "", {120, 120}, {0, 88});
    cat->preserveAspect = true;
    window->catImage = cat;
    window->catAnimation = cat->node()->AddComponent<engine::AnimationPlayer>();
    window->catAnimation->AddClip(CurrentMissionWindow::CatJumping());
    window->catAnimation->AddClip(CurrentMissionWindow::CatIdle());

    window->timeLabel = ControlPrefabs::OutlinedLabel(*node, "Time", {0, 0}, {}, 44);
    Band(*window->timeLabel->node(), 0, 0, 434, 60);
    window->timeLabel->wrap = false;
    window->rewardPanel = Rewards(*node, pictures, 0, 0, 504);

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
    // The lookup lives in the closure, so the prefab can be run after this function has returned,
    // and more than once.
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<MissionUI>();
        WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, TranslateKey::MISSIONS, {500, 800});
        auto* fitter = frame.panel->AddComponent<PanelFitter>();
        fitter->maxSize = {500, 800};
        // The margin is the total taken off each axis: a canvas 480 wide gives a panel of 472, and
        // from 508 up it stays at 500.
        fitter->margin = {8, 40};
        BuildHolder(*frame.content, pictures, *ui);
        BuildCurrent(*frame.content, pictures, *ui);
        window.SetActive(false);
    };
}

engine::Prefab MissionPrefabs::MissionCellTemplate(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& row) {
        row.editRect().sizeDelta = {436, 200};
        auto* cell = row.AddComponent<MissionCell>();
        cell->pictures = pictures;
        engine::Image* back = ControlPrefabs::Picture(row, "Back", pictures, "cell", {0, 0});
        back->node()->editRect() = engine::RectTransform::Stretch();
        if (!back->sprite) back->color = engine::Color::Rgb(0xfbe6c4);

        cell->missionImage =
            ControlPrefabs::Picture(row, "Image", pictures, "", {MissionCell::IMAGE_SIZE * 0.9f, MissionCell::IMAGE_SIZE * 0.9f},
                                    {62, -66}, {0, 1});
        // The longest kind name fits on the row at this size.
        cell->nameLabel = ControlPrefabs::Label(row, "Name", {0, 0}, {}, 25, Dark());
        Band(*cell->nameLabel->node(), 122, 14, 12, 44);
        cell->nameLabel->bold = true;
        cell->nameLabel->wrap = false;
        cell->nameLabel->alignment = engine::TextAlign::Left;
        Fit(*cell->nameLabel, 25, 16);
        ControlPrefabs::Picture(row, "Clock", pictures, "icon_clock", {30, 30}, {138, -86}, {0, 1});
        cell->timeLabel = ControlPrefabs::Label(row, "Time", {0, 0}, {}, 24, Dark());
        Band(*cell->timeLabel->node(), 158, 128, 70, 34);
        cell->timeLabel->alignment = engine::TextAlign::Left;
        cell->timeLabel->wrap = false;
        Fit(*cell->timeLabel, 24, 16);

        KButton* start = ControlPrefabs::Button(row, "StartButton", pictures, "button_green", {112, 58}, {-68, -88}, {}, {1, 1});
        if (start->buttonText()) {
            start->buttonText()->fontSize = 24;
            Translated(*start->buttonText(), TranslateKey::START);
        }
        cell->startButton = start->button();
        cell->missionRewardPanel = Rewards(row, pictures, 12, 12, 128);
    };
}

}  // namespace game
