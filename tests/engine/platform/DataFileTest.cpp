#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TempDir.h"
#include "engine/platform/DataFile.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFile;

// What may stand under a file's name in the data directory instead of a regular file, and
// where a write through it would end up.
struct Planted {
    const char* what;
    std::function<void(const std::string& path, const std::string& outside)> plant;
};

const Planted kPlanted[] = {
    {"a FIFO", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"a dangling link", [](const std::string& p, const std::string& out) { fs::create_symlink(out, p); }},
    {"a link to a file outside",
     [](const std::string& p, const std::string& out) {
         TempDir::Write(out, "keep me\n");
         fs::create_symlink(out, p);
     }},
    {"a directory", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
    {"a socket",
     [](const std::string& p, const std::string&) {
         int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         p.copy(addr.sun_path, sizeof addr.sun_path - 1);
         ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << p;
         ::close(s);
     }},
};

std::vector<std::string> MovedAside(const TempDir& dir, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& n : dir.List())
        if (n.rfind(name + ".damaged-", 0) == 0) out.push_back(n);
    return out;
}

}  // namespace

TEST(DataFileTest, AWriterMovesWhatIsNotARegularFileAsideAndBeginsANewOne) {
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.what);
        TempDir dir, away;
        const std::string path = dir / "Errors.txt", outside = away / "target.txt";
        planted.plant(path, outside);
        const bool outsideExisted = fs::exists(outside);

        std::string error;
        int fd = DataFile::Open(path, O_WRONLY | O_APPEND | O_CREAT, DataFile::Refused::MoveAside, &error);
        ASSERT_GE(fd, 0) << error;
        EXPECT_TRUE(DataFile::WriteAll(fd, "record\n"));
        // The descriptor blocks again, as callers expect of a plain file.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        ::close(fd);

        EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
        EXPECT_EQ(TempDir::Read(path), "record\n");
        EXPECT_EQ(MovedAside(dir, "Errors.txt").size(), 1u);
        // Nothing was written or created outside the directory.
        EXPECT_EQ(fs::exists(outside), outsideExisted);
        if (outsideExisted) {
            EXPECT_EQ(TempDir::Read(outside), "keep me\n");
        }
    }
}

TEST(DataFileTest, AReaderIsRefusedWithTheFileNamedAndNothingMoved) {
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.what);
        TempDir dir, away;
        const std::string path = dir / "Preferences.json";
        planted.plant(path, away / "target.txt");
        std::string error;
        EXPECT_EQ(DataFile::Open(path, O_RDONLY, DataFile::Refused::Keep, &error), -1);
        EXPECT_NE(error.find("'Preferences.json' in the data directory is a"), std::string::npos) << error;
        EXPECT_TRUE(MovedAside(dir, "Preferences.json").empty());
    }
}

TEST(DataFileTest, PlainFilesOpenAsAskedAndAMissingOneIsAnError) {
    TempDir dir;
    TempDir::Write(dir / "analytics.jsonl", "old\n");
    int fd = DataFile::Open(dir / "analytics.jsonl", O_WRONLY | O_APPEND, DataFile::Refused::MoveAside);
    ASSERT_GE(fd, 0);
    DataFile::WriteAll(fd, "new\n");
    ::close(fd);
    EXPECT_EQ(TempDir::Read(dir / "analytics.jsonl"), "old\nnew\n");

    std::string error;
    EXPECT_EQ(DataFile::Open(dir / "missing", O_RDONLY, DataFile::Refused::MoveAside, &error), -1);
    EXPECT_NE(error.find("'missing'"), std::string::npos) << error;
    EXPECT_EQ(dir.List(), std::vector<std::string>{"analytics.jsonl"});
}
