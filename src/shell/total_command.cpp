#include "shell/total_command.h"

#include "base/program_end.h"
#include "shell/command_line_files.h"
#include "shell/run_in_memory.h"
#include "shell/total_table.h"
#include "shell/total_text.h"

namespace kavren {

int totalDataFile(const std::string& given, const TotalRequest& request, TextOutput& out,
                  TextOutput& errors) {
    const RunInMemory computed = computeInMemory(given, errors);
    if (!computed.run || computed.run->table.empty()) {
        return computed.exitCode;  // said on `errors`, "No Components" included
    }
    std::string text;
    const int failed = reportingRuntimeErrors(errors, [&] {
        const TotalTable table = totalTableOf(
            *computed.run, request.percents.empty() ? defaultTotalPercents() : request.percents,
            request.values);
        switch (request.format) {
            case TotalFormat::Text:
                text = totalText(table, LocaleCharset::current());
                break;
            case TotalFormat::Csv:
                text = totalCsv(table);
                break;
            case TotalFormat::Json:
                text = totalJson(table);
                break;
        }
        return ExitOrderly;
    });
    if (failed != ExitOrderly) {
        return failed;
    }
    return writeCommandOutput(out, text, errors);
}

}  // namespace kavren
