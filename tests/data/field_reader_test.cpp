/*
 * Checks how fields are read from the lines of a file: the value returned and, just as important,
 * the position left behind. Most tests write bytes to a temporary file, read one field or skip one
 * line, and then drain the file to see what remains. One table of cases serves both ways of
 * reading a field, first from the start of a file and then laid across a block boundary at each
 * possible point. Code 26 counts as the end of the file and is never consumed. The last tests
 * cover interruption and read errors.
 */
#include "data/field_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/program_end.h"
#include "data/files.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

using test::TempDir;
using namespace std::string_literals;

// Everything the file still holds, taken to its end.
std::string rest(InputFile& file) {
    std::string bytes;
    // A negative value is the end; bytes come as 0 and up, so NUL and high bytes do not stop the
    // loop.
    for (int byte = file.get(); byte >= 0; byte = file.get()) {
        bytes.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(file.error(), 0);
    return bytes;
}

// A field read from the start of some bytes: what it gives, and what the file holds after it.
struct FieldCase {
    const char* what;
    std::string bytes;
    std::size_t maxLength;
    std::string field;
    std::string after;
};

// Code 26 is a literal of its own where "cd" follows, since the hex escape would otherwise swallow
// those letters as digits. The case with a NUL needs the s suffix, without which the string would
// end at the NUL.
std::vector<FieldCase> fieldCases() {
    return {
        {"CR LF line", "abc\r\nxyz", 10, "abc", "xyz"},
        {"exactly the maximum", "abc\r\nxyz", 3, "abc", "xyz"},
        {"long line cut", "abcdef\r\nxyz", 3, "abc", "xyz"},
        {"CR alone ends the line", "abc\rxyz", 10, "abc", "xyz"},
        {"LF alone ends the line", "ab\ncd\r\nxyz", 10, "ab", "cd\r\nxyz"},
        {"long LF line cut", "abcdef\nxyz", 3, "abc", "xyz"},
        {"LF CR is two line ends", "abc\n\rxyz", 10, "abc", "\rxyz"},
        {"only one LF after the CR", "abc\r\n\nxyz", 10, "abc", "\nxyz"},
        {"CR CR LF: second CR starts a line", "abc\r\r\nxyz", 10, "abc", "\r\nxyz"},
        {"empty line", "\r\nxyz", 10, "", "xyz"},
        {"code 26 stops and stays",
         "ab\x1a"
         "cd\r\nxyz",
         10, "ab",
         "\x1a"
         "cd\r\nxyz"},
        {"code 26 in the skipped rest stays", "abcdef\x1agh\r\nx", 3, "abc", "\x1agh\r\nx"},
        {"code 26 first", "\x1a\r\nxyz", 10, "", "\x1a\r\nxyz"},
        {"end of file inside the field", "abc", 10, "abc", ""},
        {"end of file in the skipped rest", "abcdef", 3, "abc", ""},
        {"end of file right after CR", "abc\r", 10, "abc", ""},
        {"empty file", "", 10, "", ""},
        {"NUL and high bytes", "a\0b\x80\xff\r\nz"s, 10, "a\0b\x80\xff"s, "z"},
        {"maximum zero", "abc\r\nz", 0, "", "z"},
    };
}

// The two ways to read a field: as a string, and into room the reader holds (which must not
// be written beyond the field's maximum).
using FieldRead = std::string (*)(InputFile& file, std::size_t maxLength);
const std::pair<const char*, FieldRead> FieldReads[] = {
    {"readField",
     [](InputFile& file, std::size_t maxLength) { return readField(file, maxLength, "test"); }},
    {"readFieldInto",
     [](InputFile& file, std::size_t maxLength) {
         // The guard lies behind the allowed room but inside the same string, so a write of up to
         // eight bytes too many changes it and shows up as a failed comparison.
         const std::string guard(8, '#');
         std::string room = std::string(maxLength, '?') + guard;
         const std::size_t length = readFieldInto(file, room.data(), maxLength, "test");
         EXPECT_LE(length, maxLength);
         EXPECT_EQ(room.substr(maxLength), guard);
         return room.substr(0, length);
     }},
};

class FieldReader : public ::testing::Test {
  protected:
    // Each call rewrites the same fixture and reuses the same InputFile, so a test that loops
    // closes the file before opening the next case.
    InputFile& open(const std::string& bytes) {
        dir_.write("fixture", bytes);
        EXPECT_EQ(file_.open(dir_.file("fixture")), 0);
        return file_;
    }

  private:
    // Declared before the file, so the directory is destroyed after it.
    TempDir dir_;
    InputFile file_;
};

TEST_F(FieldReader, ReadsOneFieldAndSkipsTheRestOfItsLine) {
    for (const auto& [way, read] : FieldReads) {
        for (const FieldCase& c : fieldCases()) {
            SCOPED_TRACE(std::string(way) + ": " + c.what);
            InputFile& file = open(c.bytes);
            EXPECT_EQ(read(file, c.maxLength), c.field);
            // Draining the file shows that a cut field took its whole line: with a maximum of 3,
            // "abcdef" gives "abc" and the next read starts at "xyz".
            EXPECT_EQ(rest(file), c.after);
            file.close();
        }
    }
}

// CR LF counts as one line end but LF LF as two, so a second LF must still be there afterwards.
// Code 26 stops the skip even in the middle of a line.
TEST_F(FieldReader, SkipLineStopsAfterOneLineEnd) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string after;
    };
    const Case cases[] = {
        {"CR LF", "tag\r\nnext", "next"},
        {"CR alone", "tag\rnext", "next"},
        {"LF alone", "tag\nnext\r\nthird", "next\r\nthird"},
        {"LF LF: the second starts a line", "tag\n\nnext", "\nnext"},
        {"second LF stays", "\r\n\n", "\n"},
        {"stops before code 26", "ta\x1ag\r\nnext", "\x1ag\r\nnext"},
        {"no line end at all", "tag", ""},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputFile& file = open(c.bytes);
        skipLine(file, "test");
        EXPECT_EQ(rest(file), c.after);
        file.close();
    }
}

