#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "game/services/ErrorWriter.h"
#include "game/settings/SettingsFixture.h"

namespace {

namespace fs = std::filesystem;

struct ErrorLog : fixture::SettingsGame {
    // The base class is constructed before this initializer runs, so the scene already exists when
    // the writer joins it.
    game::ErrorWriter* writer = scene.root().AddChild("ErrorWriter")->AddComponent<game::ErrorWriter>();
    std::string path() const { return services.dataDir + "/Errors.txt"; }
    std::vector<std::string> Lines() {
        // Records still held by the writer have to reach the disk before the file is read. If the
        // file does not exist, the first getline fails and the result is empty, which is why
        // callers check the size or use at() before relying on an index.
        writer->Flush();
        std::ifstream in(path());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

// Checks the shape of the whole line, not the ranges: 2024-99-99T99:99:99Z would pass too.
bool IsTimeLine(const std::string& line) {
    static const std::regex form(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    return std::regex_match(line, form);
}

struct ThrowsOnce : engine::Component {
    bool thrown = false;
    void Update(float) override {
        if (!thrown) {
            // Set before the throw, since nothing after the throw runs. Set later, it would stay
            // false and every frame would add a record.
            thrown = true;
            throw std::runtime_error("bowl is empty");
        }
    }
};

struct Counts : engine::Component {
    int updates = 0;
    void Update(float) override { ++updates; }
};

// TZ holds for the whole process; the old value comes back at the end of the test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // had_ tells a TZ that was set to an empty text from one that was not set at all; the
        // latter has to be removed again.
        had_ ? setenv("TZ", old_.c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(ErrorWriterTest, AnExceptionInAComponentsUpdateLeavesOneRecordAndTheGameGoesOn) {
    ErrorLog g;
    g.scene.root().AddChild("bowl")->AddComponent<ThrowsOnce>();
    auto* counter = g.scene.root().AddChild("after")->AddComponent<Counts>();
    g.Frames(3);
    // Three frames, three updates: the exception in the first frame costs the other component
    // nothing.
    EXPECT_EQ(counter->updates, 3);

    auto lines = g.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(IsTimeLine(lines[0])) << lines[0];
    EXPECT_EQ(lines[1], "Update: std::runtime_error: bowl is empty");
    // The rest is the stack of the throw, naming the component that threw.
    std::string trace;
    for (size_t i = 2; i < lines.size(); ++i) {
        EXPECT_FALSE(IsTimeLine(lines[i])) << "a second record: " << lines[i];
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(lines[i].rfind("  at ", 0), 0u) << lines[i];
        trace += lines[i] + "\n";
    }
    EXPECT_NE(trace.find("ThrowsOnce::Update"), std::string::npos) << trace;
}

TEST(ErrorWriterTest, ErrorsAndExceptionsAreAppendedInOrderOtherLevelsNeverAndADeletedFileComesBack) {
    ErrorLog g;
    engine::Log::Warning("no clip for sound 3");
    engine::Log::Info(">>> SAVED");
    g.writer->Flush();
    // Flushing with nothing to record must not even create the file.
    EXPECT_FALSE(fs::exists(g.path()));

    engine::Log::Error("first");
    engine::Log::Exception("second", "  at Feed (src/game/Bowl.cpp:12)\n  at main (src/app/main.cpp:16)\n");
    auto lines = g.Lines();
    // Two lines for the time and "first", plus four for the second record (time, message, two
    // trace lines), make at least six.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_TRUE(IsTimeLine(lines[0]));
    EXPECT_EQ(lines[1], "first");
    // The error's own trace lies between; the exception's record closes the file.
    std::vector<std::string> last(lines.end() - 4, lines.end());
    EXPECT_TRUE(IsTimeLine(last[0])) << last[0];
    EXPECT_EQ(std::vector<std::string>(last.begin() + 1, last.end()),
              (std::vector<std::string>{"second", "  at Feed (src/game/Bowl.cpp:12)", "  at main (src/app/main.cpp:16)"}));

    g.writer->Flush();
    // The writer has already used this path, so the next error must create the file anew, with
    // "third" in its first record.
    fs::remove(g.path());
    engine::Log::Error("third");
    lines = g.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "third");
}

TEST(ErrorWriterTest, RecordsWrittenDirectlyWithoutATraceStillTakeThreeLines) {
    ErrorLog g;
    g.writer->LogError("disk full", "");
    g.writer->LogError("disk full again", "");
    // Two records of time, message and an empty trace line: 2 * 3 = 6.
    EXPECT_EQ(g.Lines().size(), 6u);
}

TEST(ErrorWriterTest, TheFirstLineIsTheLocalTimeFollowedByALiteralZ) {
    const std::time_t t = 1709647629;  // 2024-03-05 14:07:09 UTC
    {
        ScopedTimeZone utc("UTC0");
        EXPECT_EQ(game::ErrorWriter::FormatTime(t), "2024-03-05T14:07:09Z");
    }
    // POSIX zones count westward, so MSK-3 is three hours ahead of UTC and 14:07:09 becomes
    // 17:07:09.
    ScopedTimeZone moscow("MSK-3");
    EXPECT_EQ(game::ErrorWriter::FormatTime(t), "2024-03-05T17:07:09Z");
    ErrorLog g;
    g.writer->now = [t] { return t; };
    engine::Log::Error("late");
    EXPECT_EQ(g.Lines().at(0), "2024-03-05T17:07:09Z");
}

TEST(ErrorWriterTest, MessagesFromOtherThreadsAndAfterTheWriterIsDisabledAreNotWritten) {
    ErrorLog g;
    // Joined at once, so the message has certainly been logged before the file is checked.
    std::thread([] { engine::Log::Error("from the ad thread"); }).join();
    g.writer->setEnabled(false);
    engine::Log::Error("while disabled");
    g.writer->Flush();
    EXPECT_FALSE(fs::exists(g.path()));
    g.writer->setEnabled(true);
    engine::Log::Error("back");
    // Index 1 also shows that the message logged while disabled was not saved up; it would stand
    // here instead.
    EXPECT_EQ(g.Lines().at(1), "back");
}

TEST(ErrorWriterTest, AnUnwritableLogLosesTheRecordSilently) {
    ErrorLog g;
    fs::remove_all(g.services.dataDir);  // nowhere to write
    engine::Log::Error("nowhere to go");
    g.writer->Flush();
    g.Frames(1);
    EXPECT_FALSE(fs::exists(g.path()));
}

TEST(ErrorWriterTest, AFifoOrALinkUnderTheNameIsMovedAsideAndTheRecordStaysInTheDirectory) {
    struct Row {
        const char* what;
        bool outsideExists;
    };
    for (const Row& row : {Row{"fifo", false}, Row{"dangling link", false}, Row{"link to a file", true},
                           Row{"directory", false}}) {
        SCOPED_TRACE(row.what);
        ErrorLog g;
        const fs::path outside = fs::path(g.services.dataDir).parent_path() /
                                 ("catorium-outside-" + std::to_string(::getpid()) + ".txt");
        fs::remove(outside);
        if (row.outsideExists) std::ofstream(outside) << "keep\n";
        if (std::string(row.what) == "fifo") ASSERT_EQ(::mkfifo(g.path().c_str(), 0600), 0);
        else if (std::string(row.what) == "directory") fs::create_directory(g.path());
        else fs::create_symlink(outside, g.path());

        // A FIFO opened the ordinary way holds the writer's thread, and Flush with it, for ever.
        // (An exception: its record has no stack of the caller.)
        engine::Log::Exception("mission 0: start time 'x\necho INJECTED\n' unreadable");
        auto lines = g.Lines();
        ASSERT_EQ(lines.size(), 3u);
        // Text from a save keeps to its line.
        EXPECT_EQ(lines[1], "mission 0: start time 'x\\necho INJECTED\\n' unreadable");
        EXPECT_EQ(fs::symlink_status(g.path()).type(), fs::file_type::regular);
        EXPECT_EQ(fs::exists(outside), row.outsideExists);
        if (row.outsideExists) {
            std::ifstream in(outside);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text, "keep\n");
        }
        int asides = 0;
        for (const auto& e : fs::directory_iterator(g.services.dataDir))
            asides += e.path().filename().string().rfind("Errors.txt.damaged-", 0) == 0;
        EXPECT_EQ(asides, 1);
        fs::remove(outside);
    }
}
