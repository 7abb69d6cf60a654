// The JSON import on any text: the reader says the text is no JSON exactly where the parser's
// own validator refuses it, keeps no more components than a data file holds and one, and an
// import without faults gives an assessment the editor could have made: 1 to 992
// components, names of 1 to 35 characters that a line of a data file can hold, every number
// as the editor takes it, within the size limit and in order, a dependency from 0 to 1.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "data/assessment.h"
#include "data/entry_rules.h"
#include "fuzz/fuzz_support.h"
#include "shell/import_json.h"
#include "shell/json_table.h"

namespace {

using namespace kavren;
using fuzz::check;

// A number text as the editor keeps it: legal, tidied, within the size limit.
bool enteredNumber(std::string_view text) {
    const NumberEntry entry = enterNumberText(text);
    return entry.legal && entry.text == text && withinSizeLimit(entry.value);
}

void checkAssessment(const Assessment& assessment, const std::string& text) {
    check(dependencyInRange(assessment.dependency.view()), "a dependency from 0 to 1: " + text);
    check(enteredNumber(assessment.dependency.view()), "the dependency as entered: " + text);
    std::size_t count = 0;
    for (const auto& component : assessment.components) {
        if (!component) {
            continue;
        }
        ++count;
        const std::string_view name = component->name.view();
        check(!name.empty() && name.size() <= ComponentNameLength, "a name's length: " + text);
        check(name.find_first_of("\r\n\x1a") == std::string_view::npos,
              "a name a line can hold: " + text);
        for (const std::string_view value :
             {component->minimum.view(), component->mode.view(), component->maximum.view()}) {
            check(enteredNumber(value), "a number as entered: " + text);
        }
        check(parametersInOrder(component->minimum.view(), component->mode.view(),
                                component->maximum.view()),
              "Min. <= Mode <= Max.: " + text);
    }
    check(count >= 1 && count <= MaxComponents, "1 to 992 components: " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const JsonTable table = readJsonTable(text);
    check(table.syntaxFault.has_value() == !nlohmann::json::accept(text),
          "a syntax fault exactly where the parser refuses the text: " + text);
    check(table.components.size() <= JsonComponentsKept, "the components kept: " + text);
    if (table.syntaxFault) {
        check(table.syntaxFault->line >= 1 && table.syntaxFault->column >= 1,
              "a place in the text: " + text);
    }
    static Assessment assessment;
    const ImportOutcome outcome =
        importJsonComponents(table, ImportRequest{}, LocaleCharset::utf8(), assessment);
    check(outcome.faults.size() <= MaxImportFaults + 1, "at most 20 faults and one more: " + text);
    if (outcome.faults.empty()) {
        checkAssessment(assessment, text);
    }
    return 0;
}
