/*
 * Walks the parts of a TrueType file that stb_truetype reads and reports the first thing that
 * would not fit. The steps run in a fixed order: the directory gives the table ranges, the metrics
 * give the glyph count and offset format, the locations give each glyph's bytes, and the outlines
 * and character map build on those. The kerning tables come last and may be absent. The byte
 * readers test nothing themselves, so a range test, or a minimum length checked earlier, has to
 * come before a read.
 */
#include "ui/FontCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/Log.h"

namespace hv {

namespace {

// Vertices one glyph may expand to (composites included): far above any real font.
constexpr std::uint64_t kMaxGlyphVertices = 1u << 18;
// Limits the recursion between glyph() and composite(): depths 0 to 8 are walked and 9 fails. A
// component already counted returns before this test.
constexpr int kMaxComponentDepth = 8;

struct Span {
    std::uint64_t begin = 0, end = 0;  // absolute byte range
    // The order of the tests keeps end - off from wrapping below zero. For the range 100..110, six
    // bytes at 104 fit and seven do not; zero bytes at 110 fit.
    bool holds(std::uint64_t off, std::uint64_t len) const { return off >= begin && off <= end && len <= end - off; }
};

// Serves one check of one buffer, which it neither copies nor owns, so the bytes must stay in
// place while run() works.
class Checker {
public:
    Checker(const unsigned char* d, size_t n) : d_(d), n_(n) {}

    // The && chain stops at the first step that fails, and later steps depend on members set by
    // earlier ones. why is left alone on success.
    bool run(std::string& why) {
        bool ok = directory() && metrics() && locations() && glyphs() && cmap() && kern() && gpos();
        if (!ok) why = why_;
        return ok;
    }

private:
    const unsigned char* d_;
    size_t n_;
    std::string why_;
    Span cmap_, loca_, head_, glyf_, hhea_, hmtx_, kern_, gpos_, maxp_;
    int numGlyphs_ = 0;
    int locFormat_ = 0;
    std::vector<std::uint32_t> glyphStart_, glyphEnd_;  // absolute, per glyph
    std::vector<std::uint64_t> vertices_;  // per glyph, once counted
    std::vector<std::uint8_t> visit_;      // 0 new, 1 in progress, 2 done

    // Keeps the first message and returns false, so a caller can report and leave in one
    // statement.
    bool fail(const std::string& what) {
        if (why_.empty()) why_ = what;
        return false;
    }
    // Font numbers are big-endian: the bytes 1 and 2 give 258. The caller must already know that
    // both bytes exist.
    std::uint16_t u16(std::uint64_t o) const { return static_cast<std::uint16_t>(d_[o] << 8 | d_[o + 1]); }
    std::int16_t s16(std::uint64_t o) const { return static_cast<std::int16_t>(u16(o)); }
    std::uint32_t u32(std::uint64_t o) const {
        // The bytes are widened to unsigned first, since a top byte of 128 or more shifted by 24
        // would not fit a signed int.
        return static_cast<std::uint32_t>(d_[o]) << 24 | static_cast<std::uint32_t>(d_[o + 1]) << 16 |
               static_cast<std::uint32_t>(d_[o + 2]) << 8 | d_[o + 3];
    }

    // stb_truetype takes the first table with a tag; an offset of 0 counts as absent.
    bool table(const char* tag, Span& out, bool required, std::uint64_t minLength) {
        const int count = u16(4);
        for (int i = 0; i < count; ++i) {
            const std::uint64_t rec = 12 + 16 * static_cast<std::uint64_t>(i);
            if (std::memcmp(d_ + rec, tag, 4) != 0) continue;
            const std::uint32_t off = u32(rec + 8);
            if (off == 0) break;
            out = {off, static_cast<std::uint64_t>(off) + u32(rec + 12)};
            if (out.end - out.begin < minLength) return fail(str("the '", tag, "' table is too short"));
            return true;
        }
        if (required) return fail(str("no '", tag, "' table"));
        // An absent optional table leaves out at its zero begin, which kern() and gpos() take as
        // nothing to check.
        return true;
    }

