// Shaders (by name), materials and the built-in textures.
//
// A shader is known by its name; the name selects how it draws: names containing "Additive"
// blend additively, "Transparent", "Alpha", "Fade", "Sprites" or "Particles" blend by alpha,
// "Unlit" ones ignore the light; everything else is lit and opaque.
//
// Materials are shared by default: every renderer naming the same material draws with it, and
// changing it (shader, colour, texture offset) changes them all. Renderer::material() gives that
// renderer its own copy first.
//
// Named materials come from the material library: resources/materials.json and a scene's
// "settings.materials", both { "Name": { "shader": "Mobile/Diffuse", "color": [r,g,b,a] or
// "#rrggbb", "texture": "Checker", "textureScale": [x,y], "textureOffset": [x,y],
// "colors": { "_TintColor": ... }, "floats": { "_Glossiness": 0.5 } } }.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "math/Math.h"

namespace hv {

enum class BlendMode { Opaque, Alpha, Additive };

class Shader {
public:
    // Never null: an unknown name gives a lit opaque shader of that name.
    static const Shader* find(const std::string& name);
    const std::string& name() const { return name_; }
    BlendMode blend() const { return blend_; }
    bool lit() const { return lit_; }

private:
    Shader(std::string name, BlendMode blend, bool lit) : name_(std::move(name)), blend_(blend), lit_(lit) {}
    friend struct ShaderTable;
    std::string name_;
    BlendMode blend_;
    bool lit_;
};

// Procedural textures known by name ("White", "Checker", "Grid", "Noise", "Stripes", "Lava",
// "Glow", "Beam", "Smoke", "Windows", "Bricks", "Hazard", "Planks"). Each is an overlay texture,
// created on first use.
class BuiltinTextures {
public:
    static std::uint32_t get(const std::string& name);  // 0 (white) for an unknown name
    static bool exists(const std::string& name);
};

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(const Shader* shader = nullptr);
    Material(const Material& o) = default;
    Material& operator=(const Material& o) = default;

    static MaterialPtr create(const std::string& name, const std::string& shaderName = "Mobile/Diffuse");
    // A copy of m (a new material, not shared with m).
    static MaterialPtr instantiate(const Material& m);
    // The named material of the library; nullptr when undefined.
    static MaterialPtr find(const std::string& name);
    // The named material, created (plain white, lit) with a warning when undefined.
    static MaterialPtr named(const std::string& name);
    // The material renderers use when given none.
    static MaterialPtr defaultMaterial();
    // Adds or updates library materials from a JSON object; false with an error naming source
    // and the material on bad input (the good entries are kept).
    static bool loadLibrary(const nlohmann::json& doc, const std::string& source, std::string* error);
    // Reads resources/materials.json into the library now (find() does so on first use for the
    // current resources folder), logging its errors. False when the file is not valid JSON or
    // has bad entries; a missing file is no error.
    static bool loadResourceLibrary();
    // Adds or replaces a library entry.
    static void define(const MaterialPtr& m);
    static void clearLibrary();

    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

    const Shader* shader() const { return shader_; }
    void setShader(const Shader* s) { shader_ = s ? s : Shader::find("Mobile/Diffuse"); }
    void setShader(const std::string& name) { setShader(Shader::find(name)); }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Named parameters. "_Color" is the main colour; "_MainTex" the main texture.
    void setColor(const std::string& prop, Color c);
    Color getColor(const std::string& prop) const;
    void setFloat(const std::string& prop, float v);
    float getFloat(const std::string& prop) const;
    bool hasProperty(const std::string& prop) const;

    // Main texture: a built-in texture name or an overlay texture id (0: white).
    std::uint32_t mainTexture() const { return texture_; }
    const std::string& mainTextureName() const { return textureName_; }
    void setMainTexture(std::uint32_t overlayTextureId);
    void setMainTexture(const std::string& builtinName);
    Vector2 mainTextureOffset() const { return offset_; }
    void setMainTextureOffset(Vector2 o) { offset_ = o; }
    Vector2 mainTextureScale() const { return scale_; }
    void setMainTextureScale(Vector2 s) { scale_ = s; }
    // By property name; only "_MainTex" is drawn, others are kept for readers.
    void setTextureOffset(const std::string& prop, Vector2 o);
    Vector2 getTextureOffset(const std::string& prop) const;
    void setTextureScale(const std::string& prop, Vector2 s);
    Vector2 getTextureScale(const std::string& prop) const;

    // Lower draws earlier; blended materials draw after opaque ones regardless.
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int q) { renderQueue_ = q; }

    // The colour a renderer draws with: "_TintColor" for blended shaders when set, else "_Color".
    Color drawColor() const;

private:
    struct ColorParam {
        std::string name;
        Color value;
    };
    struct FloatParam {
        std::string name;
        float value;
    };
    struct TexParam {
        std::string name;
        Vector2 offset{0, 0}, scale{1, 1};
    };
    TexParam* texParam(const std::string& prop, bool create);
    const TexParam* texParam(const std::string& prop) const;

    std::string name_;
    const Shader* shader_;
    Color color_ = Color::white;
    std::uint32_t texture_ = 0;
    std::string textureName_;
    Vector2 offset_{0, 0};
    Vector2 scale_{1, 1};
    int renderQueue_ = 2000;
    std::vector<ColorParam> colors_;
    std::vector<FloatParam> floats_;
    std::vector<TexParam> textures_;
};

}  // namespace hv
