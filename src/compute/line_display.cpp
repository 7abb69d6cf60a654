/*
 * Prints a run's course as plain text, all of it through lines(), which makes each text printable
 * and hands the whole group to the output in one put. The handlers called as the run moves on look
 * first for a recorded signal, and of these only runStarted() also prints. The closing handlers
 * report the result or the reason for a refusal and make no such check.
 */
#include "compute/line_display.h"

#include "base/locale_text.h"
#include "base/program_signals.h"
#include "data/files.h"

namespace kavren {

// The program's text, as the locale writes it (names may hold letters beyond ASCII), with
// any byte that would not show as a character (a line end in a file's name) as \xNN.
void LineDisplay::line(const std::string& text) {
    lines({text});
}

void LineDisplay::lines(std::initializer_list<std::string> texts) {
    const LocaleCharset& charset = LocaleCharset::current();
    std::string shown;
    for (const std::string& text : texts) {
        // The line end is added after the conversion, so it stays a real one while a line end
        // inside a file's name is escaped.
        shown += printableText(systemFileName(text, charset), charset) + "\n";
    }
    out_.put(shown);
}

void LineDisplay::runStarted() {
    // Checked before printing, so a run already told to stop does not announce itself.
    stopOnRecordedSignal();
    line("Computing " + dataFileName_);
}

void LineDisplay::stillReading() {
    stopOnRecordedSignal();
}

void LineDisplay::componentRead() {
    stopOnRecordedSignal();
}

void LineDisplay::writingStarted() {
    stopOnRecordedSignal();
}

void LineDisplay::componentWritten() {
    stopOnRecordedSignal();
}

void LineDisplay::outputsWritten(const OutputNames& names) {
    lines({"  Output summary file : " + names.summaryFileName,
           "Aggregation data file : " + names.aggregationFileName});
}

void LineDisplay::noComponents() {
    line("*** No Components ***");
}

void LineDisplay::outputNamesRefused(const OutputNames& names, OutputRefusal why) {
    line("*** Output file names not usable ***");
    line("  Output summary file : " + names.summaryFileName);
    line("Aggregation data file : " + names.aggregationFileName);
    if (why == OutputRefusal::NotAFile) {
        line("One is a device or a FIFO, not a file; it is left alone.");
        line("Rename the data file or remove that name; no file was written.");
    } else {
        line("They must differ from each other and from the data file.");
        line("Rename the data file; no file was written.");
    }
}

void LineDisplay::tooManyComponents() {
    line("*** More than 992 components ***");
    line("KAVREN computes at most 992 components; no file was written.");
}

}  // namespace kavren
