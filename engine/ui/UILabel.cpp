/*
 * Breaks text into lines, places every printed code point and emits a quad for each visible glyph,
 * with extra copies for a shadow or outline. Setters that affect placement mark the label changed;
 * layout() then decodes the text, picks a strategy by overflow mode and has layoutAt fill the
 * cached glyphs and sizes. The size getters and fill() call layout() first, so they read current
 * results. Effect settings are read while filling and need no new layout.
 */
#include "ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "core/Utf8.h"
#include "ui/UIAtlas.h"

namespace hv {

namespace {
const char* const kAlignNames[] = {"Automatic", "Left", "Center", "Right"};
const char* const kOverflowNames[] = {"ShrinkContent", "ClampContent", "ResizeFreely", "ResizeHeight"};
const char* const kEffectNames[] = {"None", "Shadow", "Outline"};

// A half-open range of code point indices. The width of a line wrapped at a blank leaves out the
// blanks at its end, though they stay in the range.
struct Line {
    size_t begin, end;
    float width;
};

// Lines of the text at a font size; wrap breaks after blanks, or inside a word too long to fit.
std::vector<Line> breakLines(const std::u32string& cps, const UIFont& font, float size, float spacingX,
                             float maxWidth, bool wrap) {
    std::vector<Line> lines;
    size_t lineStart = 0;
    float x = 0;
    // breakAt is the index just after the latest blank, or npos when the line has none;
    // widthBeforeBlanks is the line's width where that run of blanks began.
    size_t breakAt = std::string::npos;
    float widthBeforeBlanks = 0;
    // lineStart is captured by reference: a code point that becomes first on its line loses its
    // kerning, so its advance can change after a break.
    auto advanceOf = [&](size_t i) {
        float a = font.advance(cps[i], size) + spacingX;
        if (i > lineStart && cps[i - 1] != U'\n') a += font.kerning(cps[i - 1], cps[i], size);
        return a;
    };
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t cp = cps[i];
        if (cp == U'\n') {
            lines.push_back({lineStart, i, x});
            lineStart = i + 1;
            x = 0;
            breakAt = std::string::npos;
            continue;
        }
        if (cp == U'\r') continue;
        float adv = advanceOf(i);
        // Blanks may overhang the limit, and i > lineStart gives each wrapped line at least one
        // code point even at a tiny width. Example: "ab cd" with advances of 10, no kerning and
        // maxWidth 35 reaches 40 at "c", so it pushes {0, 3, 20} and starts the next line at index
        // 3.
        if (wrap && cp != U' ' && x + adv > maxWidth && i > lineStart) {
            if (breakAt != std::string::npos && breakAt > lineStart) {
                lines.push_back({lineStart, breakAt, widthBeforeBlanks});
                lineStart = breakAt;
                x = 0;
                // The part of the word already passed moves to the new line and is measured again
                // there.
                for (size_t k = breakAt; k < i; ++k) x += advanceOf(k);
            } else {
                lines.push_back({lineStart, i, x});
                lineStart = i;
                x = 0;
            }
            breakAt = std::string::npos;
            adv = advanceOf(i);
        }
        if (cp == U' ') {
            if (i == lineStart || cps[i - 1] != U' ') widthBeforeBlanks = x;
            breakAt = i + 1;
        }
        x += adv;
    }
    // Pushed even when empty: empty text gives one line, and a final line break gives an empty
    // last line.
    lines.push_back({lineStart, cps.size(), x});
    return lines;
}
}  // namespace

UILabel::UILabel() {
    width_ = 200;
    height_ = 30;
}

void UILabel::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    markAsChanged();
}

size_t UILabel::length() const { return utf8::length(text_); }

bool UILabel::validUtf8() const { return utf8::isValid(text_); }

void UILabel::setFontSize(int s) {
    s = std::max(1, s);
    if (s == fontSize_) return;
    fontSize_ = s;
    markAsChanged();
}

void UILabel::setAlignment(UILabelAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    markAsChanged();
}

void UILabel::setOverflow(UILabelOverflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    markAsChanged();
}

void UILabel::setSpacing(int x, int y) {
    if (x == spacingX_ && y == spacingY_) return;
    spacingX_ = x;
    spacingY_ = y;
    markAsChanged();
}

void UILabel::setMaxLineCount(int n) {
    n = std::max(0, n);
    if (n == maxLineCount_) return;
    maxLineCount_ = n;
    markAsChanged();
}

Vector2 UILabel::printedSize() {
    layout();
    return printed_;
}
int UILabel::lineCount() {
    layout();
    return lines_;
}
float UILabel::finalFontSize() {
    layout();
    return finalSize_;
}
const std::vector<UILabel::PrintedGlyph>& UILabel::printedGlyphs() {
    layout();
    return glyphs_;
}

void UILabel::updateLayout() { layout(); }

