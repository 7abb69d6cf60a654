#include "data/data_file_text.h"

#include "base/text_codes.h"

namespace kavren {

namespace {

void appendLine(std::string& text, std::string_view line) {
    text.append(line);
    text.append(LineEnd);
}

}  // namespace

std::string dataFileText(const Assessment& assessment) {
    std::string text;
    appendLine(text, DataFileTag);
    appendLine(text, assessment.projectName.view());
    appendLine(text, assessment.assessmentName.view());
    appendLine(text, assessment.units.view());
    appendLine(text, assessment.dependency.view());
    for (const std::unique_ptr<Component>& slot : assessment.components) {
        if (slot == nullptr) {
            continue;
        }
        appendLine(text, slot->name.view());
        appendLine(text, slot->minimum.view());
        appendLine(text, slot->mode.view());
        appendLine(text, slot->maximum.view());
    }
    return text;
}

}  // namespace kavren
