#include "data/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/fault_plan.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(InputFile& file) {
    std::string text;
    for (int byte = file.get(); byte >= 0; byte = file.get()) {
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

class FileLayerBasics : public test::InTemporaryDirectory {};

TEST_F(FileLayerBasics, NamesResolveIgnoringCaseComponentByComponent) {
    fs::create_directories("Work/Sub");
    test::writeBytes("Work/Sub/demo.dat", "x");
    struct Case {
        const char* typed;
        const char* resolved;
    };
    const Case cases[] = {
        {"demo.dat", "demo.dat"},                    // nothing matches: taken as given
        {"WORK/SUB/DEMO.DAT", "Work/Sub/demo.dat"},  // every component matched inexactly
        {"work/sub/Demo.Dat", "Work/Sub/demo.dat"},
        {"WORK/SUB/NEW.DAT", "Work/Sub/NEW.DAT"},  // a new file keeps the name as typed
        {"WORK/NONE/X.DAT", "Work/NONE/X.DAT"},    // after a missing component, as typed
        {"./WORK/../WORK/SUB/DEMO.DAT", "./Work/../Work/Sub/demo.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveFileName(c.typed), c.resolved) << c.typed;
    }
    std::string absolute = (directory() / "WORK" / "SUB" / "DEMO.DAT").string();
    EXPECT_EQ(resolveFileName(absolute), (directory() / "Work/Sub/demo.dat").string());
}

TEST_F(FileLayerBasics, ExactMatchWinsAndInexactChoiceIsStable) {
    test::writeBytes("Demo.dat", "a");
    test::writeBytes("dEMO.dat", "b");
    test::writeBytes("DEMO.DAT", "c");
    EXPECT_EQ(resolveFileName("DEMO.DAT"), "DEMO.DAT");
    // Without an exact match, the first name in byte order is chosen, every time.
    EXPECT_EQ(resolveFileName("demo.DAT"), "DEMO.DAT");
    fs::remove("DEMO.DAT");
    EXPECT_EQ(resolveFileName("DEMO.DAT"), "Demo.dat");
    EXPECT_EQ(resolveFileName("DEMO.DAT"), "Demo.dat");
}

TEST_F(FileLayerBasics, OpenCreateAndRemoveUseTheResolvedName) {
    test::writeBytes("demo.dat", "KAVREN89.2\r\n");
    InputFile input;
    ASSERT_EQ(input.open("DEMO.DAT"), 0);
    EXPECT_EQ(readAll(input), "KAVREN89.2\r\n");
    EXPECT_EQ(input.get(), InputFile::EndOfFile);
    EXPECT_EQ(input.close(), 0);

    OutputFile output;
    ASSERT_EQ(output.create("DEMO.DAT"), 0);
    EXPECT_EQ(output.path(), "demo.dat");
    EXPECT_EQ(output.write("new"), 0);
    EXPECT_EQ(output.close(), 0);
    EXPECT_FALSE(fs::exists("DEMO.DAT"));  // the existing file was truncated, no second one made
    EXPECT_EQ(test::readBytes("demo.dat"), "new");

    EXPECT_EQ(removeFile("Demo.Dat"), 0);
    EXPECT_FALSE(fs::exists("demo.dat"));
}

TEST_F(FileLayerBasics, FailuresGiveTheSystemsErrorCodes) {
    InputFile input;
    EXPECT_EQ(input.open("MISSING.DAT"), ENOENT);
    EXPECT_FALSE(input.isOpen());
    EXPECT_EQ(input.open("NO/SUCH/DIR.DAT"), ENOENT);
    EXPECT_EQ(removeFile("MISSING.DAT"), ENOENT);

    // A directory cannot be opened for reading, nor created as a file.
    fs::create_directory("folder");
    EXPECT_EQ(input.open("FOLDER"), EISDIR);
    OutputFile output;
    EXPECT_EQ(output.create("FOLDER"), EISDIR);
    EXPECT_EQ(output.create("NO/SUCH/DIR.DAT"), ENOENT);
}

TEST_F(FileLayerBasics, ReadErrorIsReportedWithItsCode) {
    // /proc/self/mem opens, but reading at offset 0 (an unmapped address) fails with EIO.
    InputFile input;
    ASSERT_EQ(input.open("/proc/self/mem"), 0);
    EXPECT_EQ(input.peek(), InputFile::ReadFailed);
    EXPECT_EQ(input.error(), EIO);
    EXPECT_EQ(input.get(), InputFile::ReadFailed);
}

TEST_F(FileLayerBasics, LargeWritesArriveWhole) {
    std::string line(1000, 'x');
    OutputFile output;
    ASSERT_EQ(output.create("BIG.TXT"), 0);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(output.write(line), 0);
    }
    ASSERT_EQ(output.close(), 0);
    EXPECT_EQ(fs::file_size("BIG.TXT"), 200u * 1000u);
    InputFile input;
    ASSERT_EQ(input.open("big.txt"), 0);
    EXPECT_EQ(readAll(input).size(), 200u * 1000u);
}

// Small writes gather in the buffer; a large one goes to the system from the caller's bytes.
// Either way a write the system fails keeps what it did not take, and the next flush writes
// it: nothing is lost or written twice.
TEST_F(FileLayerBasics, AFailedWriteKeepsWhatWasNotWritten) {
    struct Case {
        const char* what;
        std::vector<std::size_t> sizes;  // the writes, in bytes
        int failAt;                      // the write operation that fails, from 1
    };
    const Case cases[] = {
        {"small writes, the flush fails", {10, 20, 30}, 1},
        {"one large write fails", {200000}, 1},
        {"small, then a large one: the flush before it fails", {100, 200000}, 1},
        {"small, then a large one: the large one fails", {100, 200000}, 2},
        {"large, then small ones: the last flush fails", {150000, 10, 70000}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected;
        char letter = 'a';
        OutputFile output;
        ASSERT_EQ(output.create("OUT.TXT"), 0);
        int failures = 0;
        {
            FaultPlan plan(c.failAt, true);
            for (const std::size_t size : c.sizes) {
                const std::string bytes(size, letter++);
                expected += bytes;
                const int code = output.write(bytes);
                EXPECT_TRUE(code == 0 || code == ENOSPC) << code;
                failures += code != 0;
            }
            const int code = output.flush();
            EXPECT_TRUE(code == 0 || code == ENOSPC) << code;
            failures += code != 0;
        }
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(output.close(), 0);
        EXPECT_EQ(test::readBytes("OUT.TXT"), expected);
    }
}

}  // namespace
}  // namespace kavren::test
