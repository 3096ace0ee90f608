// Line and trail renderers: camera-facing ribbons through a list of points, with a width and a
// colour that blend from the start to the end of the line.
#pragma once

#include <vector>

#include "render/Renderer.h"

namespace hv {

class LineRenderer final : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& o) = default;

    RendererKind kind() const override { return RendererKind::Line; }
    Bounds bounds() const override;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int n);
    // Out-of-range indices are ignored (get returns zero).
    void setPosition(int i, Vector3 p);
    Vector3 getPosition(int i) const;
    void setPositions(const std::vector<Vector3>& ps) { positions_ = ps; }
    const std::vector<Vector3>& positions() const { return positions_; }
    // Points in world space (useWorldSpace) or in the object's space.
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool on) { useWorldSpace_ = on; }
    Vector3 worldPoint(int i) const;

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    void setEndWidth(float w) { endWidth_ = w; }
    void setWidth(float start, float end) { startWidth_ = start; endWidth_ = end; }
    float widthMultiplier() const { return widthMultiplier_; }
    void setWidthMultiplier(float m) { widthMultiplier_ = m; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    void setEndColor(Color c) { endColor_ = c; }
    void setColors(Color start, Color end) { startColor_ = start; endColor_ = end; }

    void fields(Fields& f) override;

protected:
    MaterialPtr fallbackMaterial() const override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 1.0f, endWidth_ = 1.0f, widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white, endColor_ = Color::white;
};

// Leaves a ribbon behind a moving object; points older than time() fade out and are dropped.
class TrailRenderer final : public Renderer {
public:
    struct Point {
        Vector3 position;
        float birth;  // game time
    };

    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& o);

    RendererKind kind() const override { return RendererKind::Trail; }
    Bounds bounds() const override;

    float time() const { return time_; }
    void setTime(float t) { time_ = t; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w) { startWidth_ = w; }
    void setEndWidth(float w) { endWidth_ = w; }
    float widthMultiplier() const { return widthMultiplier_; }
    void setWidthMultiplier(float m) { widthMultiplier_ = m; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    void setEndColor(Color c) { endColor_ = c; }
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float d) { minVertexDistance_ = d; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }

    // Removes every point.
    void clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first.
    const std::vector<Point>& points() const { return points_; }

    // Called once a frame by the render module: records the object's position, drops old points.
    void advance(float now);

    void fields(Fields& f) override;

protected:
    MaterialPtr fallbackMaterial() const override;

private:
    std::vector<Point> points_;
    float time_ = 5.0f;
    float startWidth_ = 1.0f, endWidth_ = 0.0f, widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white, endColor_ = Color(1, 1, 1, 0);
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    mutable Bounds bounds_;
};

}  // namespace hv
