/*
 * Builds the header and the components of an assessment from option texts and table texts.
 * importWith empties the assessment, checks the options' texts and hands them to the caller's
 * steps; setImportedHeader later merges such texts with the table's, and importedComponent makes
 * one component from its cells. Texts pass through importedText and numbers through
 * importedNumber, whichever source they come from. A bad value adds to the shared FaultList and
 * work goes on, so one run can report several faults, and the assessment is only complete when
 * that list stays empty.
 */
#include "shell/import_assessment.h"

#include "base/blank_trim.h"
#include "data/entry_rules.h"
#include "shell/import_cells.h"

namespace kavren {

namespace {

// The three texts of the header, each with its length, its option and its name.
struct TextField {
    // Counted in code page 437 characters after conversion, not in bytes of the given text.
    std::size_t limit;
    const char* option;
    const char* name;
};
// Indexed by HeaderText, so the rows must keep the order of that enum; DependencyText serves as
// the size because the three texts come before it.
constexpr std::array<TextField, DependencyText> TextFields = {{
    {ProjectNameLength, "--project", "the project"},
    {AssessmentNameLength, "--assessment", "the assessment"},
    {UnitsLength, "--units", "the units"},
}};

constexpr std::array<const char*, 3> ValueNames = {"Min.", "Mode", "Max."};

// The degree of dependency of the option or of the table: a number from 0 to 1.
std::optional<std::string> dependencyText(std::string_view given, int line, bool decimalComma,
                                          FaultList& faults) {
    // The line also tells the source: OptionsLine means the command line, so the fault names the
    // option instead of the table's field.
    const std::string what = line == OptionsLine ? "--dependency" : "the dependency";
    std::string fault;
    const std::optional<NumberEntry> entry = importedNumber(given, decimalComma, what, fault);
    if (!entry) {
        faults.add(line, fault);
        return std::nullopt;
    }
    // The range is checked on the tidied text, while the fault quotes what was given.
    if (!dependencyInRange(entry->text)) {
        faults.add(line, what + " '" + std::string(given) + "' is not from 0 to 1");
        return std::nullopt;
    }
    return entry->text;
}

}  // namespace

std::array<const std::optional<std::string>*, HeaderTextCount> headerOptions(
    const ImportRequest& request) {
    // These point into `request`, so they are valid only as long as it lives; the order is that of
    // HeaderText.
    return {&request.projectName, &request.assessmentName, &request.units, &request.dependency};
}

ImportOutcome importWith(const ImportRequest& request, const LocaleCharset& charset,
                         Assessment& assessment, const ImportSteps& steps) {
    clearAssessment(assessment);
    ImportOutcome outcome;
    FaultList faults;
    // The options' faults are already in `faults` when the steps begin, so they are added ahead of
    // the table's.
    steps(optionHeaderTexts(request, charset, faults), faults, outcome.notes);
    outcome.faults = faults.take();
    return outcome;
}

HeaderTexts optionHeaderTexts(const ImportRequest& request, const LocaleCharset& charset,
                              FaultList& faults) {
    const auto options = headerOptions(request);
    HeaderTexts texts;
    for (std::size_t i = 0; i < TextFields.size(); ++i) {
        // Tests whether the option was given at all: an empty text still counts as given.
        if (*options[i]) {
            std::string fault;
            texts[i] = importedText(**options[i], TextFields[i].limit, charset, TextSource::Option,
                                    TextFields[i].option, fault);
            if (!texts[i]) {
                faults.add(OptionsLine, fault);
            }
        }
    }
    // No comma is read as a point here, whatever the table uses, since the options are taken
    // before the table is known.
    if (request.dependency) {
        texts[DependencyText] = dependencyText(*request.dependency, OptionsLine, false, faults);
    }
    return texts;
}

void setImportedHeader(const ImportRequest& request, const HeaderTexts& options,
                       const TableHeaderTexts& table, bool decimalComma, Assessment& assessment,
                       FaultList& faults) {
    const auto given = headerOptions(request);
    HeaderTexts texts = options;
    for (std::size_t i = 0; i < TextFields.size(); ++i) {
        // Asks the request and not `options`: a given option with a fault is none in `options`,
        // and the table's text must not quietly take its place.
        if (*given[i]) {
            continue;
        }
        // Stands when the table has no such cell; a cell that is there replaces it, with none if
        // it has a fault.
        texts[i] = std::string();
        if (const std::optional<std::string_view>& cell = table.texts[i]) {
            std::string fault;
            texts[i] = importedText(*cell, TextFields[i].limit, LocaleCharset::utf8(),
                                    TextSource::TableCell, TextFields[i].name, fault);
            if (!texts[i]) {
                faults.add(table.line, fault);
            }
        }
    }
    // Only a missing cell gives "0.0"; a blank one is still checked as a number.
    if (!request.dependency) {
        const std::optional<std::string_view>& cell = table.texts[DependencyText];
        texts[DependencyText] = cell ? dependencyText(*cell, table.line, decimalComma, faults)
                                     : std::optional<std::string>("0.0");
    }
    assessment.projectName = texts[ProjectText].value_or("");
    assessment.assessmentName = texts[AssessmentText].value_or("");
    assessment.units = texts[UnitsText].value_or("");
    assessment.dependency = texts[DependencyText].value_or("");
}

std::unique_ptr<Component> importedComponent(std::string_view name,
                                             const std::array<std::string_view, 3>& values,
                                             const ComponentPlace& place, bool decimalComma,
                                             FaultList& faults) {
    using Part = ComponentPlace::Part;
    auto component = std::make_unique<Component>();
    bool good = true;
    std::string fault;
    // importedText accepts an empty text, so the missing name has to be caught here.
    if (name.empty()) {
        faults.add(place.line, place.of[Part::Name] + "the component has no name");
        good = false;
    } else if (auto text = importedText(name, ComponentNameLength, LocaleCharset::utf8(),
                                        TextSource::TableCell, "the name", fault)) {
        component->name = *text;
    } else {
        faults.add(place.line, place.of[Part::Name] + fault);
        good = false;
    }
    NumberText* const texts[] = {&component->minimum, &component->mode, &component->maximum};
    for (std::size_t v = 0; v < values.size(); ++v) {
        if (auto entry = importedNumber(values[v], decimalComma, ValueNames[v], fault)) {
            *texts[v] = entry->text;
        } else {
            // Parts and values run in step: v = 1 gives Part::Mode.
            faults.add(place.line, place.of[Part::Min + v] + fault);
            good = false;
        }
    }
    // Compared only when all the parts are good, as a refused number leaves no text to compare.
    // Values 1, 5 and 3 get here and are refused because Max. is below Mode.
    if (good && !parametersInOrder(component->minimum.view(), component->mode.view(),
                                   component->maximum.view())) {
        std::string given;
        for (std::size_t v = 0; v < values.size(); ++v) {
            given += std::string(v > 0 ? ", " : "") + ValueNames[v] + " '" +
                     std::string(trimBlanks(values[v])) + "'";
        }
        faults.add(place.line, place.of[Part::Values] + given +
                                   ": parameters can't decrease (Min. <= Mode <= Max.)");
        good = false;
    }
    return good ? std::move(component) : nullptr;
}

}  // namespace kavren
