#include "base/program_end.h"

#include <cstring>

namespace kavren {

RuntimeError fileOperationError(int code, std::string_view location, std::string_view path) {
    std::string detail = std::strerror(code);
    detail.append(": ").append(path);
    return RuntimeError{code, std::string(location), std::move(detail)};
}

}  // namespace kavren
