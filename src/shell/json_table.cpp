#include "shell/json_table.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kavren {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The place of the byte the parser stopped at, the one before `position` (or, at the end of
// the text, the place after its last byte): its line, and its column in characters, a UTF-8
// sequence counting one and the byte order mark none.
JsonSyntaxFault placeOf(std::string_view bytes, std::size_t position) {
    const std::size_t at = std::min(position > 0 ? position - 1 : 0, bytes.size());
    const std::string_view before = bytes.substr(0, at);
    const std::size_t lastLineEnd = before.rfind('\n');
    const std::size_t lineStart = lastLineEnd != std::string_view::npos ? lastLineEnd + 1
                                  : before.starts_with(ByteOrderMark)   ? ByteOrderMark.size()
                                                                        : 0;
    const std::string_view onLine = before.substr(lineStart);
    JsonSyntaxFault fault;
    fault.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    fault.column = 1 + static_cast<int>(std::count_if(onLine.begin(), onLine.end(), [](char c) {
                       return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                   }));
    return fault;
}

// The parser's message without its own heading and place, which the fault says.
std::string reasonOf(const std::exception& error) {
    std::string_view text = error.what();
    if (text.starts_with("[json.exception.")) {
        const std::size_t end = text.find("] ");
        text.remove_prefix(end == std::string_view::npos ? 0 : end + 2);
    }
    if (text.starts_with("parse error")) {
        const std::size_t colon = text.find(": ");
        text.remove_prefix(colon == std::string_view::npos ? 0 : colon + 2);
    }
    return std::string(text);
}

// The parser's events taken into a JsonTable: the file's object, its list of components and
// the objects in it are followed; a value of any other place is passed over, and so is a
// container, by its depth alone.
class TableReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    TableReader(std::string_view bytes, JsonTable& table) : bytes_(bytes), table_(table) {}

    bool null() override { return value(JsonKind::Null, "null"); }
    bool boolean(bool truth) override { return value(JsonKind::Boolean, truth ? "true" : "false"); }
    // An integer's text is its value's: JSON writes no integer otherwise, but for "-0".
    bool number_integer(number_integer_t number) override {
        return value(JsonKind::Number, std::to_string(number));
    }
    bool number_unsigned(number_unsigned_t number) override {
        return value(JsonKind::Number, std::to_string(number));
    }
    bool number_float(number_float_t, const string_t& text) override {
        return value(JsonKind::Number, text);
    }
    bool string(string_t& text) override { return value(JsonKind::String, std::move(text)); }
    bool binary(binary_t&) override { return value(JsonKind::Null, "null"); }  // not in JSON
    bool start_object(std::size_t) override { return open(JsonKind::Object); }
    bool start_array(std::size_t) override { return open(JsonKind::List); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override;
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        JsonSyntaxFault fault = placeOf(bytes_, position);
        fault.what = reasonOf(error);
        table_.syntaxFault = std::move(fault);
        return false;
    }

  private:
    enum class Level { File, Components, Component };

    bool value(JsonKind kind, std::string text);
    bool open(JsonKind kind);
    bool close();
    // A new entry of the list of components, or none past those kept.
    JsonComponent* newComponent(JsonKind kind, std::string text = "");

    std::string_view bytes_;
    JsonTable& table_;
    std::vector<Level> levels_;     // the containers followed, at most three
    std::size_t passedDepth_ = 0;   // the containers being passed over, inside them
    JsonMember* member_ = nullptr;  // the member the next value is, if it is read
};

bool TableReader::key(string_t& name) {
    member_ = nullptr;
    if (passedDepth_ > 0) {
        return true;
    }
    const auto find = [&](const auto& names, auto& members) {
        const auto at = std::find(names.begin(), names.end(), name);
        if (at != names.end()) {
            member_ = &members[static_cast<std::size_t>(at - names.begin())];
        }
    };
    if (levels_.back() == Level::File) {
        find(JsonTable::Names, table_.members);
    } else if (levels_.back() == Level::Component) {
        find(JsonComponent::Names, table_.components.back().members);
    }
    if (member_ != nullptr && member_->kind != JsonKind::Absent) {
        member_->twice = true;
    }
    return true;
}

bool TableReader::value(JsonKind kind, std::string text) {
    if (passedDepth_ > 0) {
        return true;
    }
    if (!levels_.empty() && levels_.back() == Level::Components) {
        newComponent(kind, std::move(text));  // a component that is no object
    } else if (member_ != nullptr) {
        member_->kind = kind;
        member_->text = std::move(text);
    }
    member_ = nullptr;
    return true;
}

bool TableReader::open(JsonKind kind) {
    if (passedDepth_ > 0) {
        ++passedDepth_;
        return true;
    }
    std::optional<Level> followed;
    if (levels_.empty()) {
        followed = kind == JsonKind::Object ? std::optional(Level::File) : std::nullopt;
    } else if (levels_.back() == Level::Components) {
        const bool kept = newComponent(kind) != nullptr;
        followed =
            kept && kind == JsonKind::Object ? std::optional(Level::Component) : std::nullopt;
    } else if (member_ != nullptr) {
        member_->kind = kind;
        member_->text.clear();
        const bool list =
            member_ == &table_.members[JsonTable::Components] && kind == JsonKind::List;
        followed = list ? std::optional(Level::Components) : std::nullopt;
    }
    member_ = nullptr;
    if (followed) {
        levels_.push_back(*followed);
    } else {
        ++passedDepth_;
    }
    return true;
}

bool TableReader::close() {
    if (passedDepth_ > 0) {
        --passedDepth_;
    } else if (!levels_.empty()) {
        levels_.pop_back();
    }
    return true;
}

JsonComponent* TableReader::newComponent(JsonKind kind, std::string text) {
    if (table_.components.size() == JsonComponentsKept) {
        return nullptr;
    }
    JsonComponent& component = table_.components.emplace_back();
    component.entry.kind = kind;
    component.entry.text = std::move(text);
    return &component;
}

}  // namespace

std::string jsonValueName(const JsonMember& member) {
    switch (member.kind) {
        case JsonKind::String:
            return "a string";
        case JsonKind::Number:
            return "a number";
        case JsonKind::Object:
            return "an object";
        case JsonKind::List:
            return "a list";
        case JsonKind::Boolean:
        case JsonKind::Null:
            return member.text;
        case JsonKind::Absent:
            break;
    }
    return "nothing";
}

JsonTable readJsonTable(std::string_view bytes) {
    JsonTable table;
    TableReader reader(bytes, table);
    nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &reader);
    return table;
}

bool isJsonObjectText(std::string_view bytes) {
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    const auto first = std::find_if_not(bytes.begin(), bytes.end(), isJsonBlank);
    return first != bytes.end() && *first == '{';
}

bool tellsWhetherJson(std::string_view bytes) {
    if (bytes.size() < ByteOrderMark.size() && ByteOrderMark.starts_with(bytes)) {
        return false;
    }
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    return std::find_if_not(bytes.begin(), bytes.end(), isJsonBlank) != bytes.end();
}

}  // namespace kavren