TEST_F(FieldReader, EndOfFileIsNoByteLeftOrCode26) {
    struct Case {
        std::string bytes;
        bool atEnd;
    };
    // Code 26 means the end even with more bytes after it. The NUL case needs the s suffix: as a
    // plain literal it would be an empty string and rightly report the end.
    const Case cases[] = {
        {"", true},
        {"\x1a", true},
        {"\x1a"
         "abc\r\n",
         true},
        {"\r\n", false},
        {"a", false},
        {"\0"s, false},
        {"\n", false},
        {"\x1b", false},
    };
    for (const Case& c : cases) {
        InputFile& file = open(c.bytes);
        EXPECT_EQ(atEndOfFile(file, "test"), c.atEnd) << "bytes: " << c.bytes.size();
        // Looking does not take anything.
        EXPECT_EQ(rest(file), c.bytes);
        file.close();
    }
}

TEST_F(FieldReader, AFieldStartLeavesTheRestOfItsLineUnread) {
    InputFile& file = open("KAVREN89.2ABCDEFGHIJ\r\nnext\r\n");
    // Unlike readField, this takes its 15 characters and goes no further, so the same line can be
    // read on from "FGHIJ".
    EXPECT_EQ(readFieldStart(file, 15, "test"), "KAVREN89.2ABCDE");
    EXPECT_EQ(rest(file), "FGHIJ\r\nnext\r\n");
}

TEST_F(FieldReader, MegabyteLineIsCutAndPassedOver) {
    const std::string line(1 << 20, 'q');
    for (const auto& [way, read] : FieldReads) {
        SCOPED_TRACE(way);
        InputFile& file = open(line + "\r\nnext\r\n");
        EXPECT_EQ(read(file, 35), std::string(35, 'q'));
        // Getting "next" here proves that the first read passed over the remaining million or so
        // characters along with the line end.
        EXPECT_EQ(read(file, 35), "next");
        EXPECT_TRUE(atEndOfFile(file, "test"));
        file.close();
    }
}

