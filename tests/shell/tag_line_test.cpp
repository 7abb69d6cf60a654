/*
 * Checks how the tag is read from the start of a data file. Each case is run twice over a freshly
 * written file: once for the tag returned, once for the bytes still unread after it. A last test
 * makes the read itself fail and looks at the error thrown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "base/program_end.h"
#include "shell/data_file_choice.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

struct TagCase {
    std::string content;
    std::string expected;
    // Failure messages show the content through PrintToString, which escapes the control
    // characters.
    friend std::ostream& operator<<(std::ostream& out, const TagCase& c) {
        return out << ::testing::PrintToString(c.content);
    }
};

class TagLineTest : public InTemporaryDirectory, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagLineTest, ReadsTheFirstLineUpTo15Characters) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the open; binary mode keeps the line ends as given.
    std::ofstream("file.dat", std::ios::binary) << GetParam().content;
    InputFile file;
    ASSERT_EQ(file.open("file.dat"), 0);
    EXPECT_EQ(readTagLine(file), GetParam().expected);
}

// The tag check reads no further than a tag can reach, so that a file of one endless line
// is refused at once.
TEST_P(TagLineTest, LeavesTheRestOfTheFileUnread) {
    std::ofstream("file.dat", std::ios::binary) << GetParam().content;
    InputFile file;
    ASSERT_EQ(file.open("file.dat"), 0);
    readTagLine(file);
    std::string rest;
    // A zero byte is data; a negative value ends the loop.
    for (int byte = file.get(); byte >= 0; byte = file.get()) {
        rest.push_back(static_cast<char>(byte));
    }
    // The character that ends a tag must stay unread too: after KAVREN89.2 the rest starts with
    // its line end, and after a tag cut at 15 characters with FGHIJ.
    EXPECT_EQ(GetParam().expected + rest, GetParam().content);
}

// CR, LF, 0x1A or the end of the file ends a tag, but a zero byte does not; its case needs
// explicit lengths, since a plain literal would stop there.
INSTANTIATE_TEST_SUITE_P(Lines, TagLineTest,
                         ::testing::Values(TagCase{"KAVREN89.2\r\nrest\r\n", "KAVREN89.2"},
                                           TagCase{"KAVREN89.2\rrest", "KAVREN89.2"},
                                           TagCase{"KAVREN89.2", "KAVREN89.2"}, TagCase{"", ""},
                                           TagCase{"\r\nKAVREN89.2\r\n", ""},
                                           TagCase{"KAVREN89.2ABCDEFGHIJ\r\n", "KAVREN89.2ABCDE"},
                                           TagCase{"KAVREN89.2\nrest\n", "KAVREN89.2"},
                                           TagCase{"KAVREN89.2\x1a\r\n", "KAVREN89.2"},
                                           TagCase{std::string("AB\0CD\r\n", 7),
                                                   std::string("AB\0CD", 5)}));

TEST(TagLine, ReadErrorIsARuntimeError) {
    InputFile file;
    // Reading a process's memory from address 0 fails with an I/O error.
    if (file.open("/proc/self/mem") != 0) {
        GTEST_SKIP() << "/proc/self/mem cannot be opened here";
    }
    try {
        readTagLine(file);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        // The error carries the system's own error number.
        EXPECT_EQ(error.number, EIO);
        EXPECT_EQ(error.location, "readDataFileTag");
    }
}

}  // namespace
}  // namespace kavren::test
