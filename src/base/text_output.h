#pragma once

#include <string>
#include <string_view>

namespace kavren {

// Where the program's text goes outside the screen: a command's standard output, the lines
// of a run on standard error, or text held in memory (what a run says before it is known
// whether to say it, and what tests read). The program writes its text itself, with no C++
// stream: the streams' start-up costs every run, and their locale is never used.
class TextOutput {
  public:
    TextOutput() = default;
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    virtual ~TextOutput() = default;

    // Writes `text` after what came before, or holds it to be written by flush().
    virtual void put(std::string_view text) = 0;
    // Writes what is held. Gives 0, or the system's error code of the first write that
    // failed; after a failure nothing more is written.
    virtual int flush() = 0;
};

// Text held in memory, in the order it was put.
class HeldText final : public TextOutput {
  public:
    void put(std::string_view text) override { text_.append(text); }
    int flush() override { return 0; }

    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

  private:
    std::string text_;
};

}  // namespace kavren
