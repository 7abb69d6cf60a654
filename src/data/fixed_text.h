#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace kavren {

// A byte text of at most MaxLength bytes, held in place. Any byte may occur (NUL and
// 128 to 255 included); longer input is cut to the maximum, never refused.
template <std::size_t MaxLength>
class FixedText {
  public:
    static constexpr std::size_t maxLength = MaxLength;

    FixedText() = default;
    explicit FixedText(std::string_view text) { assign(text); }

    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    void assign(std::string_view text) {
        length_ = static_cast<Length>(std::min(text.size(), MaxLength));
        std::copy_n(text.data(), length_, bytes_.data());
    }
    void clear() { length_ = 0; }

    std::string_view view() const { return {bytes_.data(), length_}; }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }

    bool operator==(const FixedText& other) const { return view() == other.view(); }
    bool operator==(std::string_view other) const { return view() == other; }

  private:
    // The length in one byte where it fits: a text takes hardly more room than its bytes.
    using Length = std::conditional_t<(MaxLength <= UINT8_MAX), std::uint8_t, std::size_t>;
    std::array<char, MaxLength> bytes_{};
    Length length_ = 0;
};

}  // namespace kavren