    bool directory() {
        if (n_ < 12) return fail("too short for a font");
        const std::uint32_t version = u32(0);
        if (version != 0x00010000u && std::memcmp(d_, "true", 4) != 0)
            return fail(std::memcmp(d_, "OTTO", 4) == 0   ? "CFF outlines are not supported"
                        : std::memcmp(d_, "ttcf", 4) == 0 ? "font collections are not supported"
                                                          : "not a TrueType font");
        const std::uint64_t count = u16(4);
        // The header takes 12 bytes and each record 16, so ten tables need 172 bytes.
        if (12 + 16 * count > n_) return fail("the table directory is cut short");
        // Tests all records, including tables not used here. The ranges that table() takes later
        // therefore lie inside the buffer, and a test against a range is enough from then on.
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t rec = 12 + 16 * i;
            const std::uint64_t off = u32(rec + 8), len = u32(rec + 12);
            if (off > n_ || len > n_ - off) {
                return fail(str("the '", std::string(reinterpret_cast<const char*>(d_ + rec), 4),
                                "' table lies past the end of the file (the file is cut short)"));
            }
        }
        // The minimum lengths cover fixed offsets that later steps read without a test of their
        // own: metrics() reads bytes 34 and 35 of 'hhea', hence 36, and bytes 4 and 5 of 'maxp',
        // hence 6.
        return table("cmap", cmap_, true, 4) && table("loca", loca_, true, 0) && table("head", head_, true, 54) &&
               table("glyf", glyf_, true, 0) && table("hhea", hhea_, true, 36) && table("hmtx", hmtx_, true, 0) &&
               table("maxp", maxp_, true, 6) && table("kern", kern_, false, 0) && table("GPOS", gpos_, false, 0);
    }

    bool metrics() {
        numGlyphs_ = u16(maxp_.begin + 4);
        if (numGlyphs_ < 1) return fail("the font has no glyphs");
        locFormat_ = u16(head_.begin + 50);
        if (locFormat_ > 1) return fail("unknown glyph location format");
        const int ascent = s16(hhea_.begin + 4), descent = s16(hhea_.begin + 6);
        // stb_truetype divides by ascent minus descent when it scales to a pixel height, so the
        // difference must be above zero.
        if (ascent <= descent) return fail("the ascent is not above the descent");
        const int longMetrics = u16(hhea_.begin + 34);
        // Also keeps the subtraction below from going negative, which would turn into a huge
        // unsigned length.
        if (longMetrics < 1 || longMetrics > numGlyphs_) return fail("bad number of horizontal metrics");
        // The first longMetrics glyphs take 4 bytes each and the rest 2. With 100 glyphs and 3
        // long metrics that is 12 + 194 = 206 bytes.
        const std::uint64_t need = 4 * static_cast<std::uint64_t>(longMetrics) + 2 * static_cast<std::uint64_t>(numGlyphs_ - longMetrics);
        if (!hmtx_.holds(hmtx_.begin, need)) return fail("the 'hmtx' table is cut short");
        return true;
    }

    bool locations() {
        const std::uint64_t entry = locFormat_ == 0 ? 2 : 4;
        // There is one entry more than there are glyphs, because a glyph ends where the next one
        // starts.
        if (!loca_.holds(loca_.begin, entry * (static_cast<std::uint64_t>(numGlyphs_) + 1)))
            return fail("the 'loca' table is cut short");
        glyphStart_.resize(static_cast<size_t>(numGlyphs_));
        glyphEnd_.resize(static_cast<size_t>(numGlyphs_));
        auto at = [&](int g) -> std::uint64_t {
            const std::uint64_t o = loca_.begin + entry * static_cast<std::uint64_t>(g);
            // The short format stores half the offset, so a stored 50 means byte 100.
            return locFormat_ == 0 ? 2 * static_cast<std::uint64_t>(u16(o)) : u32(o);
        };
        for (int g = 0; g < numGlyphs_; ++g) {
            const std::uint64_t a = at(g), b = at(g + 1);
            // Equal offsets are allowed and mean a glyph with no outline. With a <= b, testing b
            // against the table's length covers both.
            if (a > b || b > glyf_.end - glyf_.begin) return fail(str("glyph ", g, " lies outside the 'glyf' table"));
            glyphStart_[static_cast<size_t>(g)] = static_cast<std::uint32_t>(glyf_.begin + a);
            glyphEnd_[static_cast<size_t>(g)] = static_cast<std::uint32_t>(glyf_.begin + b);
        }
        return true;
    }

