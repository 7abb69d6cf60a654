#pragma once

#include <functional>
#include <string>

#include "base/locale_text.h"
#include "base/text_output.h"

namespace kavren {

// A refusal said on `errors` as one line, any byte of a name in it that would act on the
// terminal shown as \xNN, as the reports show names; returns ExitRefused.
int refuseOnCommandLine(TextOutput& errors, const std::string& text);

// A data file name given on the command line, taken as the title screen takes a typed name:
// not empty, at most 40 characters, in the program's characters and upper-cased. Returns
// ExitOrderly with `dataFileName` set, or ExitRefused once the refusal was said on `errors`.
int commandLineDataFileName(const std::string& given, const LocaleCharset& charset,
                            TextOutput& errors, std::string& dataFileName);

// `work`'s exit code; a run-time error or a lack of memory on the way is said on `errors` as
// its report ("Runtime error N at LOC." and its detail), and its number is the exit code.
int reportingRuntimeErrors(TextOutput& errors, const std::function<int()>& work);

// A command's whole text written to `out`, its standard output: a signal recorded by now, or
// while the writing waits for a reader, ends the command with that signal's exit code; a
// write that fails otherwise is said on `errors`, exit code 1.
int writeCommandOutput(TextOutput& out, const std::string& text, TextOutput& errors);

}  // namespace kavren
