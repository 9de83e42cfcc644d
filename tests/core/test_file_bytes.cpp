#include "core/file_bytes.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace sondrix {
namespace {

using testing::MakeTempDir;
using testing::WriteFileBytes;

// Small files and files of megabytes (which are read another way) give their
// bytes exactly; a file whose size says 0 but which holds bytes (as the
// system's own status files do) is read to its end.
TEST(FileBytes, GivesEveryByteOfTheFile)
{
    const std::string dir = MakeTempDir();
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{3} << 20}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + (i * 7919) % 26);
        WriteFileBytes(dir + "/f.bin", bytes);
        FileBytes read;
        ASSERT_TRUE(read.Read(dir + "/f.bin"));
        EXPECT_EQ(read.View(), bytes);

        FileBytes moved = std::move(read);
        EXPECT_EQ(moved.View(), bytes);
        EXPECT_TRUE(read.View().empty());
    }
    FileBytes status;
    ASSERT_TRUE(status.Read("/proc/self/status"));
    EXPECT_EQ(status.View().substr(0, 5), "Name:");
}

TEST(FileBytes, WhatCannotBeReadGivesNoBytes)
{
    const std::string dir = MakeTempDir();
    FileBytes read;
    read.Assign("left over");
    EXPECT_FALSE(read.Read(dir + "/missing.bin"));
    EXPECT_TRUE(read.View().empty());
    EXPECT_FALSE(read.Read(dir)); // a folder
    EXPECT_TRUE(read.View().empty());
}

} // namespace
} // namespace sondrix
