// Text of the filler records: an immutable run of 16-bit code units shared by reference, or
// absent (no text at all, which is not the same as the empty text). Copies share the one text;
// the copy operations are out of line so that the many generated statements stay small.
#pragma once

#include <cstddef>
#include <string_view>

namespace filler {

class Text {
public:
    Text() noexcept = default;  // absent
    Text(const Text& o) noexcept;
    Text(Text&& o) noexcept : rep_(o.rep_) { o.rep_ = nullptr; }
    Text& operator=(const Text& o) noexcept;
    Text& operator=(Text&& o) noexcept;
    ~Text();

    // A new text holding a copy of these code units.
    static Text of(std::u16string_view units);
    static Text fromUtf8(std::string_view s);

    bool isAbsent() const noexcept { return rep_ == nullptr; }
    // The code units; empty when absent.
    std::u16string_view view() const noexcept;
    std::size_t size() const noexcept { return view().size(); }
    // Whether both hold the one shared text (or are both absent).
    bool sharesWith(const Text& o) const noexcept { return rep_ == o.rep_; }

    // Equal when both are absent, or both hold texts with the same code units.
    friend bool operator==(const Text& a, const Text& b) noexcept {
        if (a.isAbsent() || b.isAbsent()) return a.isAbsent() == b.isAbsent();
        return a.view() == b.view();
    }

private:
    struct Rep;
    explicit Text(Rep* r) noexcept : rep_(r) {}
    Rep* rep_ = nullptr;
};

}  // namespace filler
