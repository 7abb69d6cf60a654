#pragma once

#include <string>
#include <string_view>

#include "data/assessment.h"
#include "data/files.h"

namespace kavren {

enum class LoadResult {
    Loaded,             // read from the data file
    NewFile,            // the file could not be opened: the new-file defaults
    TooManyComponents,  // more than MaxComponents components: refused, assessment left empty
};

// The one-line notice for a refused file, e.g. "DEMO.DAT holds more than 992 components;
// KAVREN cannot edit it. The file is unchanged."
std::string tooManyComponentsMessage(std::string_view fileName);

// Fills `assessment` from the data file `fileName`. A file that cannot be opened, for any
// reason, gives the new-file defaults. Reading stops as soon as a component beyond
// MaxComponents begins; the assessment is then emptied so that no truncated copy of the
// file can be saved. Throws RuntimeError on a read error, and 203 when memory runs out.
// `check` is called now and then while the file is read (see InputFile::watch); what it
// throws stops the load and leaves `assessment` empty.
LoadResult loadAssessment(std::string_view fileName, Assessment& assessment,
                          const ReadCheck& check = {});

// The same from an open file whose first line has already been read: the header lines and
// the components that follow it. The file is left open.
LoadResult loadAssessmentAfterTag(InputFile& file, Assessment& assessment);

}  // namespace kavren
