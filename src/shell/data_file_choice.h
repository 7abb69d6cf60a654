#pragma once

#include <string>

#include "console/console.h"
#include "data/files.h"

namespace kavren {

inline constexpr std::size_t MaxTagLength = 15;

// Offers to create a file that cannot be read; true when the user answers Y.
// No file is left behind either way.
bool confirmNewFile(Console& console, const std::string& dataFileName);

// The first line of a data file, at most 15 characters: up to its CR, the end of
// the file or a code 26 (see readField for the line ends).
std::string readTagLine(InputFile& file);

// Reads the tag line of an opened file and closes it; whether it is the data file tag.
bool hasDataFileTag(InputFile& file, const std::string& dataFileName);

// Reads the tag line of an opened file, which stays open for the rest to be read; whether it
// is the data file tag.
bool startsWithDataFileTag(InputFile& file);

// Clears the window and shows the name of the chosen file, emphasised, on row 9.
void showChosenFile(Console& console, const std::string& dataFileName);

// Shows the name of an opened file and checks its tag line; closes the file.
// A file that fails the check is reported and false is returned.
bool acceptExistingFile(Console& console, InputFile& file, const std::string& dataFileName);

}  // namespace kavren
