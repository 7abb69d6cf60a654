#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "data/assessment.h"
#include "data/files.h"

namespace kavren {

// Edits that were not saved when a signal ended the program are kept in a recovery file
// beside the data file: the data file's whole name with ".SAV" added, or ".SAV1", ".SAV2" ...
// up to ".SAV99" when that name is taken. Its first line is the recovery tag instead of the
// data file tag; the rest is the data file format. Only a regular file of its own (not a
// symbolic link) that belongs to the user who runs the program and begins with the recovery
// tag counts as a recovery file: it alone is ever offered, loaded or removed.

// The first line of every recovery file, and of no data file.
inline constexpr std::string_view RecoveryFileTag = "KAVREN89.2 RECOVERY";

inline constexpr int MaxRecoveryNumber = 99;

// The recovery file name of `number`: 0 gives "DEMO.DAT.SAV", n gives "DEMO.DAT.SAVn". A name
// whose last part would be longer than the file system allows is given all the same: the
// file system then refuses it (ENAMETOOLONG), so that no other data file's name is taken.
std::string recoveryFileName(std::string_view dataFileName, int number);

// The bytes of the recovery file that keeps `assessment`: the recovery tag line, then the
// data file's lines after its tag line.
std::string recoveryFileText(const Assessment& assessment);

// Writes `assessment` to the first free recovery file name and gives that name. The file is
// created exclusively, so neither the data file nor any other file is ever written over; it
// is readable by no more people than the data file (the data file's permission bits, less
// the umask; those of a new file when there is no data file yet); its contents are flushed
// to the medium before it is closed, and its directory after. Throws RuntimeError with the
// system's error code (EEXIST when every name is taken, ENAMETOOLONG when the names are too
// long); a partly written recovery file is removed again.
std::string writeRecoveryFile(std::string_view dataFileName, const Assessment& assessment);

// Codes besides the system's error codes for a recovery file that cannot be used.
inline constexpr int NotARecoveryFile = -1;  // not a regular file that begins with the tag
inline constexpr int TooManyRecovered = -2;  // more components than the editor holds

// What a code of the functions below means, for the screen: "Permission denied", "it is not
// a recovery file written by KAVREN", ...
std::string recoveryProblemText(int code);

// 0 when `name` is a recovery file; otherwise why not (NotARecoveryFile, or the system's
// error code when it cannot be read). `written` is set to when it was last changed.
int checkRecoveryFile(const FileName& name, struct timespec& written);

// A recovery file found beside a data file.
struct FoundRecovery {
    std::string name;
    struct timespec written {};      // when its contents last changed
    bool olderThanDataFile = false;  // the data file has changed since
};

// The recovery file beside `dataFileName` to offer, if there is one: of the recovery files
// under its recovery names, the one changed last (to the nanosecond; of two changed at the
// same moment, the one with the higher number).
std::optional<FoundRecovery> findRecoveryFile(std::string_view dataFileName);

// Fills `assessment` from the recovery file `name`, read through one open file that is
// checked first; 0, or a code as checkRecoveryFile gives (TooManyRecovered for a file of
// more than MaxComponents components; the assessment is then empty). `written` is set to
// when it was last changed.
int loadRecoveryFile(const FileName& name, Assessment& assessment, struct timespec& written,
                     const ReadCheck& check = {});

// Removes `name` if it is a recovery file: 0, or why not (see checkRecoveryFile; the system's
// error code when the removal fails). Any other file is left alone.
int removeRecoveryFile(const FileName& name);

// After a save that came from a recovery file changed at `written`: removes every recovery
// file of `dataFileName` changed no later than that (the one loaded among them), so that no
// older copy is offered again. One that cannot be removed is left as it is.
void removeRecoveriesUpTo(std::string_view dataFileName, const struct timespec& written);

}  // namespace kavren
