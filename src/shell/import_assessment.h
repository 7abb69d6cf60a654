#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/locale_text.h"
#include "data/assessment.h"
#include "shell/command_line.h"
#include "shell/import_faults.h"

namespace kavren {

// The parts of an assessment that an import makes, whether from a table's cells or from a
// JSON file's members: the header texts and the components, each held to the editor's rules.

// The header texts of an assessment, in the order of the data file.
enum HeaderText { ProjectText, AssessmentText, UnitsText, DependencyText, HeaderTextCount };
using HeaderTexts = std::array<std::optional<std::string>, HeaderTextCount>;

// The header's options of `request` in the order of the header, each none where not given.
std::array<const std::optional<std::string>*, HeaderTextCount> headerOptions(
    const ImportRequest& request);

// The steps of an import that read its table: given the options' header texts, they add
// the table's faults and notes.
using ImportSteps = std::function<void(const HeaderTexts& options, FaultList& faults,
                                       std::vector<ImportFault>& notes)>;

// An import of any kind of table into `assessment`, emptied first: the options' header
// texts taken and checked before anything of the table (optionHeaderTexts), then `steps`;
// gives their faults as FaultList keeps them, and their notes.
ImportOutcome importWith(const ImportRequest& request, const LocaleCharset& charset,
                         Assessment& assessment, const ImportSteps& steps);

// The header texts that the options of `request` give (in `charset`, the locale's), each
// held to the rules of its field; none where an option is not given or has a fault. They
// are taken first: they need nothing of the table.
HeaderTexts optionHeaderTexts(const ImportRequest& request, const LocaleCharset& charset,
                              FaultList& faults);

// The header texts as a table gives them (UTF-8, where the glyphs of the control codes stand
// for those codes), none where it has no such column or member; their faults are said on
// `line`.
struct TableHeaderTexts {
    std::array<std::optional<std::string_view>, HeaderTextCount> texts;
    int line = WholeTable;
};

// Sets the header of `assessment`: each text from `options` where `request` gives that
// option, else the table's, else empty (the dependency "0.0"); the table's dependency read
// with decimal commas where `decimalComma`, and a number from 0 to 1.
void setImportedHeader(const ImportRequest& request, const HeaderTexts& options,
                       const TableHeaderTexts& table, bool decimalComma, Assessment& assessment,
                       FaultList& faults);

// Where the faults of one component are said: on `line`, each after the place of what it is
// about, in the order the name, Min., Mode, Max. and the three values together ("" in a CSV
// table, whose line says where; "components[2].min: " in a JSON file).
struct ComponentPlace {
    enum Part { Name, Min, Mode, Max, Values, PartCount };
    int line = WholeTable;
    std::array<std::string, PartCount> of;
};

// The component of a name (line ends in it already made blanks) and the texts of its Min.,
// Mode and Max. as they stand in the file, or none with its faults added: the name of 1 to
// 35 characters, each with a code page 437 form; the numbers as importedNumber takes them
// (decimal commas read where `decimalComma`), Min. <= Mode <= Max.
std::unique_ptr<Component> importedComponent(std::string_view name,
                                             const std::array<std::string_view, 3>& values,
                                             const ComponentPlace& place, bool decimalComma,
                                             FaultList& faults);

}  // namespace kavren
