// Sprites (pictures from the UI atlas) and textures (any overlay texture or PNG file).
#pragma once

#include <string>

#include "ui/UIWidget.h"

namespace hv {

struct UISpriteData;

enum class UISpriteType { Simple, Sliced, Filled };
enum class UIFillDirection { Horizontal, Vertical, Radial360 };

class UISprite : public UIWidget {
public:
    UISprite() = default;
    UISprite(const UISprite& o) = default;

    // The atlas picture; a name the atlas lacks (or "") draws nothing.
    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(const std::string& name);
    bool hasSprite() const;

    UISpriteType type() const { return type_; }
    void setType(UISpriteType t) { type_ = t; }
    // Filled sprites show this share of the picture (0..1): left to right, bottom to top, or
    // clockwise from the top for Radial360; invert runs the other way.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
    UIFillDirection fillDirection() const { return fillDirection_; }
    void setFillDirection(UIFillDirection d) { fillDirection_ = d; }
    bool invert() const { return invert_; }
    void setInvert(bool on) { invert_ = on; }

    // The picture's natural size in layout units ((0, 0) for an unknown name).
    Vector2 naturalSize() const;
    // Sets the widget's size to the picture's natural size.
    void makePixelPerfect() override;

    void fill(UIGeometry& g) override;
    bool drawsContent() const override { return !spriteName_.empty(); }
    void fields(Fields& f) override;

private:
    void fillSimple(UIGeometry& g, const UISpriteData& s, std::uint32_t c);
    void fillSliced(UIGeometry& g, const UISpriteData& s, std::uint32_t c);
    void fillSlicedClipped(UIGeometry& g, const UISpriteData& s, std::uint32_t c, Rect keep);
    void fillFilled(UIGeometry& g, const UISpriteData& s, std::uint32_t c);

    std::string spriteName_;
    UISpriteType type_ = UISpriteType::Simple;
    UIFillDirection fillDirection_ = UIFillDirection::Horizontal;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
};

class UITexture : public UIWidget {
public:
    UITexture() = default;
    UITexture(const UITexture& o);

    // A PNG under the resources folder ("ui/splash.png"); loaded once and shared.
    const std::string& texturePath() const { return path_; }
    void setTexturePath(const std::string& path);
    // An overlay texture made elsewhere (0: a plain rectangle in the widget's colour).
    void setTexture(std::uint32_t id, int width, int height);
    std::uint32_t textureId() const;
    // Part of the texture shown, in texture fractions (x, y from the bottom-left).
    Rect uvRect() const { return uvRect_; }
    void setUVRect(Rect r) { uvRect_ = r; }
    void makePixelPerfect() override;

    void fill(UIGeometry& g) override;
    std::uint32_t drawTexture() const override { return textureId(); }
    bool drawsContent() const override { return true; }
    void fields(Fields& f) override;

private:
    void load() const;
    std::string path_;
    Rect uvRect_{0, 0, 1, 1};
    mutable std::uint32_t texture_ = 0;
    mutable int texW_ = 0, texH_ = 0;
    mutable bool loaded_ = false;
};

}  // namespace hv
