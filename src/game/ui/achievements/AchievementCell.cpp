#include "game/ui/achievements/AchievementCell.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/AchieveData.h"
#include "game/models/AchieveModel.h"
#include "game/services/Translation.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/KSlider.h"
#include "game/ui/shop/ShopCellView.h"
#include "game/utils/KUtils.h"

namespace game {

void AchievementCell::SetAchievement(AchieveModel& model, double reward) {
    // Only the address is kept, so the model must live as long as this cell may still read it.
    achieveModel = &model;
    rewardValue = reward;
    UpdateView();
}

void AchievementCell::UpdateView() {
    if (!achieveModel || !achieveModel->achieveData) return;
    const AchieveData& data = *achieveModel->achieveData;
    if (uiSprite) KUtils::SetSpriteIn(*uiSprite, pictures ? pictures(data.uiSprite) : nullptr, ICON_BOX);
    Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
    if (nameLabel) nameLabel->text = translation ? data.TranslateName(*translation) : data.name;
    if (descriptionLabel) descriptionLabel->text = GetDescription();
    if (iconBack) iconBack->color = data.AchieveColor();
    if (progressSlider) {
        progressSlider->SetMaxValue(static_cast<float>(data.needValue));
        // Counting goes on past the target; the bar stops at full.
        progressSlider->SetValue(static_cast<float>(std::min(achieveModel->value, data.needValue)));
    }
    if (rewardLabel) rewardLabel->text = "+ " + ShopCellView::PlainNumber(rewardValue);
    if (rewardButton) rewardButton->node()->SetActive(achieveModel->IsComplete && !achieveModel->IsReceived);
    if (readyLabel) readyLabel->SetActive(achieveModel->IsReceived);
}

std::string AchievementCell::GetDescription() const {
    if (!achieveModel || !achieveModel->achieveData) return {};
    const AchieveData& data = *achieveModel->achieveData;
    Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
    if (!translation) return {};
    const std::string text = data.TranslateDescription(*translation);
    return data.needShowCount ? Translation::Format(text, std::to_string(data.needValue)) : text;
}

void AchievementCell::SetCompleteState() {
    if (rewardButton) rewardButton->node()->SetActive(true);
}

void AchievementCell::SetReceivedState() {
    if (rewardButton) rewardButton->node()->SetActive(false);
    if (readyLabel) readyLabel->SetActive(true);
}

void AchievementCell::Reset() {
    // Listeners left on a pooled cell would still fire after it is reused for another achievement.
    if (rewardButton) rewardButton->RemoveAllListeners();
}

}  // namespace game
