#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "number/real.h"
#include "number/shortest_real_text.h"

namespace kavren {

// An export's text written in place: room is made a step ahead of the text's end (the memory
// `expected` asks for is taken at once, but only what is written is touched), and each piece
// is copied in where the text ends, numbers written where they go.
class ExportBuffer {
  public:
    explicit ExportBuffer(std::size_t expected) { text_.reserve(expected); }

    // A string literal (not any array of characters: all N - 1 bytes are taken): its length
    // is known, so the copy is a few moves.
    template <std::size_t N>
    void put(const char (&literal)[N]) {
        std::memcpy(room(N - 1), literal, N - 1);
        size_ += N - 1;
    }
    void put(std::string_view piece) {
        if (!piece.empty()) {
            std::memcpy(room(piece.size()), piece.data(), piece.size());
            size_ += piece.size();
        }
    }
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    // A computed number as the exports write it (exportedNumber's text).
    void putNumber(Real value) {
        size_ += static_cast<std::size_t>(
            writeShortestText(value, ExponentDigits::Fewest, room(ShortestText::Capacity)));
    }

    // The text written, the buffer left empty.
    std::string take() {
        text_.resize(size_);
        size_ = 0;
        return std::exchange(text_, std::string());
    }

  private:
    static constexpr std::size_t Step = 16 * 1024;

    char* room(std::size_t bytes) {
        if (size_ + bytes > text_.size()) {
            text_.resize(size_ + bytes + Step);
        }
        return text_.data() + size_;
    }

    std::string text_;
    std::size_t size_ = 0;
};

}  // namespace kavren
