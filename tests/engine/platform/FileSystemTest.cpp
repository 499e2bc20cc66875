/*
 * Exercises FileSystem against real files in a temporary directory, with most weight on what
 * remains on disk after a failure. The tests compare whole directory listings, hidden names
 * included, so a leftover temporary file shows up as a failure. Two of them fork: one to put a
 * file size limit on a child alone, the other to obtain the process id of a writer that has ended.
 */
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <regex>

#include "TempDir.h"

using engine::FileSystem;

TEST(FileSystemTest, WriteAtomicReplacesContentKeepsModeAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir / "Data.dat";
    std::string error;
    // The explicit length, 5 + 1 + 5 = 11, carries the zero byte along; a plain literal would stop
    // at it.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, std::string("first\0bytes", 11), &error)) << error;
    // An unusual mode, so the check below can tell a kept mode from a default one.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, "second", &error)) << error;

    EXPECT_EQ(*FileSystem::ReadFile(path), "second");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"Data.dat"});
}

TEST(FileSystemTest, WriteAtomicFailsCleanlyWhereItCannotWrite) {
    TempDir dir;
    TempDir::Write(dir / "plain", "a file, not a directory");
    std::filesystem::create_directory(dir / "folder");
    // Four ways to fail: a parent that is a file, a target that is a directory, a missing parent
    // and an empty path.
    for (const std::string& path : {dir / "plain/Data.dat", dir / "folder", dir / "missing/dir/Data.dat",
                                    std::string()}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(FileSystem::WriteFileAtomic(path, "bytes", &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(TempDir::Read(dir / "plain"), "a file, not a directory");
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"folder", "plain"}));
}

// A write that fails half-way (here: the file size limit) must leave the old file whole.
TEST(FileSystemTest, WriteAtomicKeepsOldFileWhenWriteFailsMidway) {
    TempDir dir;
    const std::string path = dir / "Data.dat";
    TempDir::Write(path, "old save");

    // The limit set below would otherwise stay in force for the test process and every later test.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process; ignored, it lets the write fail with an error
        // that the code under test must handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // One mebibyte against a limit of 4096 bytes, so the write starts well and then fails.
        bool ok = FileSystem::WriteFileAtomic(path, std::string(1 << 20, 'x'), &error);
        // _exit skips destructors and exit handlers, which belong to the parent; the exit code is
        // the child's only way to report.
        _exit(ok ? 1 : (error.find(path) != std::string::npos ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: write reported success, 2: error did not name the file";
    EXPECT_EQ(TempDir::Read(path), "old save");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"Data.dat"});
}

TEST(FileSystemTest, MoveAsideNeverOverwritesAndStaysInTheDirectory) {
    TempDir dir;
    const std::string path = dir / "Data.dat";
    std::vector<std::string> aside;
    for (int i = 0; i < 3; ++i) {
        TempDir::Write(path, "copy " + std::to_string(i));
        // Characters that could lead out of the directory become underscores: "../da/maged" turns
        // into "___da_maged".
        auto moved = FileSystem::MoveAside(path, i == 2 ? "../da/maged" : "damaged");
        ASSERT_TRUE(moved);
        aside.push_back(*moved);
    }
    EXPECT_FALSE(FileSystem::Exists(path));
    // The optional last number tells apart moves made within the same second, which this quick
    // loop makes likely.
    const std::regex name(R"(Data\.dat\.(damaged|___da_maged)-\d{8}-\d{6}(-\d+)?)");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::filesystem::path(aside[i]).parent_path(), dir.path());
        EXPECT_TRUE(std::regex_match(std::filesystem::path(aside[i]).filename().string(), name)) << aside[i];
        EXPECT_EQ(TempDir::Read(aside[i]), "copy " + std::to_string(i));
    }

    std::string error;
    EXPECT_FALSE(FileSystem::MoveAside(dir / "absent", "damaged", &error));
    EXPECT_NE(error.find("absent"), std::string::npos);
}

TEST(FileSystemTest, ReadCopyAndDirectories) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(FileSystem::ReadFile(dir / "absent", &error));
    EXPECT_NE(error.find("absent"), std::string::npos);
    EXPECT_FALSE(FileSystem::ReadFile(dir.path()));

    ASSERT_TRUE(FileSystem::EnsureDirectory(dir / "a/b/c", &error)) << error;
    EXPECT_TRUE(FileSystem::IsDirectory(dir / "a/b/c"));
    TempDir::Write(dir / "a/file", "x");
    EXPECT_FALSE(FileSystem::EnsureDirectory(dir / "a/file", &error));
    // A directory can't be made below a plain file, nor can an existing file stand in for one.
    EXPECT_FALSE(FileSystem::EnsureDirectory(dir / "a/file/sub", &error));

    ASSERT_TRUE(FileSystem::Copy(dir / "a/file", dir / "a/b/copy", &error)) << error;
    EXPECT_EQ(TempDir::Read(dir / "a/b/copy"), "x");
    EXPECT_FALSE(FileSystem::Copy(dir / "absent", dir / "a/b/copy2", &error));
    EXPECT_FALSE(FileSystem::Exists(dir / "a/b/copy2"));

    EXPECT_TRUE(FileSystem::Remove(dir / "a/b/copy"));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(FileSystem::Remove(dir / "a/b/copy"));
    EXPECT_FALSE(FileSystem::Exists(dir / "a/b/copy"));
}

TEST(FileSystemTest, SpecialFilesAreRefusedWithoutWaiting) {
    TempDir dir;
    const std::string fifo = dir / "Data.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    // Would wait for a writer forever if opened the ordinary way.
    EXPECT_FALSE(FileSystem::ReadFile(fifo, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(FileSystem::Copy(fifo, dir / "copy", &error));
    EXPECT_FALSE(FileSystem::ReadFile("/dev/null", &error));
}

TEST(FileSystemTest, StaleTemporariesOfDeadWritersAreRemoved) {
    TempDir dir;
    pid_t child = ::fork();
    // The child ends at once and is waited for, so its id belongs to no running process.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    // Just the first two match: a name, the temporary mark and the id of a dead process. The
    // others belong to a living process, have no numeric id, are ordinary data or lack a file name
    // before the mark, and must stay.
    for (const std::string& name : std::vector<std::string>{".Data.dat.tmp-" + dead + "-0", ".Preferences.json.tmp-" + dead + "-12",
                                    ".Data.dat.tmp-" + alive + "-1", ".Data.dat.tmp-x-1", "Data.dat", ".tmp-" + dead + "-0"})
        TempDir::Write(dir / name, "x");
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(dir.path()), 2);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{".Data.dat.tmp-" + alive + "-1", ".Data.dat.tmp-x-1",
                                                     ".tmp-" + dead + "-0", "Data.dat"}));
}
