#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/WakeList.h"

namespace engine {

class PreferenceStore;
class HttpClient;
class AudioDevice;
class TextRasterizer;
class NotificationService;
class PushMessaging;

// Opens addresses in the system browser (headless runs only record them).
class Browser {
public:
    virtual ~Browser() = default;
    virtual void Open(const std::string& url) = 0;
};

// Short on-screen messages ("toasts").
class Toaster {
public:
    virtual ~Toaster() = default;
    virtual void Show(const std::string& text) = 0;
};

// The platform services a scene can reach. The app fills it; tests put fakes at this boundary.
// Pointers may be null where a run has no such service.
struct Services {
    std::string dataDir;          // per-application data directory, created, no trailing '/'
    std::string assetsDir;        // read-only game assets
    std::string versionText;      // application version
    std::string systemLanguage;   // two-letter code, e.g. "ru", "en"
    Rect safeArea{0, 0, 540, 960};  // in window pixels
    // Whoever changes the window (its size, and with it the canvas and the cameras' viewports)
    // or the safe area calls WindowChanged: it wakes those asleep until then (the safe-area
    // fitter), once each.
    void WindowChanged() { windowWatchers_.WakeAll(); }
    void WakeOnWindowChange(Component* c) { windowWatchers_.Add(c); }
    bool headless = false;
    // What the reminder that started this run carried (--open-param), empty otherwise.
    std::string openParameter;
    PreferenceStore* preferences = nullptr;
    HttpClient* http = nullptr;
    Browser* browser = nullptr;
    Toaster* toaster = nullptr;
    AudioDevice* audio = nullptr;
    TextRasterizer* text = nullptr;
    NotificationService* notifications = nullptr;
    PushMessaging* messaging = nullptr;

private:
    WakeList windowWatchers_;
};

}  // namespace engine
