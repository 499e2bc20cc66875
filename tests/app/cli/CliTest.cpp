// Runs the game binary the way a person or another program would.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the game could not be started or did not exit normally; no real exit
// status has that value.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs catorium with arguments (shell-quoted by the caller), capturing both output streams.
RunResult RunGame(const std::string& args, const std::string& stdinText = {}, const std::string& prefix = {}) {
    // One directory serves all calls of this process. Each call overwrites both files and reads
    // the messages back before it returns, so calls must follow one another and not overlap.
    fs::path dir = fs::temp_directory_path() / ("catorium-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path input = dir / "stdin.txt";
    fs::path errFile = dir / "stderr.txt";
    // Input comes from a file, so the game meets the end of input after this text and the test
    // never has to write to one pipe while reading another.
    std::ofstream(input) << stdinText;
    // The prefix stands between the variables and the binary, so a wrapper such as timeout
    // receives them and passes them on.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + prefix + "'" + CATORIUM_BINARY + "' " + args +
                      " < '" + input.string() + "' 2>'" + errFile.string() + "'";
    RunResult r;
    // popen carries only one stream, here the standard output; the messages go to a file instead.
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Waits for the process, so it comes after the loop has read the output to its end; a game
    // still writing to a full pipe would never finish.
    int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream errIn(errFile);
    std::stringstream ss;
    ss << errIn.rdbuf();
    r.err = ss.str();
    return r;
}

class CliTest : public ::testing::Test {
protected:
    // The directory starts empty, so a test plays a new game unless it puts a save there itself.
    // It is separate from the one RunGame keeps its streams in.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("catorium-cli-data-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Base() const { return "--headless --data-dir '" + dir_.string() + "'"; }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path dir_;
};

TEST_F(CliTest, BadScriptLineExitsWithItsLineNumberBeforeRunning) {
    std::string script = Write("s.txt", "frames 1\n# comment\nscreenshot " + (dir_ / "x.png").string() + "\ntap 1\n");
    RunResult r = RunGame(Base() + " --script '" + script + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    EXPECT_NE(r.err.find("line 4: 'tap' takes 2 argument(s), got 1"), std::string::npos) << r.err;
}

TEST_F(CliTest, HostileScriptLinesAreRefusedBeforeRunningAndNeverAbort) {
    // Well-formed numbers that do not fit their argument: 1e39 is above the largest float, about
    // 3.4e38, 1e-50 is below the smallest, and 2147483648 is one more than a 32-bit int holds.
    const char* lines[] = {"tap 1e39 0",          "tap 1e-50 0",          "drag 0 0 1e39 1",
                           "drag 0 0 1 1 1e-50",  "wait 1e-320",          "tap-cat 0 2147483648",
                           "tap-box 0 -2147483649", "show-room 2147483648", "drag 0 0 10 10 1e10",
                           "frames -9223372036854775808"};
    for (const char* line : lines) {
        std::string script = Write("s.txt", std::string(line) + "\n");
        RunResult r = RunGame(Base() + " --script '" + script + "'");
        // An abort would come back as -1, or as 128 plus the signal number from the shell, so 2
        // shows an orderly refusal.
        EXPECT_EQ(r.status, 2) << line << ": " << r.err;
        EXPECT_NE(r.err.find("line 1: '"), std::string::npos) << line << ": " << r.err;
        // Read line by line, the same check stops the run.
        EXPECT_EQ(RunGame(Base() + " --script -", std::string(line) + "\n").status, 2) << line;
    }
    RunResult dir = RunGame(Base() + " --script '" + dir_.string() + "'");
    EXPECT_EQ(dir.status, 2);
    EXPECT_NE(dir.err.find("is a directory"), std::string::npos) << dir.err;
}

TEST_F(CliTest, HostileOptionsAndScriptsEndWithAStatusAndAShortMessage) {
    const std::string longLine = "click " + std::string(5000, 'n') + "\n";
    const std::string longDir = (dir_ / std::string(5000, 'd')).string();
    const std::string fifo = (dir_ / "script.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        std::string what, args, stdinText;
        int status;
        std::string says;
    };
    const Row rows[] = {
        {"a data directory longer than the system allows", "--headless --frames 1 --data-dir '" + longDir + "'", "", 1,
         "is unusable: its path is"},
        {"a data directory with a name longer than the system allows",
         "--headless --frames 1 --data-dir '" + (dir_ / std::string(300, 'n')).string() + "'", "", 1,
         "is unusable: File name too long; choose another with --data-dir DIR"},
        {"a device as the script", Base() + " --script /dev/zero", "", 2, "is longer than 16 MiB"},
        {"a script line over the limit", Base() + " --script '" + Write("long.txt", longLine) + "'", "", 2,
         "line 1 is longer than 4096 bytes"},
        {"a line over the limit on standard input", Base() + " --script -", "frames 1\n" + longLine, 2,
         "line 2 is longer than 4096 bytes"},
        // Nobody writes to it: an empty script, not a game stuck in open() deaf to its signals.
        {"a FIFO as the script", Base() + " --script '" + fifo + "'", "", 0, ""},
        {"a step of a nanosecond", Base() + " --fixed-dt 1e-9", "", 2, "--fixed-dt wants seconds from 0.001 to 1"},
        {"a step of a minute", Base() + " --fixed-dt 60", "", 2, "--fixed-dt wants seconds from 0.001 to 1"},
        {"a long node name", Base() + " --script -", "click " + std::string(4000, 'n') + "\n", 2,
         "no visible node 'nnnnnnnnnnnnnnnnnnnnnnnn...'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RunResult r = RunGame(row.args, row.stdinText, "timeout -s KILL 60 ");
        EXPECT_EQ(r.status, row.status) << r.err.substr(0, 2000);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err.substr(0, 2000);
        // The refusal quotes a few bytes of what it refuses, never the whole of it.
        EXPECT_LT(r.err.size(), 3000u);
    }
}

TEST_F(CliTest, AClickPressesOnlyTheNodeItNamesAsItStandsOnScreen) {
    fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
    const std::string start = "wait 2\nclick OkButton\n";
    // A row below the visible part of its list is as good as hidden until scrolled to.
    RunResult clipped = RunGame(Base() + " --time-url http://127.0.0.1:9/ --script -", start + "open pedia\nclick PediaCell24\n");
    EXPECT_EQ(clipped.status, 2);
    EXPECT_NE(clipped.err.find("line 4: no visible node 'PediaCell24': it is scrolled out of its list (scroll-to it first)"),
              std::string::npos)
        << clipped.err;
    EXPECT_EQ(RunGame(Base() + " --time-url http://127.0.0.1:9/ --script -",
                      start + "open pedia\nscroll-to PediaCell24\nclick PediaCell24\n")
                  .status,
              0);
    // Whatever covers the node's middle would take the press.
    RunResult covered = RunGame(Base() + " --time-url http://127.0.0.1:9/ --script -", start + "open pedia\nclick CoinLabel\n");
    EXPECT_EQ(covered.status, 2);
    EXPECT_NE(covered.err.find("line 4: click 'CoinLabel': the press would land on '"), std::string::npos) << covered.err;
}

TEST_F(CliTest, GlobalOptionsMayStandBeforeTheSimulator) {
    const std::string assets = std::string(CATORIUM_SOURCE_DIR) + "/assets";
    RunResult before = RunGame("--assets '" + assets + "' simulate --days 0 --no-progress --out '" + (dir_ / "a").string() + "'");
    EXPECT_EQ(before.status, 0) << before.err;
    EXPECT_TRUE(fs::exists(dir_ / "a" / "summary.txt"));
}

TEST_F(CliTest, MissingNodeAndBadOptionsExitTwo) {
    // Whether a node exists is known only once the game runs, so this line passes the check of its
    // form and fails when its turn comes, with the same status as a bad option.
    EXPECT_EQ(RunGame(Base() + " --script -", "click NoSuchNode\n").status, 2);
    EXPECT_EQ(RunGame("--size 12", "").status, 2);
    EXPECT_EQ(RunGame("--definitely-not-an-option", "").status, 2);
    EXPECT_EQ(RunGame("--help").status, 0);
}

TEST_F(CliTest, ScreenshotOfTheFirstScreen) {
    fs::path shot = dir_ / "shot.png";
    RunResult r = RunGame(Base() + " --frames 3 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(fs::exists(shot));
    // The picture itself is not compared; only its size is held above a floor.
    EXPECT_GT(fs::file_size(shot), 2000u);
}

// The tolerance on the half second is one frame of a sixtieth, because a wait can end only on a
// whole frame.
TEST_F(CliTest, StdinDrivesTheGameAndDumpAnswersOneLineEach) {
    RunResult r = RunGame(Base() + " --script -", "frames 2\ndump -\nwait 0.5\ndump -\nquit\n");
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string first, second;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    auto a = nlohmann::json::parse(first);
    auto b = nlohmann::json::parse(second);
    EXPECT_EQ(a["frame"], 2);
    // Headless time is the fixed step times the frames, whatever the wall clock did.
    EXPECT_NEAR(b["time"].get<double>() - a["time"].get<double>(), 0.5, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(a.contains("scene"));
}

TEST_F(CliTest, SpecialAndLeftoverFilesInTheDataDirectoryDoNotStopStartUp) {
    for (const char* name : {"Data.dat", "Preferences.json", "RemoteConfig.json", "analytics.jsonl"})
        ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0600), 0) << name;
    // A child that exits at once and is then reaped supplies the id of a process that is no longer
    // running. The leftover file carries that id in its name, so its writer is plainly gone.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const fs::path leftover = dir_ / (".Data.dat.tmp-" + std::to_string(child) + "-0");
    std::ofstream(leftover) << "half a save";

    // A FIFO opened the ordinary way would hold the game here until killed.
    RunResult r = RunGame(Base() + " --frames 5", "", "timeout -s KILL 60 ");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(leftover));
    // The pipe in place of the save must be found under a new name beginning with Data.dat.damaged
    // and still be a pipe, which shows that it was renamed and not replaced. The test on rfind
    // with position 0 means "starts with".
    bool movedAside = false;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().rfind("Data.dat.damaged", 0) == 0) movedAside = fs::is_fifo(e.path());
    EXPECT_TRUE(movedAside);
}

TEST_F(CliTest, TextFromASaveStaysOnItsOwnLineOfTheErrorLog) {
    std::ifstream demo(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat");
    auto save = nlohmann::json::parse(demo);
    save["missionModels"][0]["beginTime"] = "x\necho INJECTED\n";
    save["missionModels"][0]["inWork"] = true;
    std::ofstream(dir_ / "Data.dat") << save.dump();
    RunResult r = RunGame(Base() + " --frames 10 --time-url http://127.0.0.1:9/");
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream log(dir_ / "Errors.txt");
    bool mentioned = false;
    for (std::string line; std::getline(log, line);) {
        EXPECT_NE(line, "echo INJECTED");
        mentioned = mentioned || line.find("start time 'x\\necho INJECTED\\n' unreadable") != std::string::npos;
    }
    EXPECT_TRUE(mentioned);
    EXPECT_EQ(r.err.find("\necho INJECTED"), std::string::npos) << r.err;
}

TEST_F(CliTest, AFailedLeavingSaveExitsNonZeroAndSaysSo) {
    fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A disk that fills up: no file may grow past a few kilobytes, the save is larger.
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit and the ignored signal both survive the exec. With SIGXFSZ ignored, a write
        // past 20000 bytes returns an error instead of killing the game, which can then report it.
        struct rlimit limit {20000, 20000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string data = dir_.string();
        std::string err = (dir_ / "stderr.txt").string();
        // The game inherits this redirected stream through the exec, and the parent reads the file
        // after the exit.
        std::freopen(err.c_str(), "w", stderr);
        ::execl(CATORIUM_BINARY, CATORIUM_BINARY, "--headless", "--data-dir", data.c_str(), "--frames", "5",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // Distinct from 127, which the child gives when the game could not be started at all.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(dir_ / "stderr.txt");
    std::stringstream err;
    err << in.rdbuf();
    EXPECT_NE(err.str().find("the game was not saved"), std::string::npos) << err.str();
    // What was on disk is still the player's game.
    EXPECT_EQ(fs::file_size(dir_ / "Data.dat"), fs::file_size(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat"));
}

}  // namespace

namespace {

// Unlike a parse with exceptions off, this throws on a missing or broken file, and the test fails
// at that point.
nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// Losing the focus and quitting are both moments at which a game could be written; neither may
// leave a save here.
TEST_F(CliTest, NothingIsSavedBeforeTheTutorialEnds) {
    RunResult r = RunGame(Base() + " --script -", "frames 2\nfocus lost\nfocus gained\nquit\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_FALSE(fs::exists(dir_ / "Data.dat"));
}

TEST_F(CliTest, SigtermSavesAsFocusLossDoes) {
    // A finished tutorial, so that leaving writes the game.
    fs::path dumpFile = dir_ / "dump.json";
    // This run only supplies the model of a new game. The model in a dump has the shape of a save,
    // so with two fields changed it can be written out as Data.dat.
    ASSERT_EQ(RunGame(Base() + " --script -", "dump " + dumpFile.string() + "\nquit\n").status, 0);
    auto model = ReadJson(dumpFile)["model"];
    model["playerModel"]["_tutorialComplete"] = true;
    model["playerModel"]["_coins"] = 12345.0;
    std::ofstream(dir_ / "Data.dat") << model.dump();

    // The first run left its own; the wait below is for this run's, written after the game
    // has taken the signal over.
    fs::remove(dir_ / "analytics.jsonl");
    // The game is started without a shell in between, so that pid is the game's own and the signal
    // reaches it. It gets no frame count and would run on until told to stop. The wait for its
    // first analytics lasts at most 300 times 100 ms, or 30 seconds.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string data = dir_.string();
        ::execl(CATORIUM_BINARY, CATORIUM_BINARY, "--headless", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Give it time to load and run some frames; a slow machine only makes the wait longer.
    for (int i = 0; i < 300 && !fs::exists(dir_ / "analytics.jsonl"); ++i) ::usleep(100 * 1000);
    ::usleep(300 * 1000);
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A game that did not handle the signal would be killed by it and fail here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The save of the run keeps the one it started from as the backup.
    EXPECT_TRUE(fs::exists(dir_ / "Data.dat.bak"));
    auto saved = ReadJson(dir_ / "Data.dat");
    EXPECT_TRUE(saved["playerModel"]["_tutorialComplete"].get<bool>());
    // At least, not exactly: the game may have earned coins while it ran.
    EXPECT_GE(saved["playerModel"]["_coins"].get<double>(), 12345.0);
}

}  // namespace

namespace {

// The fuzz script's plan for a command line: its first line of output and its status.
std::pair<std::string, int> FuzzPlan(const std::string& args) {
    std::string cmd = "'" + std::string(CATORIUM_SOURCE_DIR) + "/scripts/fuzz' --dry-run " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    int raw = p ? ::pclose(p) : -1;
    return {out, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

TEST(FuzzScriptTest, JobsBoundTheProcessesInBothModes) {
    int all = 0;
    for (const auto& e : fs::directory_iterator(fs::path(CATORIUM_SOURCE_DIR) / "fuzz"))
        all += e.path().filename().string().size() > 9 && e.path().string().ends_with("_fuzz.cpp");
    const std::string n = std::to_string(all);
    struct Row {
        std::string args, plan;
    };
    const Row rows[] = {
        {"--jobs 4 300", "fuzzing " + n + " targets for 300 s each, 4 at once\n"},
        {"300 --jobs 2 text date", "fuzzing 2 targets for 300 s each, 2 at once\n"},
        {"--runs 1000 --jobs 4", "fuzzing " + n + " targets to 1000 runs each on 1 process(es), 4 at once\n"},
        {"--runs 1000 --jobs 4 text", "fuzzing 1 targets to 1000 runs each on 4 process(es), 1 at once\n"},
        {"--jobs 6 --runs 10 text date", "fuzzing 2 targets to 10 runs each on 3 process(es), 2 at once\n"},
    };
    for (const Row& row : rows) EXPECT_EQ(FuzzPlan(row.args), std::make_pair(row.plan, 0)) << row.args;
    EXPECT_EQ(FuzzPlan("--jobs 0 10").second, 2);
    EXPECT_EQ(FuzzPlan("--jobs 2 10 no-such-target").first, "fuzz: no target 'no-such-target' (fuzz/no-such-target_fuzz.cpp)\n");
}

}  // namespace

#include "engine/platform/DataDirectoryLock.h"

namespace {

// Every file of a directory with its bytes: what "nothing changed" compares. The lock file
// is the running copy's, not the game's.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename() == "catorium.lock") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        files[e.path().filename().string()] = ss.str();
    }
    return files;
}

class SaveTransferCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        other_ = dir_.string() + "-other";
        fs::remove_all(other_);
        fs::create_directories(other_);
        fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
        std::ofstream(dir_ / "Preferences.json") << R"({"accepted": 1, "window.x": 5, "window.y": 6})";
        std::ofstream(other_ / "Data.dat") << OtherSave();
        std::ofstream(other_ / "Preferences.json") << R"({"LAST_SHOW_DATE_KEY": "old", "window.x": 77})";
        exported_ = (dir_ / "game.catorium").string();
    }
    void TearDown() override {
        fs::remove_all(other_);
        CliTest::TearDown();
    }
    // The demo game with another wallet: a different game to replace.
    static std::string OtherSave() {
        auto save = ReadJson(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat");
        save["playerModel"]["_coins"] = 7.0;
        return save.dump();
    }
    std::string Data(const fs::path& dir) const { return "--data-dir '" + dir.string() + "'"; }
    fs::path other_;
    std::string exported_;
};

TEST_F(CliTest, ASecondCopyOnTheSameDataDirectoryNamesTheFirstAndTouchesNothing) {
    fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
    std::string error;
    auto held = engine::DataDirectoryLock::Acquire(dir_.string(), &error);
    ASSERT_TRUE(held) << error;
    auto before = Snapshot(dir_);
    RunResult r = RunGame(Base() + " --time-url http://127.0.0.1:9/ --frames 5");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("process " + std::to_string(::getpid())), std::string::npos) << r.err;
    EXPECT_TRUE(Snapshot(dir_) == before);

    held.reset();
    EXPECT_EQ(RunGame(Base() + " --time-url http://127.0.0.1:9/ --frames 5").status, 0) << "the lock goes with its holder";
}

TEST_F(SaveTransferCliTest, AGameExportedAndImportedArrivesWholeAndTheReplacedOneIsKept) {
    RunResult out = RunGame(Data(dir_) + " --export-save '" + exported_ + "'");
    ASSERT_EQ(out.status, 0) << out.err;
    auto file = ReadJson(exported_);
    EXPECT_EQ(file["preferences"], nlohmann::json({{"accepted", 1}})) << "the window's place stays with the machine";

    RunResult in = RunGame(Data(other_) + " --import-save '" + exported_ + "'");
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(ReadJson(other_ / "Data.dat"), ReadJson(dir_ / "Data.dat"));
    auto prefs = ReadJson(other_ / "Preferences.json");
    EXPECT_EQ(prefs, nlohmann::json({{"accepted", 1}, {"window.x", 77}}));
    int kept = 0;
    for (const auto& e : fs::directory_iterator(other_))
        if (e.path().filename().string().rfind("Data.dat.before-import-", 0) == 0) {
            ++kept;
            std::ifstream f(e.path());
            std::stringstream ss;
            ss << f.rdbuf();
            EXPECT_EQ(ss.str(), OtherSave());
        }
    EXPECT_EQ(kept, 1);

    // The imported game is the one the next start plays.
    fs::path dump = other_ / "dump.json";
    ASSERT_EQ(RunGame("--headless " + Data(other_) + " --time-url http://127.0.0.1:9/ --script -",
                      "dump " + dump.string() + "\nquit\n")
                  .status,
              0);
    EXPECT_EQ(ReadJson(dump)["model"]["playerModel"]["_coins"], ReadJson(dir_ / "Data.dat")["playerModel"]["_coins"]);
}

TEST_F(SaveTransferCliTest, DamagedOrForeignFilesAreRefusedWithStatusTwoAndChangeNothing) {
    ASSERT_EQ(RunGame(Data(dir_) + " --export-save '" + exported_ + "'").status, 0);
    auto good = ReadJson(exported_);
    auto broken = [&](auto change) {
        auto doc = good;
        change(doc);
        return doc.dump();
    };
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"not JSON", "{\"format\": \"catorium-save-export\", ", "not a game exported"},
        {"another program's file", R"({"hello": 1})", "not a game exported"},
        {"a later format", broken([](auto& d) { d["formatVersion"] = 2; }), "format version"},
        {"no save", broken([](auto& d) { d.erase("save"); }), "no saved game"},
        {"a save that is not a game", broken([](auto& d) { d["save"] = {{"planetModels", 3}}; }), "damaged"},
        {"a save with a part of the wrong shape",
         broken([](auto& d) { d["save"]["planetModels"][0]["roomModels"] = "rooms"; }), "damaged"},
        {"preferences of an odd type", broken([](auto& d) { d["preferences"]["accepted"] = nlohmann::json::array(); }),
         "preferences"},
    };
    auto before = Snapshot(other_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write("bad.catorium", c.text);
        RunResult r = RunGame(Data(other_) + " --import-save '" + path + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(Snapshot(other_) == before);
    }
    RunResult missing = RunGame(Data(other_) + " --import-save '" + (dir_ / "nothing").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(Snapshot(other_) == before);
}

TEST_F(SaveTransferCliTest, BothRefuseWhileTheGameRunsOnTheDataDirectory) {
    std::string error;
    auto held = engine::DataDirectoryLock::Acquire(other_.string(), &error);
    ASSERT_TRUE(held) << error;
    auto before = Snapshot(other_);
    RunResult out = RunGame(Data(other_) + " --export-save '" + exported_ + "'");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.err.find("already running"), std::string::npos) << out.err;
    EXPECT_FALSE(fs::exists(exported_));
    ASSERT_EQ(RunGame(Data(dir_) + " --export-save '" + exported_ + "'").status, 0);
    RunResult in = RunGame(Data(other_) + " --import-save '" + exported_ + "'");
    EXPECT_EQ(in.status, 1);
    EXPECT_TRUE(Snapshot(other_) == before);
}

}  // namespace

namespace {

TEST_F(CliTest, AHiddenGameRunsNoFramesUntilShownAndItsDumpSaysSo) {
    fs::path a = dir_ / "a.json", b = dir_ / "b.json", c = dir_ / "c.json";
    RunResult r = RunGame(Base() + " --time-url http://127.0.0.1:9/ --script -",
                          "frames 5\ndump " + a.string() + "\nhide\nframes 30\nwait 2\ndump " + b.string() +
                              "\nshow\nframes 1\ndump " + c.string() + "\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto shown = ReadJson(a), hidden = ReadJson(b), back = ReadJson(c);
    EXPECT_EQ(hidden["frame"], shown["frame"]);
    EXPECT_TRUE(hidden["window"]["hidden"].get<bool>());
    EXPECT_FALSE(hidden["music"]["playing"].get<bool>());
    EXPECT_TRUE(shown["music"]["playing"].get<bool>());
    EXPECT_GT(back["frame"].get<int>(), shown["frame"].get<int>());
    EXPECT_TRUE(back["music"]["playing"].get<bool>());
}

}  // namespace

namespace {

TEST_F(CliTest, QuittingAnUnfocusedOrHiddenWindowStillSavesWhatChangedSince) {
    for (const char* leave : {"focus lost", "hide\nshow\nfocus lost"}) {
        SCOPED_TRACE(leave);
        fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat",
                      fs::copy_options::overwrite_existing);
        fs::path dump = dir_ / "dump.json";
        RunResult r = RunGame(Base() + " --time-url http://127.0.0.1:9/ --script -",
                              std::string("frames 2\n") + leave + "\nkey back\nframes 1\ntap-cat 0 0\nframes 2\ndump " + dump.string() + "\nquit\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadJson(dir_ / "Data.dat")["playerModel"]["_coins"], ReadJson(dump)["model"]["playerModel"]["_coins"]);
    }
}

}  // namespace
