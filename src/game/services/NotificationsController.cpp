/*
 * Schedules the game's reminders through one bound notification service, held in static state.
 * Bind has to come before Init, since Init silently returns without a service and nothing here
 * repeats it. Both reminder requests go through SendNotification, which builds the texts and the
 * firing time.
 */
#include "game/services/NotificationsController.h"

#include <chrono>

#include "engine/platform/notify/NotificationService.h"
#include "game/services/Translation.h"

namespace game {

void NotificationsController::Bind(engine::NotificationService* service, std::string openParameter) {
    service_ = service;
    openParameter_ = std::move(openParameter);
}

void NotificationsController::Init() {
    if (!service_) return;
    service_->RegisterChannel(ChannelId, ChannelName, ChannelDescription);
    service_->RequestPermission();
}

void NotificationsController::RequestPiggyBankNotification(int timeInSeconds) {
    // The literal "empty" travels as the open parameter, so it is distinct from the "" of a run
    // with none.
    SendNotification(PIGGY_BANK_ID, TranslateKey::Piggy_bank_notification, TranslateKey::Piggy_bank_notification_desc,
                     timeInSeconds, "empty");
}

void NotificationsController::RequestMissionNotification(int timeInSeconds) {
    SendNotification(MISSION_ID, TranslateKey::Mission_notification, TranslateKey::Mission_notification_desc,
                     timeInSeconds, "missions");
}

void NotificationsController::CancelNotification(int id) {
    if (service_) service_->Cancel(id);
}

std::string NotificationsController::GetOpenParameter() { return openParameter_; }

// Texts are fixed here, so a later language change does not reach a reminder already scheduled.
// Without a translation the key's name is shown.
void NotificationsController::SendNotification(int id, TranslateKey titleKey, TranslateKey messageKey, int timeInSeconds,
                                               const std::string& openParameter) {
    if (!service_) return;
    engine::ScheduledNotification n;
    n.id = id;
    n.title = translation_ ? translation_->Get(titleKey) : TranslateKeyName(titleKey);
    n.text = translation_ ? translation_->Get(messageKey) : TranslateKeyName(messageKey);
    n.openParameter = openParameter;
    // The delay counts from now: 3600 fires one hour after this call.
    n.fireAt = std::chrono::system_clock::now() + std::chrono::seconds(timeInSeconds);
    service_->Schedule(n);
}

}  // namespace game
