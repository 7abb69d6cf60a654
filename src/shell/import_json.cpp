#include "shell/import_json.h"

#include "number/parse_real.h"
#include "shell/import_assessment.h"
#include "shell/import_cells.h"

namespace kavren {

namespace {

// Whether two number texts are numbers of the same value.
bool sameValue(std::string_view a, std::string_view b) {
    const ParsedReal first = parseReal(a);
    const ParsedReal second = parseReal(b);
    return first.ok && second.ok && first.value == second.value;
}

// Whether a member is of the kind needed; otherwise a fault says so at `place`, a member
// that is missing only where it is `needed`.
bool ofKind(const JsonMember& member, JsonKind kind, const char* kindName, bool needed,
            const std::string& place, FaultList& faults) {
    if (member.kind == kind) {
        return true;
    }
    if (member.kind == JsonKind::Absent) {
        if (needed) {
            faults.add(WholeTable, place + ": missing (" + kindName + " is needed)");
        }
    } else {
        faults.add(WholeTable,
                   place + ": " + kindName + " is needed, not " + jsonValueName(member));
    }
    return false;
}

// Which of a number and the text beside it the import takes: the text where it is a string
// that reads as the number's value (the number text of the data file the file was exported
// from), else the number; none where the number is missing or no number.
const JsonMember* takenNumber(const JsonMember& number, const JsonMember& text, bool needed,
                              const std::string& place, FaultList& faults) {
    if (!ofKind(number, JsonKind::Number, "a number", needed, place, faults)) {
        return nullptr;
    }
    return text.kind == JsonKind::String && sameValue(text.text, number.text) ? &text : &number;
}

// Each member read of an object that names it more than once is a fault.
template <std::size_t Count>
bool namedOnce(const std::array<JsonMember, Count>& members,
               const std::array<const char*, Count>& names, const std::string& prefix,
               FaultList& faults) {
    bool once = true;
    for (std::size_t m = 0; m < Count; ++m) {
        if (members[m].twice) {
            faults.add(WholeTable, prefix + names[m] + ": named more than once");
            once = false;
        }
    }
    return once;
}

// The object's members of the header's three texts, in the header's order.
constexpr std::array<JsonTable::Member, DependencyText> TextMembers = {
    JsonTable::ProjectName, JsonTable::AssessmentName, JsonTable::Units};

// The header texts of the object's members, those of the options not given; their faults
// said.
TableHeaderTexts headerTexts(const JsonTable& json, const ImportRequest& request,
                             FaultList& faults) {
    TableHeaderTexts header;
    namedOnce(json.members, JsonTable::Names, "", faults);
    const auto options = headerOptions(request);
    for (std::size_t i = 0; i < TextMembers.size(); ++i) {
        const JsonMember& member = json.members[TextMembers[i]];
        if (!*options[i] && ofKind(member, JsonKind::String, "a string", false,
                                   JsonTable::Names[TextMembers[i]], faults)) {
            header.texts[i] = member.text;
        }
    }
    if (!request.dependency) {
        const JsonMember& number = json.members[JsonTable::Dependency];
        if (const JsonMember* taken =
                takenNumber(number, json.members[JsonTable::DependencyText], false,
                            JsonTable::Names[JsonTable::Dependency], faults)) {
            header.texts[DependencyText] = taken->text;
        }
    }
    return header;
}

// The component of one entry of the list, or none with its faults added.
std::unique_ptr<Component> componentOf(const JsonComponent& component, std::size_t index,
                                       FaultList& faults) {
    const std::string at = "components[" + std::to_string(index) + "]";
    if (component.entry.kind != JsonKind::Object) {
        faults.add(WholeTable, at + ": an object is needed, not " + jsonValueName(component.entry));
        return nullptr;
    }
    const auto& members = component.members;
    bool complete = namedOnce(members, JsonComponent::Names, at + ".", faults);
    const JsonMember& name = members[JsonComponent::Name];
    complete &= ofKind(name, JsonKind::String, "a string", true, at + ".name", faults);
    ComponentPlace place{WholeTable, {at + ".name: ", "", "", "", at + ": "}};
    std::array<std::string_view, 3> values;
    for (int v = 0; v < 3; ++v) {
        const int number = JsonComponent::Min + v;
        const JsonMember* taken =
            takenNumber(members[number], members[JsonComponent::MinText + v], true,
                        at + "." + JsonComponent::Names[number], faults);
        if (taken == nullptr) {
            complete = false;
            continue;
        }
        values[v] = taken->text;
        const int read = taken == &members[number] ? number : JsonComponent::MinText + v;
        place.of[ComponentPlace::Min + v] = at + "." + JsonComponent::Names[read] + ": ";
    }
    if (!complete) {
        return nullptr;
    }
    return importedComponent(nameOfCell(name.text), values, place, false, faults);
}

}  // namespace

ImportOutcome importJsonComponents(const JsonTable& json, const ImportRequest& request,
                                   const LocaleCharset& charset, Assessment& assessment) {
    const auto steps = [&](const HeaderTexts& options, FaultList& faults,
                           std::vector<ImportFault>& notes) {
        if (request.keepTotal) {
            notes.push_back({OptionsLine,
                             "--keep-total has no effect on a JSON file: it has no total rows, "
                             "and every component of its list is imported"});
        }
        if (json.syntaxFault) {
            const JsonSyntaxFault& fault = *json.syntaxFault;
            faults.add(fault.line, "column " + std::to_string(fault.column) +
                                       ": not valid JSON: " + fault.what);
            return;
        }
        setImportedHeader(request, options, headerTexts(json, request, faults), false, assessment,
                          faults);
        const JsonMember& list = json.members[JsonTable::Components];
        if (!ofKind(list, JsonKind::List, "a list of components", true, "components", faults)) {
            return;
        }
        if (json.components.empty()) {
            faults.add(WholeTable, "components: the list holds no component");
        }
        for (std::size_t i = 0; i < json.components.size(); ++i) {
            if (i == MaxComponents) {
                faults.add(WholeTable, "components[" + std::to_string(i) + "]: more than " +
                                           std::to_string(MaxComponents) + " components");
                break;
            }
            assessment.components[i] = componentOf(json.components[i], i, faults);
        }
    };
    return importWith(request, charset, assessment, steps);
}

}  // namespace kavren
