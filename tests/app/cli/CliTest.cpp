// Runs the game binary the way a person or another program would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs catorium with arguments (shell-quoted by the caller), capturing both output streams.
RunResult RunGame(const std::string& args, const std::string& stdinText = {}) {
    fs::path dir = fs::temp_directory_path() / ("catorium-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path input = dir / "stdin.txt";
    fs::path errFile = dir / "stderr.txt";
    std::ofstream(input) << stdinText;
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + CATORIUM_BINARY + "' " + args +
                      " < '" + input.string() + "' 2>'" + errFile.string() + "'";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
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

TEST_F(CliTest, MissingNodeAndBadOptionsExitTwo) {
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
    EXPECT_GT(fs::file_size(shot), 2000u);
}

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

}  // namespace
