#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "app/AutomationRunner.h"
#include "app/CommandLine.h"
#include "app/ScriptCommands.h"

namespace {

using app::AutomationRunner;
using app::CommandResult;
using app::ScriptCommands;
using app::ScriptLine;

// Step returns true once the action is over. With 3 it answers false, false, true; with 0 or 1 it
// is over at the first step, so even "frames 0" takes one.
struct CountFrames : app::ScriptAction {
    int left;
    std::vector<std::string>* log;
    CountFrames(int n, std::vector<std::string>* l) : left(n), log(l) {}
    bool Step() override {
        log->push_back("step");
        return --left <= 0;
    }
};

// The second argument of Add gives one letter per argument, and those after '?' may be left out:
// "ffff?t" takes 4 to 5. As the rows below show, f must fit a float, i a 32-bit int, n lies from 0
// to 100000000 and t from 0 to 86400 seconds. Handlers convert without checks of their own because
// Validate comes first.
ScriptCommands MakeCommands(std::vector<std::string>& log) {
    ScriptCommands c;
    c.Add("frames", "n", [&log](const ScriptLine& l) {
        CommandResult r;
        r.action = std::make_unique<CountFrames>(l.Int(0), &log);
        return r;
    });
    c.Add("tap", "ff", [&log](const ScriptLine& l) {
        log.push_back("tap " + l.args[0] + " " + l.args[1]);
        return CommandResult{};
    });
    // A missing duration is logged as -1, which no valid t can be, so the log tells it from a
    // given one.
    c.Add("drag", "ffff?t", [&log](const ScriptLine& l) {
        log.push_back("drag " + std::to_string(l.Has(4) ? l.Number(4) : -1));
        return CommandResult{};
    });
    c.Add("tap-cat", "ii", [&log](const ScriptLine& l) {
        log.push_back("tap-cat " + std::to_string(l.Int(0)) + " " + std::to_string(l.Int(1)));
        return CommandResult{};
    });
    // The form of the line is right for any word; only the handler can find the node missing,
    // which makes this the failure that Precheck cannot foresee.
    c.Add("click", "s", [](const ScriptLine& l) {
        if (l.args[0] == "Missing") return CommandResult::Fail("no visible node 'Missing'");
        return CommandResult{};
    });
    c.Add("quit", "", [](const ScriptLine&) {
        CommandResult r;
        r.quit = true;
        return r;
    });
    return c;
}

TEST(ScriptTest, ValidationNamesTheLine) {
    std::vector<std::string> log;
    auto commands = MakeCommands(log);
    struct Row {
        const char* text;
        const char* error;  // empty = valid
    } rows[] = {
        {"tap 10 20", ""},
        {"tap 10 20   # a comment", ""},
        {"drag 1 2 3 4", ""},
        {"drag 1 2 3 4 0.5", ""},
        {"tap 10", "line 7: 'tap' takes 2 argument(s), got 1"},
        {"tap ten 20", "line 7: 'ten' is not a number"},
        {"frames 1.5", "line 7: '1.5' is not an integer"},
        {"drag 1 2 3 4 5 6", "line 7: 'drag' takes 4 to 5 argument(s), got 6"},
        {"jump 3", "line 7: unknown command 'jump'"},
        // Each argument is checked against the range its command converts it to.
        {"tap 1e39 0", "line 7: '1e39' is out of range"},
        {"tap 1e-50 0", "line 7: '1e-50' is out of range"},
        {"tap 1e400 0", "line 7: '1e400' is out of range"},
        {"tap -0 3.4e38", ""},
        {"tap nan 0", "line 7: 'nan' is not a number"},
        {"drag 0 0 1e39 1", "line 7: '1e39' is out of range"},
        {"drag 0 0 1 1 1e-50", "line 7: '1e-50' is out of range"},
        {"drag 0 0 10 10 1e10", "line 7: '1e10' must be from 0 to 86400 seconds"},
        {"drag 0 0 10 10 -1", "line 7: '-1' must be from 0 to 86400 seconds"},
        {"tap-cat 0 2147483647", ""},
        {"tap-cat 0 2147483648", "line 7: '2147483648' is out of range"},
        {"tap-cat -2147483649 0", "line 7: '-2147483649' is out of range"},
        {"tap-cat 0 99999999999999999999999", "line 7: '99999999999999999999999' is out of range"},
        {"frames -9223372036854775808", "line 7: '-9223372036854775808' must be from 0 to 100000000"},
        {"frames 0", ""},
        // Long words are quoted by their start only, without control bytes.
        {"tap 1234567890123456789012345678901234567890 0", "line 7: '123456789012345678901234...' is out of range"},
        {"jump\x01" "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "line 7: unknown command 'jump?aaaaaaaaaaaaaaaaaaa...'"},
    };
    for (const auto& row : rows) {
        auto line = ScriptCommands::Tokenize(row.text, 7);
        ASSERT_TRUE(line) << row.text;
        auto err = commands.Validate(*line);
        // No error counts as the empty text, so valid and invalid rows share one comparison.
        EXPECT_EQ(err.value_or(""), row.error) << row.text;
        // What the check accepts, the handler runs with its values in range.
        if (!err) {
            EXPECT_TRUE(commands.Run(*line).error.empty()) << row.text;
        }
    }
    // Only the accepted rows appear, with the words as typed. "frames 0" was accepted too but
    // leaves no trace: Run merely hands back its action, and nobody steps it here.
    EXPECT_EQ(log, (std::vector<std::string>{"tap 10 20", "tap 10 20", "drag -1.000000", "drag 0.500000", "tap -0 3.4e38",
                                             "tap-cat 0 2147483647"}));
    EXPECT_FALSE(ScriptCommands::Tokenize("   # only a comment", 1));
    EXPECT_FALSE(ScriptCommands::Tokenize("", 1));
}

TEST(ScriptTest, FileScriptIsCheckedBeforeAnythingRuns) {
    std::vector<std::string> log;
    auto commands = MakeCommands(log);
    AutomationRunner runner(app::ScriptSource::FromText("tap 1 2\n\n# fine\nbogus\n"), commands);
    auto err = runner.Precheck();
    ASSERT_TRUE(err);
    EXPECT_EQ(*err, "line 4: unknown command 'bogus'");
    EXPECT_TRUE(log.empty());
}

TEST(ScriptTest, CommandsTakingFramesPauseTheScript) {
    std::vector<std::string> log;
    auto commands = MakeCommands(log);
    AutomationRunner runner(app::ScriptSource::FromText("tap 1 2\nframes 3\ntap 3 4\nquit\ntap 5 6\n"), commands);
    ASSERT_FALSE(runner.Precheck());
    // The first tick runs the tap, starts the action and already takes its first step, from 3 to
    // 2. The next two bring it to 0, and by the fourth the second tap and quit have run. The tap
    // after quit must never reach the log.
    EXPECT_EQ(runner.Tick(false), AutomationRunner::State::Running);
    EXPECT_EQ(log, (std::vector<std::string>{"tap 1 2", "step"}));
    runner.Tick(false);
    runner.Tick(false);
    EXPECT_EQ(runner.Tick(false), AutomationRunner::State::Quit);
    EXPECT_EQ(log, (std::vector<std::string>{"tap 1 2", "step", "step", "step", "tap 3 4"}));
}

TEST(ScriptTest, RunTimeFailureReportsItsLine) {
    std::vector<std::string> log;
    auto commands = MakeCommands(log);
    AutomationRunner runner(app::ScriptSource::FromText("tap 1 2\nclick Missing\n"), commands);
    // Must pass, or the failure below would not be one met while running. The runner puts the line
    // number before the handler's own message.
    ASSERT_FALSE(runner.Precheck());
    EXPECT_EQ(runner.Tick(false), AutomationRunner::State::Failed);
    EXPECT_EQ(runner.error(), "line 2: no visible node 'Missing'");
}

TEST(CommandLineTest, ParsesOptionsAndRejectsBadValues) {
    auto ok = app::ParseCommandLine({"--headless", "--size", "720x1280", "--fixed-dt", "0.05", "--frames", "3",
                                     "--screenshot", "s.png", "--system-lang", "ru", "--seed", "42"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.width, 720);
    EXPECT_EQ(ok.options.height, 1280);
    EXPECT_FLOAT_EQ(ok.options.fixedDt, 0.05f);
    EXPECT_EQ(ok.options.frames, 3);
    EXPECT_EQ(ok.options.seed, 42u);

    auto reminder = app::ParseCommandLine({"--notifications", "none", "--show-reminder", "11", "--title", "T", "--text",
                                           "X", "--open-param", "missions"});
    ASSERT_EQ(reminder.error, "");
    EXPECT_EQ(reminder.options.notifications, "none");
    EXPECT_EQ(reminder.options.showReminder, 11);
    EXPECT_EQ(reminder.options.reminderTitle, "T");
    EXPECT_EQ(reminder.options.reminderText, "X");
    EXPECT_EQ(reminder.options.openParam, "missions");
    EXPECT_EQ(ok.options.showReminder, -1);
    EXPECT_EQ(ok.options.renderer, "auto");
    EXPECT_EQ(app::ParseCommandLine({"--renderer", "software"}).options.renderer, "software");

    for (auto bad : std::vector<std::vector<std::string>>{
             {"--size", "720"}, {"--size", "0x0"}, {"--fixed-dt", "-1"}, {"--frames", "x"}, {"--bogus"}, {"--data-dir"},
             {"--notifications", "loud"}, {"--show-reminder", "-3"}, {"--show-reminder", "10x"}, {"--open-param"},
             {"--renderer", "opengl"}, {"--renderer"}}) {
        EXPECT_NE(app::ParseCommandLine(bad).error, "") << bad[0];
    }
    // Below a millisecond a script's waits take millions of frames.
    for (const char* step : {"0.0009", "1e-9", "1.5"}) EXPECT_NE(app::ParseCommandLine({"--fixed-dt", step}).error, "") << step;
    for (const char* step : {"0.001", "1"}) EXPECT_EQ(app::ParseCommandLine({"--fixed-dt", step}).error, "") << step;
    // A long word is quoted by its start only.
    EXPECT_EQ(app::ParseCommandLine({"--" + std::string(500, 'x')}).error, "unknown option '--xxxxxxxxxxxxxxxxxxxxxx...'");
    EXPECT_EQ(app::ParseCommandLine({"--frames", std::string(300, '9')}).error,
              "--frames wants a non-negative integer, got '999999999999999999999999...'");
}

TEST(CommandLineTest, TheSimulatorTakesTheOptionsBeforeItsWordAndTheWordsAfter) {
    using Args = std::vector<std::string>;
    struct Row {
        Args args;
        std::optional<Args> simulate;
    };
    const Row rows[] = {
        {{"simulate", "--days", "1"}, Args{"--days", "1"}},
        {{"--assets", "A", "--seed", "3", "simulate", "--out", "O"}, Args{"--assets", "A", "--seed", "3", "--out", "O"}},
        // A value that reads "simulate" is a value, not the word.
        {{"--data-dir", "simulate", "--frames", "1"}, std::nullopt},
        {{"--export-save", "simulate"}, std::nullopt},
        {{"--headless"}, std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(app::SimulateArguments(row.args), row.simulate) << row.args[0];
}

}  // namespace