// Borrows ResizeFreely for one layout so the widget takes the text's size. The second
// markAsChanged makes the next layout run under the restored mode.
void UILabel::makePixelPerfect() {
    UILabelOverflow keep = overflow_;
    overflow_ = UILabelOverflow::ResizeFreely;
    markAsChanged();
    layout();
    overflow_ = keep;
    markAsChanged();
}

void UILabel::layout() {
    if (laidOutStamp_ == changeStamp_) return;
    // A separate stamp ties decoding and the warning to a change of the label, not to each
    // layoutAt pass.
    if (checkedStamp_ != changeStamp_) {
        checkedStamp_ = changeStamp_;
        codepoints_ = utf8::decode(text_, &valid_);
        if (!valid_)
            Log::warning(str("UILabel '", transform().path(), "': the text is not valid UTF-8; bad bytes show as U+FFFD"));
    }
    const float inf = std::numeric_limits<float>::infinity();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    float size = static_cast<float>(fontSize_);
    switch (overflow_) {
        case UILabelOverflow::ResizeFreely:
            // The small subtraction absorbs rounding error: a width of 100.0004 becomes 100, not
            // 101. Glyph positions depend on the widget's rectangle, so a resize calls for a
            // second pass.
            layoutAt(size, inf, false, inf, false);
            if (resizeTo(static_cast<int>(std::ceil(printed_.x - 1e-3f)), static_cast<int>(std::ceil(printed_.y - 1e-3f))))
                layoutAt(size, inf, false, inf, false);
            break;
        case UILabelOverflow::ResizeHeight:
            layoutAt(size, w, true, inf, false);
            if (resizeTo(width_, static_cast<int>(std::ceil(printed_.y - 1e-3f)))) layoutAt(size, w, true, inf, false);
            break;
        case UILabelOverflow::ClampContent:
            layoutAt(size, w, true, h, true);
            break;
        case UILabelOverflow::ShrinkContent:
            layoutAt(size, w, true, inf, false);
            // Tries one size lower each time, wrapping anew, and stops at 1 even if the text still
            // does not fit. Width is tested too, since a single wide glyph can exceed it. Lines
            // cut by maxLineCount are not in printed_ and cause no shrinking.
            while (size > 1 && (printed_.y > h + 0.01f || printed_.x > w + 0.01f)) {
                size = std::max(1.0f, size - 1);
                layoutAt(size, w, true, inf, false);
            }
            break;
    }
    // Recorded last, so that a stamp change made while resizing does not bring on another layout.
    laidOutStamp_ = changeStamp_;
}

bool UILabel::resizeTo(int w, int h) {
    if (w == width_ && h == height_) return false;
    setDimensions(w, h);
    return true;
}

void UILabel::layoutAt(float size, float maxWidth, bool wrap, float maxHeight, bool clamp) {
    const UIFont& font = UIAtlas::get().font();
    finalSize_ = size;
    glyphs_.clear();
    std::vector<Line> lines = breakLines(codepoints_, font, size, static_cast<float>(spacingX_), maxWidth, wrap);
    float asc = font.ascent(size), desc = font.descent(size), gap = font.lineGap(size) + static_cast<float>(spacingY_);
    // The descent is subtracted, so it counts as negative below the baseline.
    float lineH = asc - desc;
    size_t keep = lines.size();
    if (clamp) {
        // The last line has no gap after it, so one gap is added to the height before dividing.
        // With lineH 20, gap 5 and maxHeight 70, floor(75.01 / 25) gives 3 lines, which take
        // exactly 70.
        size_t fit = lineH > 0 ? static_cast<size_t>(std::max(0.0f, std::floor((maxHeight + gap + 0.01f) / (lineH + gap)))) : 0;
        keep = std::min(keep, fit);
    }
    if (maxLineCount_ > 0) keep = std::min(keep, static_cast<size_t>(maxLineCount_));
    lines.resize(keep);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    float total = lines.empty() ? 0.0f : static_cast<float>(lines.size()) * lineH + static_cast<float>(lines.size() - 1) * gap;
    printed_ = {widest, total};
    lines_ = static_cast<int>(lines.size());

    Rect r = localRect();
    Vector2 po = pivotOffset();
    // The pivot decides the anchoring: at the top the text hangs from the upper edge, at the
    // bottom its last line rests on the lower edge, and anything between centres it.
    float top = po.y >= 0.99f ? r.yMax() : (po.y <= 0.01f ? r.yMin() + total : r.center().y + total * 0.5f);
    UILabelAlignment align = alignment_;
    if (align == UILabelAlignment::Automatic)
        align = po.x <= 0.01f ? UILabelAlignment::Left : (po.x >= 0.99f ? UILabelAlignment::Right : UILabelAlignment::Center);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        // y grows upward. With top 0, ascent 16, lineH 20 and gap 5, the baselines are -16 and
        // -41.
        float baseline = top - asc - static_cast<float>(k) * (lineH + gap);
        float x = r.xMin();
        if (align == UILabelAlignment::Center) x = r.center().x - l.width * 0.5f;
        else if (align == UILabelAlignment::Right) x = r.xMax() - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            char32_t cp = codepoints_[i];
            if (cp == U'\r' || cp == U'\n') continue;
            float adv = font.advance(cp, size) + static_cast<float>(spacingX_);
            // Advance and kerning must match those in breakLines, or the glyphs would not fill the
            // line width used for alignment.
            if (i > l.begin) x += font.kerning(codepoints_[i - 1], cp, size);
            glyphs_.push_back({cp, x, baseline, adv});
            x += adv;
        }
    }
}

