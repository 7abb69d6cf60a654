/*
 * Puts directory entries of many kinds before the code that decides whether a name may be written
 * by replacement. The first test asks replacementRefusal directly; the second goes through
 * saveAndReleaseAssessment and checks the error and what is left behind. Both are tables run in a
 * loop, with names relative to the working directory, so each row first empties that directory. A
 * row whose node cannot be made is printed as skipped and the loop goes on, so the remaining rows
 * are still checked.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "base/program_end.h"
#include "data/fixtures.h"
#include "data/replacement_check.h"
#include "data/save_assessment.h"
#include "support/file_nodes.h"
#include "support/temp_dir.h"

namespace kavren::test {
namespace {

namespace fs = std::filesystem;

class ReplacementCheck : public InTemporaryDirectory {};

// What a name reaches decides whether it may be written by replacement: the file a link
// leads to, found ignoring case, compared with the files being read by device and inode.
TEST_F(ReplacementCheck, RefusesWhatIsReadAndWhatIsNoFile) {
    struct Case {
        const char* what;
        std::function<bool(std::string& why)> make;  // makes the name NAME (or what it reaches)
        const char* name;
        ReplacementRefusal expected;
    };
    const auto node = [](const char* path, NodeKind kind) {
        return [=](std::string& why) { return makeNode(path, kind, why); };
    };
    const auto nodeAndLink = [](const char* path, NodeKind kind) {
        return [=](std::string& why) {
            fs::create_directory("other");
            if (!makeNode(std::string("other/") + path, kind, why)) {
                return false;
            }
            // The link comes after the node, so a node that cannot be made skips the row before a
            // link to nothing is left.
            fs::create_symlink(fs::absolute(std::string("other/") + path), "NAME");
            return true;
        };
    };
    // Fits a step without a failure report to the signature of make. It returns true whatever
    // happens, so these rows are not skipped; a filesystem call that fails throws instead.
    const auto made = [](std::function<void()> make) {
        return [=](std::string&) {
            make();
            return true;
        };
    };
    // None means only that this check has no objection, not that a save would succeed: a directory
    // gets None here, though saving to one fails with EISDIR.
    const Case cases[] = {
        {"no file", made([] {}), "NAME", ReplacementRefusal::None},
        {"a link to nothing", made([] { fs::create_symlink("nowhere", "NAME"); }), "NAME",
         ReplacementRefusal::None},
        {"a regular file", made([] { writeBytes("NAME", "x"); }), "NAME", ReplacementRefusal::None},
        {"a directory", made([] { fs::create_directory("NAME"); }), "NAME",
         ReplacementRefusal::None},
        {"the file being read", made([] {}), "READ.DAT", ReplacementRefusal::BeingRead},
        {"the file being read in another case", made([] {}), "read.dat",
         ReplacementRefusal::BeingRead},
        {"a link to the file being read", made([] { fs::create_symlink("READ.DAT", "NAME"); }),
         "NAME", ReplacementRefusal::BeingRead},
        {"a hard link to the file being read",
         made([] { fs::create_hard_link("READ.DAT", "NAME"); }), "NAME",
         ReplacementRefusal::BeingRead},
        {"a FIFO", node("NAME", NodeKind::Fifo), "NAME", ReplacementRefusal::NotAFile},
        {"a FIFO in another case", node("name", NodeKind::Fifo), "NAME",
         ReplacementRefusal::NotAFile},
        {"a socket", node("NAME", NodeKind::Socket), "NAME", ReplacementRefusal::NotAFile},
        {"a device", node("NAME", NodeKind::Device), "NAME", ReplacementRefusal::NotAFile},
        {"a link to a FIFO in another directory", nodeAndLink("pipe", NodeKind::Fifo), "NAME",
         ReplacementRefusal::NotAFile},
        {"a link to a device in another directory", nodeAndLink("null", NodeKind::Device), "NAME",
         ReplacementRefusal::NotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDirectory(".");
        // READ.DAT must exist before make runs, since the hard link row links to it, and before
        // identifyFile looks it up below.
        writeBytes("READ.DAT", "read");
        std::string why;
        if (!c.make(why)) {
            std::cout << "Skipped row '" << c.what << "': " << why << "\n";
            continue;
        }
        // READ.DAT is the only file being read. A regular file NAME beside it gives None, while a
        // hard link NAME to it gives BeingRead.
        EXPECT_EQ(replacementRefusal(c.name, {identifyFile("READ.DAT")}), c.expected);
    }
}

// The data file is saved by replacement too: a name that has come to reach a FIFO, a socket
// or a device (here, after the editor loaded it) is refused with ENXIO, and the node stays.
TEST_F(ReplacementCheck, ASaveNeverReplacesANodeThatIsNoFile) {
    struct Case {
        const char* what;
        NodeKind kind;
        bool linked;  // DEMO.DAT a link to the node in another directory
    };
    const Case cases[] = {
        {"a FIFO", NodeKind::Fifo, false},
        {"a socket", NodeKind::Socket, false},
        {"a device", NodeKind::Device, false},
        {"a link to a FIFO in another directory", NodeKind::Fifo, true},
        {"a link to a device in another directory", NodeKind::Device, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDirectory(".");
        fs::create_directory("other");
        std::string why;
        if (!makeNode(c.linked ? "other/node" : "DEMO.DAT", c.kind, why)) {
            std::cout << "Skipped row '" << c.what << "': " << why << "\n";
            continue;
        }
        if (c.linked) {
            fs::create_symlink(fs::absolute("other/node"), "DEMO.DAT");
        }
        // Taken once the node and its link are in place, so the comparison after the save covers
        // only what the save did.
        const auto before = directoryState(".");
        Assessment assessment;
        assessment.components[0] = makeComponent("Part", "1", "2", "3");
        try {
            saveAndReleaseAssessment("DEMO.DAT", assessment);
            // Does not leave the test, so the directory is still compared after a save that
            // wrongly succeeded.
            ADD_FAILURE() << "saved";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, ENXIO);
            EXPECT_EQ(error.location, "saveAssessment");
            // The message has the name that was given, DEMO.DAT, also in the rows where the node
            // itself is other/node.
            EXPECT_EQ(error.detail, "Not a file (a device, a FIFO or a socket): DEMO.DAT");
        }
        EXPECT_EQ(directoryState("."), before);
        EXPECT_NE(assessment.components[0], nullptr) << "the assessment is kept whole";
    }
}

}  // namespace
}  // namespace kavren::test
