// Text construction and UTF-8 conversion (the records keep UTF-16 code units).
#include "filler/runtime/Text.h"

#include <string>

#include "core/Utf8.h"

namespace filler {

// Records are used from one thread at a time, so the count needs no atomics.
struct Text::Rep {
    // Number of Text objects that point here; the one that brings it to zero deletes the Rep.
    std::size_t refs;
    std::u16string units;
};

Text::Text(const Text& o) noexcept : rep_(o.rep_) {
    if (rep_) ++rep_->refs;
}

Text& Text::operator=(const Text& o) noexcept {
    // Counting o up before letting go of the old text keeps self-assignment alive: a sole owner
    // goes 1, 2, 1 instead of reaching 0 and deleting the text it is about to keep.
    if (o.rep_) ++o.rep_->refs;
    Rep* old = rep_;
    rep_ = o.rep_;
    if (old && --old->refs == 0) delete old;
    return *this;
}

Text& Text::operator=(Text&& o) noexcept {
    // Without this test a self-move would null its own pointer and lose the text.
    if (this != &o) {
        Rep* old = rep_;
        rep_ = o.rep_;
        o.rep_ = nullptr;
        if (old && --old->refs == 0) delete old;
    }
    return *this;
}

Text::~Text() {
    if (rep_ && --rep_->refs == 0) delete rep_;
}

// The Rep starts at 1 for the Text returned here, because the private constructor takes the
// pointer without counting.
Text Text::of(std::u16string_view units) { return Text(new Rep{1, std::u16string(units)}); }

std::u16string_view Text::view() const noexcept { return rep_ ? std::u16string_view(rep_->units) : std::u16string_view(); }

Text Text::fromUtf8(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        hv::utf8::Sequence seq = hv::utf8::decodeAt(s, i);
        i += seq.size;
        char32_t cp = seq.codePoint;
        if (cp >= 0x10000) {
            // Code points above 0xFFFF become a surrogate pair: 0x1F600 leaves 0xF600, whose upper
            // bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return Text::of(out);
}

}  // namespace filler
