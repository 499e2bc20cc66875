#pragma once
#include <string>

#include "game/services/TranslateKey.h"

namespace engine {
class NotificationService;
}

namespace game {

class Translation;

// The two reminders (full piggy bank, mission done) on the system's notification service,
// with texts in the language current when they are scheduled. Bind once the scene has its
// services, and give it the translation before the first reminder; before that, and without a service, every call does nothing.
class NotificationsController {
public:
    static constexpr int PIGGY_BANK_ID = 10;
    static constexpr int MISSION_ID = 11;
    static constexpr const char* ChannelId = "Catorium";
    static constexpr const char* ChannelName = "Catorium Channel";
    static constexpr const char* ChannelDescription = "Catorium Notification Channel";

    static void Bind(engine::NotificationService* service, std::string openParameter);
    static void SetTranslation(const Translation* translation) { translation_ = translation; }
    static void Init();
    static void RequestPiggyBankNotification(int timeInSeconds);
    static void RequestMissionNotification(int timeInSeconds);
    static void CancelNotification(int id);
    // The open parameter of the reminder that started this run, or "".
    static std::string GetOpenParameter();

private:
    static void SendNotification(int id, TranslateKey titleKey, TranslateKey messageKey, int timeInSeconds,
                                 const std::string& openParameter);

    static inline engine::NotificationService* service_ = nullptr;
    static inline const Translation* translation_ = nullptr;
    static inline std::string openParameter_;
};

}  // namespace game