// The file is read a block at a time: a field, a line end (CR LF split between two blocks)
// or code 26 read the same wherever a block ends.
TEST(FieldReaderBlocks, FieldsAndLineEndsReadAlikeAcrossEveryBlockBoundary) {
    TempDir dir;
    for (const auto& [way, read] : FieldReads) {
        for (const FieldCase& c : fieldCases()) {
            // A first line so long that the block ends `split` bytes into the case.
            for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
                SCOPED_TRACE(std::string(way) + ": " + c.what + ", block ends after " +
                             std::to_string(split));
                // The filler and its CR LF take up BlockSize - split bytes, leaving exactly
                // `split` bytes of the first block for the case. With "abc\r\nxyz" and a split of
                // 4, the block ends after the CR and the LF opens the next one.
                const std::string first(InputFile::BlockSize - split - 2, 'p');
                dir.write("fixture", first + "\r\n" + c.bytes);
                // A new file object for each split starts at the beginning of the file, which the
                // filler's length relies on.
                InputFile file;
                ASSERT_EQ(file.open(dir.file("fixture")), 0);
                skipLine(file, "test");
                EXPECT_EQ(read(file, c.maxLength), c.field);
                EXPECT_EQ(rest(file), c.after);
            }
        }
    }
}

// A line of 4 GB without a line end: every loop over it gives way to the check between
// two blocks (a break or a signal throws there), instead of reading on to its end.
TEST(FieldReaderChecks, AWatchedFileGivesWayInTheMiddleOfALongLine) {
    // A type of its own, so that no other error can pass for the expected stop.
    struct Stopped {};
    using Step = void (*)(InputFile&);
    const std::pair<const char*, Step> steps[] = {
        {"readField", [](InputFile& file) { readField(file, 80, "here"); }},
        {"readFieldInto",
         [](InputFile& file) {
             char room[80];
             readFieldInto(file, room, sizeof room, "here");
         }},
        {"skipLine", [](InputFile& file) { skipLine(file, "here"); }},
        {"a field after a short one",
         [](InputFile& file) {
             readFieldStart(file, 4, "here");
             readField(file, 80, "here");
         }},
    };
    TempDir dir;
    test::writeSparseFile(dir.file("LONG.DAT"), "Long", test::FourGigabytes, "\r\nEnd\r\n");
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        InputFile file;
        ASSERT_EQ(file.open(dir.file("LONG.DAT")), 0);
        int checks = 0;
        file.watch([&checks] {
            // Throwing at the third check rather than the first shows that the checks go on coming
            // during the line, not just at its start.
            if (++checks == 3) {
                throw Stopped{};
            }
        });
        EXPECT_THROW(step(file), Stopped);
        // Exactly 3 means that the exception left the loop at once, with no further block begun.
        EXPECT_EQ(checks, 3);
    }
}

TEST(FieldReaderErrors, ReadErrorThrowsWithTheSystemCodeAndLocation) {
    // Reading the start of the process's own memory file fails with an I/O error.
    using Step = void (*)(InputFile&);
    const Step steps[] = {
        [](InputFile& file) { readField(file, 10, "here"); },
        [](InputFile& file) {
            char room[10];
            readFieldInto(file, room, sizeof room, "here");
        },
        [](InputFile& file) { skipLine(file, "here"); },
        [](InputFile& file) { atEndOfFile(file, "here"); },
    };
    for (Step step : steps) {
        InputFile file;
        // Opening succeeds; it is the first read that fails, since nothing is mapped at address 0.
        // The error therefore arises inside the reading function under test.
        ASSERT_EQ(file.open("/proc/self/mem"), 0);
        try {
            step(file);
            // Reached when the step returns normally. The exception is caught by hand, as its
            // number, location and detail are all checked below.
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, EIO);
            EXPECT_EQ(error.location, "here");
            // The detail must name the file that failed, while the location is the text the caller
            // passed in.
            EXPECT_NE(error.detail.find("/proc/self/mem"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace kavren::test
