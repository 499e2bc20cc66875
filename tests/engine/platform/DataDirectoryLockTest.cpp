#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/DataDirectoryLock.h"
#include "TempDir.h"

using engine::DataDirectoryLock;

TEST(DataDirectoryLockTest, OneHolderAtATimeAndTheRefusalNamesIt) {
    TempDir dir;
    std::string error;
    auto first = DataDirectoryLock::Acquire(dir.path(), &error);
    ASSERT_TRUE(first) << error;
    long holder = 0;
    // A second open of the file is refused as another process would be.
    EXPECT_FALSE(DataDirectoryLock::Acquire(dir.path(), &error, &holder));
    EXPECT_EQ(holder, static_cast<long>(::getpid()));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(DataDirectoryLock::Acquire(dir.path(), &error)) << error;
}

TEST(DataDirectoryLockTest, ALinkOrAFifoInTheLockFilesPlaceIsRefusedWithoutWaiting) {
    TempDir dir;
    TempDir::Write(dir / "target", "keep");
    const std::string lock = dir / std::string(DataDirectoryLock::kFileName);
    std::filesystem::create_symlink(dir / "target", lock);
    std::string error;
    EXPECT_FALSE(DataDirectoryLock::Acquire(dir.path(), &error));
    EXPECT_EQ(TempDir::Read(dir / "target"), "keep") << "nothing is written through the link";

    std::filesystem::remove(lock);
    ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
    EXPECT_FALSE(DataDirectoryLock::Acquire(dir.path(), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}
