/*
 * Checks that claiming a name either finds the file there or creates it, and that the end of the
 * claim's life undoes a creation unless it was kept. Inner blocks end that life, so the lines
 * after them see what the destructor left on disk. The last test follows a replacement through
 * create, write, close and replaceTarget, in that order; one dropped before the last step leaves
 * the target as it was.
 */
#include "data/file_claim.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/replacement_file.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

class FileClaims : public test::InTemporaryDirectory {};

TEST_F(FileClaims, AMissingFileIsCreatedAndRemovedAgainUnlessKept) {
    {
        FileClaim claim;
        ASSERT_EQ(claim.claim("NEW.KVL"), 0);
        EXPECT_TRUE(claim.created());
        EXPECT_TRUE(claim.identity().exists);
        EXPECT_TRUE(fs::exists("NEW.KVL"));
    }
    EXPECT_FALSE(fs::exists("NEW.KVL"));
    {
        FileClaim claim;
        ASSERT_EQ(claim.claim("NEW.KVL"), 0);
        // This has to come before the block ends, because the removal is done on destruction.
        claim.keep();
    }
    EXPECT_TRUE(fs::exists("NEW.KVL"));
}

TEST_F(FileClaims, AnExistingFileIsNeitherChangedNorRemoved) {
    test::writeBytes("old.kvl", "earlier");
    {
        FileClaim claim;
        ASSERT_EQ(claim.claim("OLD.KVL"), 0);  // found ignoring case
        EXPECT_FALSE(claim.created());
        EXPECT_EQ(claim.target(), fs::canonical("old.kvl").string());
        EXPECT_TRUE(claim.identity().sameFileAs(identifyFile("old.kvl")));
    }
    EXPECT_EQ(test::readBytes("old.kvl"), "earlier");
}

TEST_F(FileClaims, ALinkToNothingIsClaimedWhereItLeads) {
    fs::create_symlink("B.KVL", "A.AGG");
    {
        FileClaim link;
        ASSERT_EQ(link.claim("A.AGG"), 0);
        EXPECT_TRUE(link.created());
        // Declared after link and so destroyed before it. It found B.KVL already there and leaves
        // it alone; link made the file and then removes it.
        FileClaim other;
        ASSERT_EQ(other.claim("B.KVL"), 0);
        EXPECT_FALSE(other.created());
        EXPECT_TRUE(link.identity().sameFileAs(other.identity()));
    }
    EXPECT_FALSE(fs::exists("B.KVL"));
    // exists() follows links but is_symlink() does not, so this sees A.AGG itself, again leading
    // to nothing.
    EXPECT_TRUE(fs::is_symlink("A.AGG"));
}

TEST_F(FileClaims, ADirectoryOrAMissingDirectoryIsAnError) {
    fs::create_directory("DIR.KVL");
    FileClaim directory;
    EXPECT_EQ(directory.claim("DIR.KVL"), EISDIR);
    FileClaim nowhere;
    EXPECT_EQ(nowhere.claim("NOWHERE/X.KVL"), ENOENT);
    EXPECT_FALSE(fs::exists("NOWHERE"));
}

TEST_F(FileClaims, AReplacementTakesTheTargetsPlaceOnlyWhenItReplacesIt) {
    test::writeBytes("OUT.KVL", "earlier");
    {
        ReplacementFile replacement;
        ASSERT_EQ(replacement.create(SystemPath("OUT.KVL")), 0);
        ASSERT_EQ(replacement.file().write("unfinished"), 0);
    }
    EXPECT_EQ(test::readBytes("OUT.KVL"), "earlier");
    // Only OUT.KVL may remain; a leftover unfinished replacement would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    {
        ReplacementFile replacement;
        ASSERT_EQ(replacement.create(SystemPath("OUT.KVL")), 0);
        ASSERT_EQ(replacement.file().write("finished"), 0);
        // The refusal must leave the replacement usable: the same object succeeds below once its
        // file is closed.
        EXPECT_EQ(replacement.replaceTarget(), EBADF) << "replaced while still open";
        ASSERT_EQ(replacement.file().close(), 0);
        ASSERT_EQ(replacement.replaceTarget(), 0);
    }
    EXPECT_EQ(test::readBytes("OUT.KVL"), "finished");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace kavren::test
