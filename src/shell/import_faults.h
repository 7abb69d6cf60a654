#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kavren {

// The line of a message on the command line's header texts, and on the table as a whole.
inline constexpr int OptionsLine = 0;
inline constexpr int WholeTable = -1;

// A message of the import: the line it is on (OptionsLine, WholeTable or a line of the file)
// and what it says.
struct ImportFault {
    int line = 0;
    std::string what;
    friend bool operator==(const ImportFault&, const ImportFault&) = default;
};

// At most this many faults are said for one file; the rest are counted.
inline constexpr std::size_t MaxImportFaults = 20;

// What importing a table gives besides the assessment: its faults (at most MaxImportFaults,
// then one "... and N more faults" on the whole table) and what it passed over (rows above
// the header, columns not read, total rows), said whether or not it succeeds.
struct ImportOutcome {
    std::vector<ImportFault> faults;
    std::vector<ImportFault> notes;
};

// The faults of a table as they are found: the first MaxImportFaults kept, the rest counted.
class FaultList {
  public:
    void add(int line, std::string what) {
        if (kept_.size() < MaxImportFaults) {
            kept_.push_back({line, std::move(what)});
        } else {
            ++more_;
        }
    }
    bool empty() const { return kept_.empty(); }
    // The faults of `other` after these, as if each had been added here.
    void addAll(FaultList&& other) {
        for (ImportFault& fault : other.kept_) {
            add(fault.line, std::move(fault.what));
        }
        more_ += other.more_;
    }
    // The faults kept, then one that says how many more there were.
    std::vector<ImportFault> take() {
        if (more_ > 0) {
            kept_.push_back({WholeTable, "... and " + std::to_string(more_) +
                                             (more_ == 1 ? " more fault" : " more faults")});
        }
        return std::move(kept_);
    }

  private:
    std::vector<ImportFault> kept_;
    std::size_t more_ = 0;
};

}  // namespace kavren