    // Each glyph is walked once. A component may be reached through a composite before its own
    // turn, and the loop then finds it done.
    bool glyphs() {
        vertices_.assign(static_cast<size_t>(numGlyphs_), 0);
        visit_.assign(static_cast<size_t>(numGlyphs_), 0);
        for (int g = 0; g < numGlyphs_; ++g)
            if (!glyph(g, 0)) return false;
        return true;
    }

    // Walks glyph g as stb_truetype's outline reader does; counts the vertices it makes.
    bool glyph(int g, int depth) {
        const size_t i = static_cast<size_t>(g);
        if (visit_[i] == 2) return true;
        if (visit_[i] == 1) return fail(str("glyph ", g, " contains itself"));
        if (depth > kMaxComponentDepth) return fail(str("glyph ", g, ": components nested too deep"));
        // Set before going into the components: if glyph 5 names 7 and 7 names 5, the walk comes
        // back to 5 in state 1 and fails instead of recursing without end.
        visit_[i] = 1;
        const Span s{glyphStart_[i], glyphEnd_[i]};
        std::uint64_t verts = 0;
        // A glyph without bytes, such as a space, skips the walk and counts zero vertices.
        if (s.end > s.begin) {
            if (!s.holds(s.begin, 10)) return fail(str("glyph ", g, " is cut short"));
            const int contours = s16(s.begin);
            if (contours > 0 && !simple(g, s, contours, verts)) return false;
            if (contours < 0 && !composite(g, s, depth, verts)) return false;
        }
        if (verts > kMaxGlyphVertices) return fail(str("glyph ", g, " has too many points"));
        vertices_[i] = verts;
        visit_[i] = 2;
        return true;
    }

    bool simple(int g, const Span& s, int contours, std::uint64_t& verts) {
        const std::uint64_t ends = s.begin + 10;
        // Two bytes for each contour's end, and two more for the instruction length that follows
        // them.
        if (!s.holds(ends, 2 * static_cast<std::uint64_t>(contours) + 2)) return fail(str("glyph ", g, " is cut short"));
        int previous = -1;
        for (int c = 0; c < contours; ++c) {
            const int e = u16(ends + 2 * static_cast<std::uint64_t>(c));
            // The ends must rise strictly, because the last one sets the point count: ends 3 and 7
            // mean 8 points.
            if (e <= previous) return fail(str("glyph ", g, ": contour ends out of order"));
            previous = e;
        }
        const std::uint64_t points = static_cast<std::uint64_t>(previous) + 1;
        const std::uint64_t instructions = u16(ends + 2 * static_cast<std::uint64_t>(contours));
        // The instructions are skipped without a test here; p is tested before the first flag is
        // read, and there is at least one point.
        std::uint64_t p = ends + 2 * static_cast<std::uint64_t>(contours) + 2 + instructions;
        std::vector<std::uint8_t> flags(points);
        std::uint8_t flag = 0;
        int repeat = 0;
        for (std::uint64_t k = 0; k < points; ++k) {
            if (repeat == 0) {
                if (!s.holds(p, 1)) return fail(str("glyph ", g, ": flags cut short"));
                flag = d_[p++];
                if (flag & 8) {
                    if (!s.holds(p, 1)) return fail(str("glyph ", g, ": flags cut short"));
                    // The byte after a repeating flag says how many further points share it, so a
                    // count of 3 covers four points.
                    repeat = d_[p++];
                }
            } else {
                --repeat;
            }
            flags[k] = flag;
        }
        std::uint64_t bytes = 0;
        for (std::uint8_t f : flags) {
            // Bit 2 means a one-byte x; without it, bit 16 means x is unchanged and takes no
            // bytes, and otherwise x takes two. The next line does the same for y with bits 4 and
            // 32. A flag of 34 thus adds 1 for x and 0 for y.
            bytes += (f & 2) ? 1 : (f & 16) ? 0 : 2;
            bytes += (f & 4) ? 1 : (f & 32) ? 0 : 2;
        }
        // The x and y values lie one after the other, so a single test of their summed size covers
        // both.
        if (!s.holds(p, bytes)) return fail(str("glyph ", g, ": coordinates cut short"));
        // The upper bound by which stb_truetype sizes its vertex array: 8 points in 2 contours
        // count as 12.
        verts = points + 2 * static_cast<std::uint64_t>(contours);
        return true;
    }

