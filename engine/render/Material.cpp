/*
 * Turns names into drawable things: shader names into shared Shader objects, texture names into
 * overlay texture ids, and material names into shared Material objects. Each kind has a
 * function-local static table that fills on demand, so a repeated lookup returns the same object
 * or id. Material lookups go through find(), which first reads resources/materials.json if the
 * current resources folder has not been read yet. loadLibrary() checks JSON entries one at a time
 * and stores only those without errors. The rest is per-material state: main colour and texture in
 * plain fields, other properties in short lists searched by name.
 */
#include "render/Material.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/JsonText.h"
#include "platform/Resources.h"
#include "render/Overlay.h"

namespace hv {

using nlohmann::json;

// ---- shaders

struct ShaderTable {
    // Holding shaders by unique_ptr keeps their addresses stable as the map grows; materials store
    // these as raw pointers.
    std::map<std::string, std::unique_ptr<Shader>> byName;
    static ShaderTable& get() {
        static ShaderTable t;
        return t;
    }
    // The table key is the exact spelling, while keywords are matched in a lower-case copy, so two
    // spellings that differ in case give two Shader objects with the same behaviour.
    const Shader* find(const std::string& name) {
        auto it = byName.find(name);
        if (it != byName.end()) return it->second.get();
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        auto has = [&](const char* s) { return lower.find(s) != std::string::npos; };
        BlendMode blend = BlendMode::Opaque;
        // Additive is tested first and wins over the alpha keywords: "Particles/Additive" is
        // additive, although "particles" alone would select alpha.
        if (has("additive")) blend = BlendMode::Additive;
        else if (has("transparent") || has("alpha") || has("fade") || has("sprites") || has("particles"))
            blend = BlendMode::Alpha;
        // Lighting is decided apart from blending: "Transparent/Diffuse" blends by alpha and is
        // still lit.
        const bool lit = !has("unlit") && !has("particles") && !has("sprites");
        // The constructor is private and open to this struct as a friend, which std::make_unique
        // could not use.
        auto* s = new Shader(name, blend, lit);
        byName.emplace(name, std::unique_ptr<Shader>(s));
        return s;
    }
};

const Shader* Shader::find(const std::string& name) { return ShaderTable::get().find(name); }

// ---- built-in textures

namespace {

// Describes a square texture of size texels a side. fill is called once per texel with that side
// as n and must write four bytes, RGBA, at px.
struct TexEntry {
    const char* name;
    int size;
    void (*fill)(int x, int y, int n, std::uint8_t* px);
};

// Depends on x and y alone, so a texture looks the same on every run. The multiplications wrap in
// unsigned arithmetic, and the low 16 bits are scaled to 0 to 1, both ends included.
float hashNoise(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
// Smooth value noise with wrap-around at period n.
float valueNoise(float x, float y, int n) {
    // floor rather than a plain cast keeps the fractions in 0 to 1 for negative coordinates as
    // well.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The double modulo wraps negative cells too: with n = 8, cell -1 becomes 7 and cell 8 becomes
    // 0. n must be above zero.
    auto at = [&](int a, int b) { return hashNoise(((a % n) + n) % n, ((b % n) + n) % n); };
    // Smoothstep weights flatten the slope at cell borders, which hides the lattice: a fraction of
    // 0.25 becomes 0.15625, while 0.5 stays 0.5.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
// Clamps first, so no value can wrap round in a byte, and adds 0.5 to round to nearest: 0.55 gives
// 140.75, stored as 140.
void put(std::uint8_t* px, float r, float g, float b, float a) {
    px[0] = static_cast<std::uint8_t>(Mathf::Clamp01(r) * 255.0f + 0.5f);
    px[1] = static_cast<std::uint8_t>(Mathf::Clamp01(g) * 255.0f + 0.5f);
    px[2] = static_cast<std::uint8_t>(Mathf::Clamp01(b) * 255.0f + 0.5f);
    px[3] = static_cast<std::uint8_t>(Mathf::Clamp01(a) * 255.0f + 0.5f);
}

// exists() and get() both search this table, so a new entry is known to both. The lambdas must
// stay without captures to convert to the plain function pointer in TexEntry.
const TexEntry kTextures[] = {
    {"White", 4, [](int, int, int, std::uint8_t* p) { put(p, 1, 1, 1, 1); }},
    {"Checker", 64,
     [](int x, int y, int, std::uint8_t* p) {
         // Squares are 8 texels wide: (0,0) sums to 0 and is grey, (8,0) sums to 1 and is white,
         // (8,8) sums to 2 and is grey again.
         const float v = ((x / 8 + y / 8) & 1) ? 1.0f : 0.7f;
         put(p, v, v, v, 1);
     }},
    {"Grid", 64,
     [](int x, int y, int, std::uint8_t* p) {
         const bool line = (x % 16) < 1 || (y % 16) < 1;
         const float v = line ? 0.55f : 1.0f;
         put(p, v, v, v, 1);
     }},
    {"Noise", 64,
     [](int x, int y, int n, std::uint8_t* p) {
         // The periods match the cells across the texture, 64 / 8 = 8 and 64 / 4 = 16, so opposite
         // edges join when it repeats. The weights 0.6 and 0.4 sum to 1, keeping v between 0.75
         // and 1.
         const float v = 0.75f + 0.25f * (0.6f * valueNoise(x / 8.0f, y / 8.0f, n / 8) +
                                          0.4f * valueNoise(x / 4.0f, y / 4.0f, n / 4));
         put(p, v, v, v, 1);
     }},
    {"Stripes", 64,
     [](int x, int, int, std::uint8_t* p) {
         const float v = (x / 8) & 1 ? 1.0f : 0.6f;
         put(p, v, v, v, 1);
     }},
    {"Lava", 64,
     [](int x, int y, int n, std::uint8_t* p) {
         // v runs from 0 to 1, moving the colour from dark red (0.6, 0.15, 0) to orange (1, 0.85,
         // 0.05). Squaring v in green keeps the middle tones red.
         const float v = 0.55f * valueNoise(x / 8.0f, y / 8.0f, n / 8) + 0.45f * valueNoise(x / 4.0f, y / 4.0f, n / 4);
         put(p, 0.6f + 0.4f * v, 0.15f + 0.7f * v * v, 0.05f * v, 1);
     }},
    {"Glow", 64,
     [](int x, int y, int n, std::uint8_t* p) {
         // Sampling at texel centres makes the disc symmetric: x = 0 maps to -0.984 and x = 63 to
         // +0.984.
         const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
         // Reaches zero at distance 1 from the centre, so the corners are fully transparent; the
         // colour stays white and only alpha carries the shape.
         const float d = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
         put(p, 1, 1, 1, d * d);
     }},
    {"Beam", 64,
     [](int, int y, int n, std::uint8_t* p) {
         // Only y matters, so the beam is uniform along x and fades toward both y edges.
         const float dy = std::fabs((y + 0.5f) / n * 2 - 1);
         const float core = Mathf::Clamp01(1.0f - dy);
         put(p, 1, 1, 1, core * core * (3 - 2 * core));
     }},
    // Facade: a 2 x 2 block of windows (dark glass, lighter toward the top) in a light wall.
    {"Windows", 64,
     [](int x, int y, int, std::uint8_t* p) {
         const int cx = x % 32, cy = y % 32;
         // Within each 32-texel cell the pane is 22 wide and 20 high; the mullion covers its two
         // middle columns and the sill overhangs it by two texels on either side.
         const bool pane = cx >= 5 && cx < 27 && cy >= 7 && cy < 27;
         const bool sill = cx >= 3 && cx < 29 && cy >= 27 && cy < 29;
         const bool mullion = pane && (cx == 15 || cx == 16);
         float v = 1.0f;
         // hashNoise gets the cell number, not the texel, so each window has one constant tint.
         // The gradient adds nothing at cy = 7 and 0.171 at cy = 26.
         if (pane && !mullion) v = 0.22f + 0.18f * static_cast<float>(cy - 7) / 20.0f + 0.1f * hashNoise(x / 32, y / 32);
         else if (sill || mullion) v = 0.78f;
         put(p, v, v, v, 1);
     }},
    // Running-bond bricks: 4 rows of 16 x 8 bricks with mortar lines, each brick a little different.
    {"Bricks", 64,
     [](int x, int y, int, std::uint8_t* p) {
         // Odd rows shift by half a brick. The % 64 lets a brick cut by the right edge go on at
         // the left: in row 1, x = 56 and x = 7 give bx 0 and 15, the same brick.
         const int row = y / 8, bx = (x + (row & 1) * 8) % 64;
         const bool mortar = y % 8 == 7 || bx % 16 == 15;
         // The hash takes the brick's column and row, so its shade is constant across the brick.
         const float v = mortar ? 0.55f : 0.82f + 0.18f * hashNoise(bx / 16 + row * 7, row);
         put(p, v, v, v, 1);
     }},
    // Diagonal warning stripes.
    {"Hazard", 64,
     [](int x, int y, int, std::uint8_t* p) {
         // Bands are 16 texels wide along either axis. x + y = 64 gives band 4, even like band 0,
         // so the stripes continue across a repeat.
         const float v = ((x + y) / 16) & 1 ? 1.0f : 0.16f;
         put(p, v, v, v, 1);
     }},
    // Planks with dark gaps and grain.
    {"Planks", 64,
     [](int x, int y, int n, std::uint8_t* p) {
         const bool gap = x % 16 == 0;
         // Noise cells 2 texels wide and 16 high stretch the grain along the plank.
         const float grain = 0.85f + 0.15f * valueNoise(x / 2.0f, y / 16.0f, n / 2);
         // The second argument is fixed, so the shade changes from plank to plank but not along
         // one.
         const float v = gap ? 0.45f : grain * (0.9f + 0.1f * hashNoise(x / 16, 3));
         put(p, v, v, v, 1);
     }},
    {"Smoke", 64,
     [](int x, int y, int n, std::uint8_t* p) {
         const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
         const float d = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
         const float v = 0.7f + 0.3f * valueNoise(x / 8.0f, y / 8.0f, n / 8);
         // Multiplying the radial falloff by the noise breaks up the round outline.
         put(p, v, v, v, d * v);
     }},
};

struct TexCache {
    std::map<std::string, std::uint32_t> ids;
};
TexCache& texCache() {
    static TexCache c;
    return c;
}

}  // namespace

// Answers without creating the texture, so input can be checked at no cost.
bool BuiltinTextures::exists(const std::string& name) {
    for (const TexEntry& e : kTextures)
        if (name == e.name) return true;
    return false;
}

// Pixels are generated once per name and handed to Overlay; later calls return the cached id.
// Names must match exactly, case included.
std::uint32_t BuiltinTextures::get(const std::string& name) {
    auto& c = texCache();
    auto it = c.ids.find(name);
    if (it != c.ids.end()) return it->second;
    for (const TexEntry& e : kTextures) {
        if (name != e.name) continue;
        std::vector<std::uint8_t> px(static_cast<size_t>(e.size * e.size * 4));
        // Rows are stored one after another, four bytes a texel: in a 64-wide texture, (3, 2)
        // starts at byte (2 * 64 + 3) * 4 = 524.
        for (int y = 0; y < e.size; ++y)
            for (int x = 0; x < e.size; ++x) e.fill(x, y, e.size, &px[static_cast<size_t>((y * e.size + x) * 4)]);
        const std::uint32_t id = Overlay::createTexture(e.size, e.size, px.data());
        c.ids[name] = id;
        return id;
    }
    // Overlay numbers its textures from 1, so 0 is free to mean "none". Unknown names are not
    // cached.
    return 0;
}

// ---- materials

namespace {

struct Library {
    std::map<std::string, MaterialPtr> byName;
    std::unordered_set<std::string> warned;
    std::string loadedRoot;  // resources folder whose materials.json has been read
};
Library& library() {
    static Library l;
    return l;
}

// The shared library is read from resources/materials.json on first use, with or without a
// render module (game services look materials up headless too).
void ensureResourceMaterials() {
    // Compares folders instead of using a flag, so switching the resources folder triggers another
    // read. Entries from the earlier folder stay unless the new file redefines them.
    if (library().loadedRoot != Resources::root()) Material::loadResourceLibrary();
}

bool isMainColor(const std::string& p) { return p == "_Color"; }
bool isMainTex(const std::string& p) { return p == "_MainTex" || p.empty(); }

}  // namespace

// Together with setShader() this keeps shader_ non-null, which drawColor() relies on.
Material::Material(const Shader* shader) : shader_(shader ? shader : Shader::find("Mobile/Diffuse")) {}

// The new material is not in the library; find() sees it only after define().
MaterialPtr Material::create(const std::string& name, const std::string& shaderName) {
    auto m = std::make_shared<Material>(Shader::find(shaderName));
    m->name_ = name;
    return m;
}

// Copies all parameters, so later changes to either material do not reach the other. The copy is
// not added to the library.
MaterialPtr Material::instantiate(const Material& m) {
    auto copy = std::make_shared<Material>(m);
    copy->name_ = m.name_ + " (Instance)";
    return copy;
}

MaterialPtr Material::find(const std::string& name) {
    ensureResourceMaterials();
    auto& lib = library();
    auto it = lib.byName.find(name);
    return it == lib.byName.end() ? nullptr : it->second;
}

// An undefined name is stored in the library as a plain material, so later callers share it. If
// the name is loaded afterwards, loadLibrary() overwrites that same object and its holders get the
// real values.
MaterialPtr Material::named(const std::string& name) {
    if (name.empty()) return defaultMaterial();
    if (MaterialPtr m = find(name)) return m;
    auto& lib = library();
    if (lib.warned.insert(name).second) Log::warning(str("material '", name, "' is not defined; using plain white"));
    MaterialPtr m = create(name);
    lib.byName[name] = m;
    return m;
}

// One light grey material shared by all callers and kept outside the library, so clearLibrary()
// does not affect it.
MaterialPtr Material::defaultMaterial() {
    static MaterialPtr m = [] {
        auto d = create("Default-Material", "Mobile/Diffuse");
        d->setColor(Color(0.8f, 0.8f, 0.8f, 1.0f));
        return d;
    }();
    return m;
}

// Swaps the library's pointer: holders of a replaced material keep the old one, unlike the
// in-place update in loadLibrary(). Null is ignored.
void Material::define(const MaterialPtr& m) {
    if (m) library().byName[m->name()] = m;
}

bool Material::loadResourceLibrary() {
    // Must be set before loading: loadLibrary() calls find(), which would otherwise see a folder
    // not yet read and come back here without end. It also means a failed read is not retried by
    // find().
    library().loadedRoot = Resources::root();
    auto text = Resources::loadText("materials");
    if (!text) return true;
    const std::string file = Resources::path("materials");
    json doc;
    try {
        doc = parseJsonText(*text, file);
    } catch (const DataError& e) {
        Log::error(e.what());
        return false;
    }
    std::string err;
    if (loadLibrary(doc, file, &err)) return true;
    Log::error(err);
    return false;
}

// loadedRoot is kept, so find() does not read the file again for the same folder; call
// loadResourceLibrary() to refill. Materials still held elsewhere live on through their shared
// pointers.
void Material::clearLibrary() {
    library().byName.clear();
    library().warned.clear();
}

namespace {

// Accepts six or eight hex digits, with or without '#', or three or four numbers; alpha defaults
// to opaque. "#ff8000" gives 255, 128, 0, 255. On failure out is left untouched.
bool readColor(const json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Checking every digit first means std::stoi below cannot throw or stop early.
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
        out = Color::rgba8(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
        return true;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
        // A valid JSON number such as 1e39 does not fit a float and becomes infinity, so it is
        // refused. Finite values are not clamped to 0 to 1.
        if (!std::isfinite(v[i])) return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// out may already be written when a non-finite value makes this return false, so callers must use
// it only on success.
bool readVec2(const json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

// Errors are collected rather than stopping the load, so one pass reports every bad field. error
// may be null; otherwise it is overwritten, with an empty string on success.
bool Material::loadLibrary(const json& doc, const std::string& source, std::string* error) {
    std::string errors;
    auto fail = [&](const std::string& what) {
        if (!errors.empty()) errors += "\n";
        errors += source + ": " + what;
    };
    if (!doc.is_object()) {
        fail("expected an object of materials by name");
        if (error) *error = errors;
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& name = it.key();
        const json& e = it.value();
        if (!e.is_object()) {
            fail(str("material '", name, "': expected an object"));
            continue;
        }
        // Filled from defaults and published only if every field is good. When an entry is
        // redefined, fields it leaves out therefore go back to their defaults.
        auto m = create(name, "Mobile/Diffuse");
        bool ok = true;
        // This json type iterates keys in sorted order, so "color" is applied before "colors", and
        // a "_Color" inside "colors" wins.
        for (auto f = e.begin(); f != e.end(); ++f) {
            const std::string& key = f.key();
            const json& v = f.value();
            const std::string where = str("material '", name, "' field '", key, "'");
            if (key == "shader") {
                if (!v.is_string()) { fail(where + ": expected a shader name"); ok = false; continue; }
                m->setShader(v.get<std::string>());
            } else if (key == "color") {
                Color c;
                if (!readColor(v, c)) { fail(where + ": expected a colour [r,g,b(,a)] or \"#rrggbb\""); ok = false; continue; }
                m->setColor(c);
            } else if (key == "texture") {
                if (!v.is_string() || !BuiltinTextures::exists(v.get<std::string>())) {
                    fail(where + ": unknown texture"); ok = false; continue;
                }
                m->setMainTexture(v.get<std::string>());
            } else if (key == "textureScale" || key == "textureOffset") {
                Vector2 t;
                if (!readVec2(v, t)) { fail(where + ": expected [x, y]"); ok = false; continue; }
                if (key == "textureScale") m->setMainTextureScale(t);
                else m->setMainTextureOffset(t);
            } else if (key == "renderQueue") {
                // 2000.0 is refused too, because JSON numbers with a fraction part are not
                // integers here.
                if (!v.is_number_integer()) { fail(where + ": expected a whole number"); ok = false; continue; }
                m->setRenderQueue(v.get<int>());
            } else if (key == "colors") {
                if (!v.is_object()) { fail(where + ": expected an object"); ok = false; continue; }
                for (auto c = v.begin(); c != v.end(); ++c) {
                    Color col;
                    if (!readColor(c.value(), col)) { fail(where + " '" + c.key() + "': expected a colour"); ok = false; continue; }
                    m->setColor(c.key(), col);
                }
            } else if (key == "floats") {
                if (!v.is_object()) { fail(where + ": expected an object"); ok = false; continue; }
                for (auto c = v.begin(); c != v.end(); ++c) {
                    if (!c.value().is_number() || !std::isfinite(c.value().get<float>())) {
                        fail(where + " '" + c.key() + "': expected a number"); ok = false; continue;
                    }
                    m->setFloat(c.key(), c.value().get<float>());
                }
            } else {
                fail(where + ": unknown field");
                ok = false;
            }
        }
        // find() may first read resources/materials.json, so a scene's entry lands on top of the
        // file's entry of the same name.
        if (ok) {
            // Update in place so renderers already holding the material see the new values.
            if (MaterialPtr existing = find(name)) *existing = *m;
            else define(m);
        }
    }
    if (error) *error = errors;
    return errors.empty();
}

// "_Color" goes to the field that color() reads, so both ways of setting it agree. Other names are
// unique in the list: an existing one is overwritten.
void Material::setColor(const std::string& prop, Color c) {
    if (isMainColor(prop)) {
        color_ = c;
        return;
    }
    for (auto& p : colors_)
        if (p.name == prop) {
            p.value = c;
            return;
        }
    colors_.push_back({prop, c});
}

Color Material::getColor(const std::string& prop) const {
    if (isMainColor(prop)) return color_;
    for (const auto& p : colors_)
        if (p.name == prop) return p.value;
    return Color::white;
}

void Material::setFloat(const std::string& prop, float v) {
    for (auto& p : floats_)
        if (p.name == prop) {
            p.value = v;
            return;
        }
    floats_.push_back({prop, v});
}

// An unset property reads as 0, just like one set to 0; hasProperty() tells them apart.
float Material::getFloat(const std::string& prop) const {
    for (const auto& p : floats_)
        if (p.name == prop) return p.value;
    return 0.0f;
}

// The main colour and texture always count; others count once set, a texture property through its
// offset or scale.
bool Material::hasProperty(const std::string& prop) const {
    if (isMainColor(prop) || prop == "_MainTex") return true;
    for (const auto& p : colors_)
        if (p.name == prop) return true;
    for (const auto& p : floats_)
        if (p.name == prop) return true;
    return texParam(prop) != nullptr;
}

// Clearing the name stops mainTextureName() from naming a texture that is no longer used.
void Material::setMainTexture(std::uint32_t id) {
    texture_ = id;
    textureName_.clear();
}

void Material::setMainTexture(const std::string& name) {
    texture_ = BuiltinTextures::get(name);
    textureName_ = texture_ ? name : std::string();
}

// The pointer goes into a vector, so use it at once: adding another parameter may move it. With
// create set it is never null.
Material::TexParam* Material::texParam(const std::string& prop, bool create) {
    for (auto& t : textures_)
        if (t.name == prop) return &t;
    if (!create) return nullptr;
    textures_.push_back({prop});
    return &textures_.back();
}

const Material::TexParam* Material::texParam(const std::string& prop) const {
    for (const auto& t : textures_)
        if (t.name == prop) return &t;
    return nullptr;
}

// Setting only the offset of a new property leaves its scale at 1, 1.
void Material::setTextureOffset(const std::string& prop, Vector2 o) {
    if (isMainTex(prop)) offset_ = o;
    else texParam(prop, true)->offset = o;
}

Vector2 Material::getTextureOffset(const std::string& prop) const {
    if (isMainTex(prop)) return offset_;
    const TexParam* t = texParam(prop);
    return t ? t->offset : Vector2{0, 0};
}

void Material::setTextureScale(const std::string& prop, Vector2 s) {
    if (isMainTex(prop)) scale_ = s;
    else texParam(prop, true)->scale = s;
}

// Reading an unset property gives the neutral scale and adds no entry.
Vector2 Material::getTextureScale(const std::string& prop) const {
    if (isMainTex(prop)) return scale_;
    const TexParam* t = texParam(prop);
    return t ? t->scale : Vector2{1, 1};
}

// An opaque shader ignores "_TintColor" even when set, so switching a material's shader can change
// which colour is drawn.
Color Material::drawColor() const {
    if (shader_->blend() != BlendMode::Opaque)
        for (const auto& p : colors_)
            if (p.name == "_TintColor") return p.value;
    return color_;
}

}  // namespace hv
