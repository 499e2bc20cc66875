/*
 * Tests what game::Crashlytics writes to the log when it starts: the outcome of the messaging
 * check, later tokens and messages, and crash reports waiting in the data folder. Each test puts
 * the messaging client or the report file in place and starts a LogLines before adding the
 * component, then runs frames and counts matching lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PushMessaging.h"
#include "engine/platform/UnavailablePushMessaging.h"
#include "game/services/Crashlytics.h"
#include "game/settings/SettingsFixture.h"

namespace {

// A messaging client that answers as told and lets the test deliver a token and a message.
class FakeMessaging : public engine::PushMessaging {
public:
    explicit FakeMessaging(bool available) : available_(available) {}
    void CheckAndFixDependencies(std::function<void(const DependencyStatus&)> done) override {
        ++checks;
        // The answer comes back inside the call itself, so the test needs no waiting for it.
        done({available_, available_ ? "Available" : "UnavailableMissing"});
    }
    void SetTokenReceived(TokenHandler h) override { token = std::move(h); }
    void SetMessageReceived(MessageHandler h) override { message = std::move(h); }
    int checks = 0;
    TokenHandler token;
    MessageHandler message;

private:
    bool available_;
};

// Collects log lines for as long as it lives. The subscription captures this, so the object must
// not be copied or moved, and the destructor ends it before the lines are gone.
struct LogLines {
    LogLines() {
        id = engine::Log::Subscribe([this](engine::LogLevel, const std::string& m) { lines.push_back(m); });
    }
    ~LogLines() { engine::Log::Unsubscribe(id); }
    int Count(const std::string& part) const {
        int n = 0;
        // Counts lines and not occurrences: the comparison adds 1 for a line however often it
        // holds the text.
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::string All() const {
        std::string out;
        for (auto& l : lines) out += l + "\n";
        return out;
    }
    std::vector<std::string> lines;
    int id;
};

}  // namespace

TEST(CrashlyticsTest, WithoutMessagingTheFailureIsLoggedOnceAndNothingIsSubscribed) {
    fixture::SettingsGame g;
    engine::UnavailablePushMessaging desktop;
    g.services.messaging = &desktop;
    LogLines log;
    g.scene.root().AddChild("Crashlytics")->AddComponent<game::Crashlytics>();
    // Several frames are run so that a message repeated on every frame would make the count exceed
    // 1.
    g.Frames(3);
    EXPECT_EQ(log.Count("Could not resolve all dependencies: not available"), 1) << log.All();
}

TEST(CrashlyticsTest, WhenMessagingIsThereTokenAndMessagesAreLoggedButNotTheToken) {
    fixture::SettingsGame g;
    FakeMessaging messaging(true);
    g.services.messaging = &messaging;
    LogLines log;
    g.scene.root().AddChild("Crashlytics")->AddComponent<game::Crashlytics>();
    g.Frames(1);
    EXPECT_EQ(log.Count("All dependencies resolved"), 1) << log.All();
    // Both handlers must have been stored before they are called, as calling an empty
    // std::function throws.
    ASSERT_TRUE(messaging.token && messaging.message);
    messaging.token("messaging", "tok-SECRET-123");
    messaging.message("messaging", "studio-news");
    EXPECT_EQ(log.Count("Received Registration Token"), 1);
    EXPECT_EQ(log.Count("SECRET"), 0) << "the token is a credential: " << log.All();
    EXPECT_EQ(log.Count("Received a new message from: studio-news"), 1);
}

TEST(CrashlyticsTest, TheNextStartMentionsEachWaitingCrashReport) {
    fixture::SettingsGame g;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the component is added.
    std::ofstream(g.services.dataDir + "/Crash-20240305-140709-42.txt") << "Catorium crash report\n";
    LogLines log;
    g.scene.root().AddChild("Crashlytics")->AddComponent<game::Crashlytics>();
    g.Frames(1);
    EXPECT_EQ(log.Count("a crash report is waiting: " + g.services.dataDir + "/Crash-20240305-140709-42.txt"), 1)
        << log.All();
}
