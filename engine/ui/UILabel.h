// Text widgets. The text is UTF-8; every blank and line break in it counts (nothing is trimmed
// or collapsed), and lengths are in code points. Invalid UTF-8 draws U+FFFD per bad byte.
//
// Overflow: ShrinkContent wraps at the width and shrinks the font until the text fits the height;
// ClampContent wraps and drops the lines that do not fit; ResizeFreely sets the widget's size to
// the text (no wrapping); ResizeHeight wraps at the width and sets the height.
#pragma once

#include <string>
#include <vector>

#include "ui/UIWidget.h"

namespace hv {

enum class UILabelAlignment { Automatic, Left, Center, Right };
enum class UILabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class UILabelEffect { None, Shadow, Outline };

class UILabel : public UIWidget {
public:
    UILabel();
    UILabel(const UILabel& o) = default;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    // Length of the text in code points.
    size_t length() const;
    bool validUtf8() const;

    int fontSize() const { return fontSize_; }
    void setFontSize(int s);
    UILabelAlignment alignment() const { return alignment_; }
    void setAlignment(UILabelAlignment a);
    UILabelOverflow overflow() const { return overflow_; }
    void setOverflow(UILabelOverflow o);
    int spacingX() const { return spacingX_; }
    int spacingY() const { return spacingY_; }
    void setSpacing(int x, int y);
    int maxLineCount() const { return maxLineCount_; }  // 0: no limit
    void setMaxLineCount(int n);
    UILabelEffect effect() const { return effect_; }
    void setEffect(UILabelEffect e) { effect_ = e; }
    Color effectColor() const { return effectColor_; }
    void setEffectColor(Color c) { effectColor_ = c; }
    Vector2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vector2 d) { effectDistance_ = d; }

    // After layout: the size the printed text takes, the lines, and the font size used
    // (smaller than fontSize when ShrinkContent had to shrink it).
    Vector2 printedSize();
    int lineCount();
    float finalFontSize();
    // Pen position (local units, on the baseline) of each printed code point, in text order;
    // line breaks have no entry.
    struct PrintedGlyph {
        char32_t cp;
        float x, y, advance;
    };
    const std::vector<PrintedGlyph>& printedGlyphs();

    // Sets the size to the printed text.
    void makePixelPerfect() override;

    void updateLayout() override;
    void fill(UIGeometry& g) override;
    bool drawsContent() const override { return !text_.empty(); }
    bool drawsOutsideRect() const override { return effect_ != UILabelEffect::None; }
    void fields(Fields& f) override;

private:
    void layout();
    bool resizeTo(int w, int h);
    void layoutAt(float size, float maxWidth, bool wrap, float maxHeight, bool clamp);
    void emitGlyphs(UIGeometry& g, Vector2 offset, std::uint32_t colour);

    std::string text_;
    int fontSize_ = 20;
    UILabelAlignment alignment_ = UILabelAlignment::Automatic;
    UILabelOverflow overflow_ = UILabelOverflow::ShrinkContent;
    int spacingX_ = 0;
    int spacingY_ = 0;
    int maxLineCount_ = 0;
    UILabelEffect effect_ = UILabelEffect::None;
    Color effectColor_ = Color::black;
    Vector2 effectDistance_{1, 1};

    // Layout cache.
    std::uint32_t laidOutStamp_ = 0;
    std::uint32_t checkedStamp_ = 0;
    std::u32string codepoints_;
    bool valid_ = true;
    std::vector<PrintedGlyph> glyphs_;
    Vector2 printed_;
    int lines_ = 0;
    float finalSize_ = 0;
};

}  // namespace hv