    bool composite(int g, const Span& s, int depth, std::uint64_t& verts) {
        std::uint64_t p = s.begin + 10;
        bool more = true;
        while (more) {
            if (!s.holds(p, 4)) return fail(str("glyph ", g, ": component cut short"));
            const int flags = u16(p);
            const int child = s16(p + 2);
            p += 4;
            if (!(flags & 2)) return fail(str("glyph ", g, ": components placed by matching points are not supported"));
            // Bit 1 makes the two offsets words instead of bytes. After them comes an optional
            // scale: 2 bytes for one factor, 4 for x and y, 8 for a full 2 x 2 matrix. Flags of 11
            // give 4 + 4 + 2 = 10 bytes for the component.
            p += (flags & 1) ? 4 : 2;
            if (flags & 8) p += 2;
            else if (flags & 64) p += 4;
            else if (flags & 128) p += 8;
            // Nothing is read between the steps above and this test, so p may have run past the
            // end until here.
            if (p > s.end) return fail(str("glyph ", g, ": component cut short"));
            if (child < 0 || child >= numGlyphs_) return fail(str("glyph ", g, ": component names no glyph"));
            // On success the child's count is in vertices_, whether it was walked now or earlier.
            if (!glyph(child, depth + 1)) return false;
            verts += vertices_[static_cast<size_t>(child)];
            // A child counts each time it is named, though it is walked once: 100000 vertices
            // named three times make 300000, above the limit of 262144. Testing inside the loop
            // stops a long component list early.
            if (verts > kMaxGlyphVertices) return fail(str("glyph ", g, " has too many points"));
            // Bit 32 says that another component follows.
            more = flags & 32;
        }
        return true;
    }

    bool glyphId(std::uint64_t id, const char* where) {
        if (id >= static_cast<std::uint64_t>(numGlyphs_)) return fail(str("the character map (", where, ") names glyph ", id, ", past the last one"));
        return true;
    }

