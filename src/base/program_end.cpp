#include "base/program_end.h"

#include "base/locale_categories.h"

namespace kavren {

RuntimeError fileOperationError(int code, std::string_view location, std::string_view path) {
    std::string detail = systemErrorText(code);
    detail.append(": ").append(path);
    return RuntimeError{code, std::string(location), std::move(detail)};
}

std::vector<std::string> runtimeErrorLines(const RuntimeError& error,
                                           const LocaleCharset& charset) {
    std::vector<std::string> lines{"Runtime error " + std::to_string(error.number) + " at " +
                                   (error.location.empty() ? "KAVREN" : error.location) + "."};
    if (!error.detail.empty()) {
        lines.push_back(printableText(error.detail, charset));
    }
    return lines;
}

}  // namespace kavren
