#include "compute/run_files.h"

#include "compute/checked_write.h"

namespace kavren {

void closeRunFiles(RunFiles& files, const char* location) {
    if (int code = files.data.close()) {
        throw fileOperationError(code, location, files.data.path());
    }
    closeChecked(files.summary, location);
    closeChecked(files.aggregation, location);
}

}  // namespace kavren
