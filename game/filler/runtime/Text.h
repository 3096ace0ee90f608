// Text of the filler records: an immutable run of 16-bit code units shared by reference, or
// absent (no text at all, which is not the same as the empty text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace filler {

class Text {
public:
    Text() noexcept = default;  // absent
    explicit Text(std::u16string units);
    static Text fromUtf8(std::string_view s);

    bool isAbsent() const noexcept { return !rep_; }
    // The code units; empty when absent.
    std::u16string_view view() const noexcept { return rep_ ? std::u16string_view(*rep_) : std::u16string_view(); }
    std::size_t size() const noexcept { return rep_ ? rep_->size() : 0; }
    std::string toUtf8() const;  // "" when absent
    // Whether both hold the one shared text (or are both absent).
    bool sharesWith(const Text& o) const noexcept { return rep_ == o.rep_; }

    // Equal when both are absent, or both hold texts with the same code units.
    friend bool operator==(const Text& a, const Text& b) noexcept {
        if (a.isAbsent() || b.isAbsent()) return a.isAbsent() == b.isAbsent();
        return a.view() == b.view();
    }

private:
    std::shared_ptr<const std::u16string> rep_;
};

}  // namespace filler