    // The character map stb_truetype picks: the last Unicode encoding record.
    bool cmap() {
        const std::uint64_t count = u16(cmap_.begin + 2);
        if (!cmap_.holds(cmap_.begin + 4, 8 * count)) return fail("the 'cmap' table is cut short");
        // Zero can stand for none found, because table() treats a table at offset 0 as absent and
        // so cmap_.begin is above 0.
        std::uint64_t map = 0;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t rec = cmap_.begin + 4 + 8 * i;
            const int platform = u16(rec), encoding = u16(rec + 2);
            if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) map = cmap_.begin + u32(rec + 4);
        }
        if (map == 0) return fail("no Unicode character map");
        if (!cmap_.holds(map, 4)) return fail("the character map lies outside the 'cmap' table");
        const int format = u16(map);
        switch (format) {
            case 0: return cmap0(map);
            case 4: return cmap4(map);
            case 6: return cmap6(map);
            case 12:
            case 13: return cmap12(map, format);
            default: return fail(str("character map format ", format, " is not supported"));
        }
    }

    bool cmap0(std::uint64_t map) {
        const std::uint64_t length = u16(map + 2);
        if (length < 6 || !cmap_.holds(map, length)) return fail("the character map is cut short");
        // One byte per character follows the 6-byte header, and each byte is a glyph number.
        for (std::uint64_t k = 6; k < length; ++k)
            if (!glyphId(d_[map + k], "format 0")) return false;
        return true;
    }

    bool cmap6(std::uint64_t map) {
        if (!cmap_.holds(map, 10)) return fail("the character map is cut short");
        const std::uint64_t count = u16(map + 8);
        if (!cmap_.holds(map + 10, 2 * count)) return fail("the character map is cut short");
        // The first character code is not needed: a lookup lands on one of these entries whatever
        // the code, so checking the entries is enough.
        for (std::uint64_t k = 0; k < count; ++k)
            if (!glyphId(u16(map + 10 + 2 * k), "format 6")) return false;
        return true;
    }

    bool cmap4(std::uint64_t map) {
        if (!cmap_.holds(map, 14)) return fail("the character map is cut short");
        const std::uint64_t length = u16(map + 2);
        // May reach past the table until the next line has tested the length; it is not used
        // before that.
        const Span sub{map, map + length};
        if (!cmap_.holds(map, length)) return fail("the character map is cut short");
        const std::uint64_t segCountX2 = u16(map + 6);
        const std::uint64_t seg = segCountX2 / 2;
        if (seg == 0 || segCountX2 % 2) return fail("bad character map segment count");
        // The binary search reads only inside the arrays when its header is the standard one.
        std::uint64_t range = 1, selector = 0;
        // Finds the largest power of two not above seg. For 39 segments range is 32 and selector
        // 5, so the header must hold 64, 5 and 14.
        while (range * 2 <= seg) {
            range *= 2;
            ++selector;
        }
        if (u16(map + 8) != 2 * range || u16(map + 10) != selector || u16(map + 12) != 2 * (seg - range))
            return fail("bad character map search header");
        // Four parallel arrays of seg two-byte values, with two bytes of padding after the end
        // codes; that makes the 8 * seg + 2 tested below.
        const std::uint64_t endCodes = map + 14, startCodes = endCodes + 2 * seg + 2, deltas = startCodes + 2 * seg,
                            rangeOffsets = deltas + 2 * seg;
        if (!sub.holds(endCodes, 8 * seg + 2)) return fail("the character map is cut short");
        // Starts at -1 so that a first segment ending at code 0 is accepted.
        std::int64_t previousEnd = -1;
        for (std::uint64_t k = 0; k < seg; ++k) {
            const std::int64_t end = u16(endCodes + 2 * k), start = u16(startCodes + 2 * k);
            if (end <= previousEnd || start > end) return fail("character map segments out of order");
            const int delta = s16(deltas + 2 * k);
            const std::uint64_t offset = u16(rangeOffsets + 2 * k);
            // A code point reaches the first segment whose end is not below it.
            for (std::int64_t c = start > previousEnd ? start : previousEnd + 1; c <= end; ++c) {
                std::uint64_t id;
                if (offset == 0) {
                    // The sum wraps at 65536, which the cast carries out: code 40 with delta -29
                    // gives 11, and code 3 with delta -4 gives 65535.
                    id = static_cast<std::uint16_t>(c + delta);
                } else {
                    // The offset counts in bytes from this segment's own slot in rangeOffsets.
                    // With k = 0, offset 8 and the fourth code of the segment, the entry lies 8 +
                    // 6 = 14 bytes in.
                    const std::uint64_t at = rangeOffsets + 2 * k + offset + 2 * static_cast<std::uint64_t>(c - start);
                    if (!sub.holds(at, 2)) return fail("the character map's glyph array is cut short");
                    id = u16(at);
                }
                if (!glyphId(id, "format 4")) return false;
            }
            previousEnd = end;
        }
        return true;
    }

    bool cmap12(std::uint64_t map, int format) {
        if (!cmap_.holds(map, 16)) return fail("the character map is cut short");
        const std::uint64_t length = u32(map + 4);
        const std::uint64_t groups = u32(map + 12);
        // The sum is made in 64 bits, so a huge group count cannot wrap, and the loop stays within
        // the tested length.
        if (!cmap_.holds(map, length) || 16 + 12 * groups > length) return fail("the character map is cut short");
        for (std::uint64_t k = 0; k < groups; ++k) {
            const std::uint64_t rec = map + 16 + 12 * k;
            const std::uint64_t first = u32(rec), last = u32(rec + 4), glyph = u32(rec + 8);
            if (first > last) return fail("character map groups out of order");
            // In format 12 the glyph rises with the code, so the last code has the highest number:
            // codes 65 to 90 from glyph 36 end at 61. In format 13 the whole group shares one
            // glyph.
            if (!glyphId(format == 12 ? glyph + (last - first) : glyph, "format 12")) return false;
        }
        return true;
    }

    bool kern() {
        if (kern_.begin == 0) return true;
        const Span& t = kern_;
        // The length is asked for in stages, as a table given up at an early field need not hold
        // the later ones.
        if (!t.holds(t.begin, 4)) return fail("the 'kern' table is cut short");
        if (u16(t.begin + 2) < 1) return true;
        if (!t.holds(t.begin, 10)) return fail("the 'kern' table is cut short");
        if (u16(t.begin + 8) != 1) return true;
        if (!t.holds(t.begin, 12)) return fail("the 'kern' table is cut short");
        const std::uint64_t pairs = u16(t.begin + 10);
        // The pairs start at byte 18 and take 6 bytes each, so 100 pairs need 618 bytes. Just the
        // first subtable is checked.
        if (!t.holds(t.begin + 18, 6 * pairs)) return fail("the 'kern' table is cut short");
        return true;
    }

    // The pair-kerning lookups as stb_truetype walks them (it reads some fields before testing
    // them, so those must fit too).
    bool gpos() {
        if (gpos_.begin == 0) return true;
        const Span& t = gpos_;
        const std::uint64_t base = t.begin;
        if (!t.holds(base, 4)) return fail("the 'GPOS' table is cut short");
        // Versions other than 1.0 are passed over without a failure, and nothing more of them is
        // read.
        if (u16(base) != 1 || u16(base + 2) != 0) return true;
        if (!t.holds(base, 10)) return fail("the 'GPOS' table is cut short");
        const std::uint64_t list = base + u16(base + 8);
        if (!t.holds(list, 2)) return fail("the 'GPOS' lookup list lies outside the table");
        const std::uint64_t lookups = u16(list);
        if (!t.holds(list + 2, 2 * lookups)) return fail("the 'GPOS' lookup list is cut short");
        for (std::uint64_t i = 0; i < lookups; ++i) {
            // Offsets are relative to the structure that holds them: the list to the table, a
            // lookup to the list, a subtable to its lookup.
            const std::uint64_t lookup = list + u16(list + 2 + 2 * i);
            if (!t.holds(lookup, 6)) return fail("a 'GPOS' lookup lies outside the table");
            // Type 2 is pair adjustment; lookups of other types are skipped.
            if (u16(lookup) != 2) continue;
            const std::uint64_t subtables = u16(lookup + 4);
            if (!t.holds(lookup + 6, 2 * subtables)) return fail("a 'GPOS' lookup is cut short");
            for (std::uint64_t k = 0; k < subtables; ++k)
                if (!pairSubtable(lookup + u16(lookup + 6 + 2 * k))) return false;
        }
        return true;
    }

    // The largest index a coverage table can give, or -1 when it gives none.
    bool coverage(std::uint64_t at, std::int64_t& largest) {
        const Span& t = gpos_;
        largest = -1;
        if (!t.holds(at, 2)) return fail("a 'GPOS' coverage table lies outside the table");
        const int format = u16(at);
        if (format != 1 && format != 2) return true;
        if (!t.holds(at, 4)) return fail("a 'GPOS' coverage table is cut short");
        const std::uint64_t count = u16(at + 2);
        if (!t.holds(at + 4, (format == 1 ? 2 : 6) * count)) return fail("a 'GPOS' coverage table is cut short");
        if (format == 1) {
            // A glyph's index is its place in the list, so five glyphs give 4 and an empty list
            // gives -1.
            largest = static_cast<std::int64_t>(count) - 1;
            return true;
        }
        for (std::uint64_t k = 0; k < count; ++k) {
            const std::uint64_t rec = at + 4 + 6 * k;
            const std::int64_t first = u16(rec), last = u16(rec + 2), index = u16(rec + 4);
            // A range from glyph 10 to 14 that starts at index 3 reaches 7. A reversed range
            // matches no glyph and is left out.
            if (last >= first && index + (last - first) > largest) largest = index + (last - first);
        }
        return true;
    }

    // Format 1 is an array of two-byte classes after 6 bytes, format 2 a list of 6-byte ranges
    // after 4. Another format passes, as no more of it is read here.
    bool classDefinition(std::uint64_t at) {
        const Span& t = gpos_;
        if (!t.holds(at, 2)) return fail("a 'GPOS' class definition lies outside the table");
        const int format = u16(at);
        if (format == 1) {
            if (!t.holds(at, 6) || !t.holds(at + 6, 2 * static_cast<std::uint64_t>(u16(at + 4))))
                return fail("a 'GPOS' class definition is cut short");
        } else if (format == 2) {
            if (!t.holds(at, 4) || !t.holds(at + 4, 6 * static_cast<std::uint64_t>(u16(at + 2))))
                return fail("a 'GPOS' class definition is cut short");
        }
        return true;
    }

    bool pairSubtable(std::uint64_t table) {
        const Span& t = gpos_;
        if (!t.holds(table, 4)) return fail("a 'GPOS' pair table lies outside the table");
        std::int64_t largest = -1;
        if (!coverage(table + u16(table + 2), largest)) return false;
        // With no glyph covered the rest of the subtable is not reached, so its length does not
        // matter.
        if (largest < 0) return true;
        const int format = u16(table);
        if (format != 1 && format != 2) return true;
        if (!t.holds(table, 8)) return fail("a 'GPOS' pair table is cut short");
        // Goes on just for the layout in which the first glyph carries one two-byte advance and
        // the second nothing. The record sizes below rest on this.
        if (u16(table + 4) != 4 || u16(table + 6) != 0) return true;
        if (format == 1) {
            if (!t.holds(table, 10)) return fail("a 'GPOS' pair table is cut short");
            const std::uint64_t sets = u16(table + 8);
            // The coverage index selects the pair set, so a largest index of 7 needs at least 8
            // sets.
            if (static_cast<std::uint64_t>(largest) >= sets) return fail("'GPOS' coverage past its pair sets");
            if (!t.holds(table + 10, 2 * sets)) return fail("a 'GPOS' pair table is cut short");
            for (std::uint64_t k = 0; k < sets; ++k) {
                const std::uint64_t set = table + u16(table + 10 + 2 * k);
                // A count comes first, then 4 bytes per pair: the second glyph and the advance.
                if (!t.holds(set, 2) || !t.holds(set + 2, 4 * static_cast<std::uint64_t>(u16(set))))
                    return fail("a 'GPOS' pair set is cut short");
            }
            return true;
        }
        if (!t.holds(table, 16)) return fail("a 'GPOS' class pair table is cut short");
        if (!classDefinition(table + u16(table + 8)) || !classDefinition(table + u16(table + 10))) return false;
        const std::uint64_t classes1 = u16(table + 12), classes2 = u16(table + 14);
        // One two-byte advance for each combination of classes: 3 by 5 classes take 30 bytes after
        // the 16-byte header.
        if (!t.holds(table + 16, 2 * classes1 * classes2)) return fail("a 'GPOS' class pair table is cut short");
        return true;
    }
};

}  // namespace

// Makes a new Checker for each call, so nothing carries over between fonts. Null data is turned
// away here, and a size below 12 by the directory step; why is written just on failure.
bool checkTrueTypeFont(const unsigned char* data, size_t size, std::string& why) {
    if (!data) {
        why = "no data";
        return false;
    }
    return Checker(data, size).run(why);
}

}  // namespace hv
