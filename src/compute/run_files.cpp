#include "compute/run_files.h"

#include <cstring>
#include <string>

#include "compute/checked_write.h"

namespace kavren {

void closeRunFiles(RunFiles& files, const char* location) {
    if (int code = files.data.close()) {
        throw RuntimeError{code, location,
                           std::string(std::strerror(code)) + ": " + files.data.path()};
    }
    closeChecked(files.summary, location);
    closeChecked(files.aggregation, location);
}

}  // namespace kavren
