/*
 * Runs the file functions against real files in a temporary directory: exclusive creation,
 * permission bits, the check for writing, the resolving of names and links, and the syncing of a
 * directory. Results are errno values with 0 for success, so expected failures are compared
 * directly. Several names are given in another letter case than on disk, to show that the lookup
 * ignores it.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/files.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

using test::TempDir;

TEST(FileLayer, CreateExclusiveRefusesATakenName) {
    TempDir dir;
    dir.write("taken", "keep");
    dir.write("MIXED.tmp", "keep");
    struct Case {
        const char* name;
        int result;
    };
    // "mixed.TMP" is taken because MIXED.tmp matches it ignoring case; the system's own exclusive
    // open would see two different names on a case-sensitive file system.
    const Case cases[] = {{"taken", EEXIST}, {"mixed.TMP", EEXIST}, {"free", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFile file;
        EXPECT_EQ(file.create(dir.file(c.name), Creation::Exclusive), c.result);
        if (c.result == 0) {
            EXPECT_EQ(file.write("new"), 0);
            EXPECT_EQ(file.close(), 0);
        }
    }
    EXPECT_EQ(dir.read("taken"), "keep");
    EXPECT_EQ(dir.read("MIXED.tmp"), "keep");
    EXPECT_EQ(dir.read("free"), "new");
}

TEST(FileLayer, PermissionsAreReadAndSetExactly) {
    TempDir dir;
    // The umask belongs to the whole process, so it is put back right after the creation. Under
    // 077 no group or other bits survive, which gives 0600 below. The later 0664 must arrive
    // unmasked; a mask of 022 would make it 0644.
    const mode_t old = ::umask(077);
    OutputFile file;
    ASSERT_EQ(file.create(dir.file("f"), Creation::Exclusive), 0);
    ::umask(old);
    unsigned mode = 0;
    ASSERT_EQ(filePermissions(dir.file("F"), mode), 0);
    EXPECT_EQ(mode, 0600u);
    ASSERT_EQ(file.setPermissions(0664), 0);
    ASSERT_EQ(filePermissions(dir.file("f"), mode), 0);
    EXPECT_EQ(mode, 0664u);
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(filePermissions(dir.file("missing"), mode), ENOENT);
    OutputFile closed;
    EXPECT_EQ(closed.setPermissions(0600), EBADF);
}

TEST(FileLayer, CheckWritable) {
    TempDir dir;
    dir.write("w", "");
    EXPECT_EQ(checkWritable(dir.file("W")), 0);
    EXPECT_EQ(checkWritable(dir.file("missing")), ENOENT);
    dir.write("r", "");
    ASSERT_EQ(::chmod(dir.file("r").c_str(), 0444), 0);
    // Root may write whatever the bits say.
    EXPECT_EQ(checkWritable(dir.file("r")), ::geteuid() == 0 ? 0 : EACCES);
}

TEST(FileLayer, ResolveFileTargetFollowsLinksOfExistingFiles) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
    dir.write("sub/real.dat", "x");
    ASSERT_EQ(::symlink("sub/real.dat", dir.file("link.dat").c_str()), 0);
    // The expected paths start from the canonical directory, since the temporary directory may
    // itself lie behind a link. Given a null buffer, realpath allocates the result, which the
    // caller must free.
    char* real = ::realpath(dir.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string base = real;
    std::free(real);
    EXPECT_EQ(resolveFileTarget(dir.file("LINK.DAT")), base + "/sub/real.dat");
    EXPECT_EQ(resolveFileTarget(dir.file("SUB/REAL.DAT")), base + "/sub/real.dat");
    // A name that does not exist is resolved as far as it goes.
    EXPECT_EQ(resolveFileTarget(dir.file("SUB/NEW.DAT")), dir.file("sub/NEW.DAT"));
}

TEST(FileLayer, InputFileKnowsItsResolvedName) {
    TempDir dir;
    dir.write("data.dat", "x");
    InputFile file;
    ASSERT_EQ(file.open(dir.file("DATA.DAT")), 0);
    // The path has the spelling found on disk, not the one passed to open.
    EXPECT_EQ(file.path(), dir.file("data.dat"));
}

TEST(FileLayer, SyncDirectory) {
    TempDir dir;
    EXPECT_EQ(syncDirectory(dir.path()), 0);
    EXPECT_EQ(syncDirectory(dir.file("missing")), ENOENT);
}

}  // namespace
}  // namespace kavren::test