void UILabel::emitGlyphs(UIGeometry& g, Vector2 offset, std::uint32_t colour) {
    UIAtlas& atlas = UIAtlas::get();
    const UIAffine& A = g.affine();
    float ppu = A.pixelsPerUnit();
    if (ppu <= 0) return;
    float px = finalSize_ * ppu;
    // Glyphs are requested at a whole pixel size from 1 to 160, and ratio scales them to the exact
    // one: 25.2 px uses size 25 with ratio 1.008, and 200 px uses 160 with ratio 1.25.
    int bake = std::clamp(static_cast<int>(std::lround(px)), 1, 160);
    float ratio = px / static_cast<float>(bake);
    bool aligned = A.axisAligned() && A.a > 0 && A.e > 0;
    for (const PrintedGlyph& pg : glyphs_) {
        if (pg.cp == U' ' || pg.cp == U'\t' || pg.cp < 32) continue;
        const UIGlyph* gl = atlas.glyph(pg.cp, bake);
        // Skipping a glyph leaves its space in place, because pen positions were fixed during
        // layout.
        if (!gl || !gl->valid || gl->width == 0) continue;
        float gw = static_cast<float>(gl->width) * ratio, gh = static_cast<float>(gl->height) * ratio;
        // Without rotation or mirroring, corners are rounded to whole pixels to keep text sharp.
        // Otherwise the quad is built in local units, so pixel measures are divided by ppu.
        if (aligned) {
            Vector2 pen = A.apply({pg.x + offset.x, pg.y + offset.y});
            float x0 = std::round(pen.x + gl->xoff * ratio);
            float yTop = std::round(pen.y - gl->yoff * ratio);
            g.pixelQuad(x0, yTop - gh, x0 + gw, yTop, gl->u0, gl->v1, gl->u1, gl->v0, colour);
        } else {
            float lx0 = pg.x + offset.x + gl->xoff * ratio / ppu;
            float lyTop = pg.y + offset.y - gl->yoff * ratio / ppu;
            g.quad(lx0, lyTop - gh / ppu, lx0 + gw / ppu, lyTop, gl->u0, gl->v1, gl->u1, gl->v0, colour);
        }
    }
}

void UILabel::fill(UIGeometry& g) {
    layout();
    if (glyphs_.empty()) return;
    if (effect_ != UILabelEffect::None) {
        Color ec = effectColor_;
        // Multiplying by the label's alpha makes the effect fade with the text: 0.5 and 0.5 give
        // 0.25.
        ec.a *= color_.a;
        std::uint32_t c = g.rgba(ec);
        Vector2 d = effectDistance_;
        if (effect_ == UILabelEffect::Shadow) {
            emitGlyphs(g, {d.x, -d.y}, c);
        } else {
            // An outline is four copies shifted diagonally, emitted ahead of the text itself.
            emitGlyphs(g, {d.x, -d.y}, c);
            emitGlyphs(g, {-d.x, -d.y}, c);
            emitGlyphs(g, {d.x, d.y}, c);
            emitGlyphs(g, {-d.x, d.y}, c);
        }
    }
    emitGlyphs(g, {0, 0}, g.rgba(color_));
}

void UILabel::fields(Fields& f) {
    UIWidget::fields(f);
    f("text", text_);
    f("fontSize", fontSize_);
    uienum::field(f, "alignment", alignment_, kAlignNames);
    uienum::field(f, "overflow", overflow_, kOverflowNames);
    f("spacingX", spacingX_);
    f("spacingY", spacingY_);
    f("maxLineCount", maxLineCount_);
    uienum::field(f, "effect", effect_, kEffectNames);
    f("effectColor", effectColor_);
    f("effectDistance", effectDistance_);
    // Loading writes the members without going through the setters, so their lower limits and the
    // change mark are applied here.
    if (f.mode() == Fields::Mode::Load) {
        fontSize_ = std::max(1, fontSize_);
        maxLineCount_ = std::max(0, maxLineCount_);
        markAsChanged();
    }
}

HV_REGISTER_COMPONENT(UILabel);

}  // namespace hv
