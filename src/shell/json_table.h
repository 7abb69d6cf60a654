#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/assessment.h"

namespace kavren {

// What a value of a JSON file is.
enum class JsonKind { Absent, String, Number, Object, List, Boolean, Null };

// A member that the import reads: what its value is and, for a string, its characters
// (UTF-8), for a number its text as it stands in the file, for true or false that word.
struct JsonMember {
    JsonKind kind = JsonKind::Absent;
    std::string text;
    bool twice = false;  // the object names the member more than once
};

// The value as a fault names it: "a string", "a number", "an object", "a list", "true",
// "false" or "null".
std::string jsonValueName(const JsonMember& member);

// One entry of the list of components: an object, or what the list holds in its place.
struct JsonComponent {
    enum Member { Name, Min, Mode, Max, MinText, ModeText, MaxText, MemberCount };
    static constexpr std::array<const char*, MemberCount> Names = {
        "name", "min", "mode", "max", "min_text", "mode_text", "max_text"};
    JsonMember entry{JsonKind::Object, "", false};  // what the list holds here
    std::array<JsonMember, MemberCount> members;    // of an object
};

// Where a file stops being JSON (its line, and its column in characters), and why.
struct JsonSyntaxFault {
    int line = 0;
    int column = 0;
    std::string what;
};

// The members of a JSON file that the import reads: those of its object, and those of the
// objects of its list of components.
struct JsonTable {
    enum Member {
        ProjectName,
        AssessmentName,
        Units,
        Dependency,
        DependencyText,
        Components,
        MemberCount
    };
    static constexpr std::array<const char*, MemberCount> Names = {
        "project", "assessment", "units", "dependency", "dependency_text", "components"};
    // Every one of Names; of the components only the kind (a list, or what stands instead).
    std::array<JsonMember, MemberCount> members;
    std::vector<JsonComponent> components;
    std::optional<JsonSyntaxFault> syntaxFault;
};

// At most this many entries of the list of components are kept: one more than a data file
// holds, so that a list too long is seen as such.
inline constexpr std::size_t JsonComponentsKept = MaxComponents + 1;

// The JSON text `bytes` (UTF-8, a byte order mark allowed) read strictly as RFC 8259 has it:
// the members of Names of its object and of the first JsonComponentsKept entries of its
// "components" list; every other member and entry is passed over, and nothing of it is
// kept, so that what is kept never outgrows what a data file holds and the texts of `bytes`.
// A text that is not JSON gives its syntax fault, and what was read before it.
JsonTable readJsonTable(std::string_view bytes);

// Whether `bytes` are meant as a JSON object: the first byte after a UTF-8 byte order mark and
// JSON's blanks (space, tab, line feed, carriage return) is '{', which no table of
// components begins with.
bool isJsonObjectText(std::string_view bytes);

// Whether the start of a file, `bytes`, is far enough in hand for isJsonObjectText to tell:
// past a byte order mark (or what may yet become one) and JSON's blanks to some other byte.
bool tellsWhetherJson(std::string_view bytes);

}  // namespace kavren
