// OpenGL 3.3 core drawing in an SDL window or an offscreen SDL context.
//
// Every frame draws into an offscreen framebuffer the size of the screen (so screenshots read
// the same pixels a window shows), then a window copies it to its back buffer. Meshes are drawn
// instanced, one draw per shape, texture, shading and coverage (a faded opaque mesh drops pixels in
// a screen door, faded blended light is scaled by its alpha); lines, trails and particles go through
// one streamed vertex buffer; the overlay follows in ascending order with scissor clipping.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#ifdef HV_SANITIZE
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "base/Log.h"
#include "core/Screen.h"
#include "core/Transform.h"
#include "platform/Application.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/LineRenderer.h"
#include "render/Overlay.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "render/detail/MipFilter.h"

#ifdef HV_HAVE_INPUT
#include "input/SdlInput.h"
#endif

namespace hv {

namespace {

const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iRow0;  // rows of the object's affine world matrix
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iUV;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec3 uCamPos;
uniform vec2 uFog;  // start, 1 / (end - start); 0 turns fog off
out vec4 vColor;
out vec2 vUV;
out float vFog;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    gl_Position = uViewProj * vec4(world, 1.0);
    vFog = clamp((length(world - uCamPos) - uFog.x) * uFog.y, 0.0, 1.0);
    vec3 n = vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal));
    float len = length(n);
    n = len > 1e-8 ? n / len : vec3(0.0, 1.0, 0.0);
    float d = max(dot(n, -uLightDir), 0.0);
    float hemi = 0.5 + 0.5 * n.y;
    vec3 light = uAmbient * (0.6 + 0.4 * hemi) + uLightColor * d;
    vColor = vec4(iColor.rgb * mix(vec3(1.0), light, uLit), iColor.a);
    vUV = aUV * iUV.xy + iUV.zw;
}
)";

const char* kFlatVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
out vec4 vColor;
out vec2 vUV;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vColor = aColor;
    vUV = aUV;
}
)";

// Untextured materials skip the texture fetch (the costliest part of a fragment on llvmpipe).
const char* kPlainFS = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
in float vFog;
uniform vec3 uFogColor;
out vec4 oColor;
SCREEN_DOOR
void main() {
    screenDoor();
    oColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
}
)";

const char* kMeshFS = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
in float vFog;
uniform sampler2D uTex;
uniform vec3 uFogColor;
out vec4 oColor;
SCREEN_DOOR
void main() {
    screenDoor();
    vec4 c = texture(uTex, vUV) * vColor;
    oColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
}
)";

// The sky: one triangle over the viewport at the far plane, drawn after the opaque meshes so
// that only the pixels they leave are shaded, by the elevation of the view ray.
const char* kSkyVS = R"(#version 330 core
uniform mat3 uViewToWorld;
uniform vec2 uTanHalf;  // tangents of the half field of view, across and up
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vDir = uViewToWorld * vec3(p * uTanHalf, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFS = R"(#version 330 core
in vec3 vDir;
uniform vec3 uSky;
uniform vec3 uHorizon;
out vec4 oColor;
void main() {
    float t = clamp(normalize(vDir).y * 2.2, 0.0, 1.0);
    oColor = vec4(mix(uHorizon, uSky, t * (2.0 - t)), 1.0);
}
)";

const char* kFS = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
out vec4 oColor;
SCREEN_DOOR
void main() {
    screenDoor();
    oColor = texture(uTex, vUV) * vColor;
}
)";

// An opaque mesh drawn with less than full coverage keeps uCoverage of the 16 pixels of every 4x4 block
// on the screen, picked by an ordered Bayer pattern so that they spread evenly (a coverage is drawn
// in sixteenths, the nearest). Only the programs built for such renderers carry it, so the discard
// costs the fully drawn ones nothing.
const char* kScreenDoor = R"(uniform float uCoverage;  // kept pixels of 16
const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
void screenDoor() {
    ivec2 p = ivec2(gl_FragCoord.xy) & 3;
    if (kBayer[p.y * 4 + p.x] >= uCoverage) discard;
})";
const char* kNoScreenDoor = "void screenDoor() {}";

// A fragment shader's source with or without the screen door.
std::string fragmentSource(const char* src, bool screenDoor) {
    std::string out = src;
    const size_t at = out.find("SCREEN_DOOR");
    if (at != std::string::npos) out.replace(at, 11, screenDoor ? kScreenDoor : kNoScreenDoor);
    return out;
}

// The pixels of every 4x4 block that a coverage keeps, 0 to 16 (the pattern has no finer steps).
int keptOf16(float coverage) { return static_cast<int>(std::lround(Mathf::Clamp01(coverage) * 16.0f)); }

struct Instance {
    float rows[12];  // affine world matrix, row-major 3x4
    float uv[4];     // scale xy, offset zw
    float color[4];
};
static_assert(sizeof(Instance) == 80);

struct DynVertex {
    float x, y, z;
    float u, v;
    std::uint32_t rgba;
};
static_assert(sizeof(DynVertex) == 24);

struct MeshItem {
    std::uint64_t key;  // blend, lit, mirrored, pixels of 16 dropped, shape, texture
    float distance;
    std::uint32_t index;  // into instances
};

struct DynBatch {
    std::uint32_t texture;
    BlendMode blend;
    float distance;
    std::uint32_t first, count;  // vertices
};

struct ShapeGL {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

std::uint32_t pack(Color c) { return c.toRGBA8(); }

GLuint compile(GLenum type, const char* src, std::string& log) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log += buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vs, const char* fs, std::string& log) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, log), f = compile(GL_FRAGMENT_SHADER, fs, log);
    if (!v || !f) {
        // The one that compiled goes too (deleting 0 is a no-op).
        glDeleteShader(v);
        glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        log += buf;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

int gLiveDevices = 0;  // GL devices made and not yet destroyed

#ifdef HV_SANITIZE
// The driver's raster and shader threads live as long as SDL's video, which outlives every
// device (below), so a build that checks leaks ends it at exit: the leak checker, which stops the
// process's threads at exit, then finds the main thread alone, not threads the driver is still
// starting or ending. A device still alive then (one never destroyed) keeps video, as its context
// needs it. Other builds leave video to the process's end.
void endVideoAtExit() {
    if (gLiveDevices > 0) return;
    // Ending video unloads the driver, and memory it never freed would then be reported from
    // nameless code that no suppression can match: every library stays loaded instead.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
    SDL_GL_UnloadLibrary();  // the reference startVideo holds
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
#endif

// SDL video is started once for the process and kept until it exits (switching between window
// and offscreen restarts it). Shutting it down with each device would unload the GL driver every
// time, slowing tests that make many.
bool startVideo(bool window, std::string& error) {
    static int mode = 0;  // 0 not started, 1 offscreen, 2 window
#ifdef HV_SANITIZE
    static const bool endsAtExit = [] { return std::atexit(endVideoAtExit) == 0; }();
    (void)endsAtExit;
#endif
    const int want = window ? 2 : 1;
    if (mode == want) return true;
    if (mode != 0) {
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    mode = 0;
    if (window) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#ifdef HV_HAVE_INPUT
        SdlInput::configureHints();
#endif
    } else {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = str("SDL video (", window ? "window" : "offscreen", ") could not start: ", SDL_GetError());
        return false;
    }
    // Hold a reference on the GL library so destroying the last window does not unload it.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = str("OpenGL library could not be loaded: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    mode = want;
    return true;
}

class GLDevice final : public RenderDevice {
public:
    GLDevice(bool window, int w, int h) : window_(window), w_(w), h_(h) { ++gLiveDevices; }
    ~GLDevice() override;

    bool init(std::string* error, bool* noDisplay);

    RenderBackend backend() const override { return window_ ? RenderBackend::Window : RenderBackend::Offscreen; }
    bool drawsPixels() const override { return true; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void pumpEvents() override;
    void drawFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;

private:
    bool createTargets();
    void destroyTargets();
    GLuint textureFor(std::uint32_t overlayId);
    bool meshProgramsReady();
    bool meshDoorReady();
    void dropStaleTextures();
    // What the passes of one camera's frame share.
    struct CameraView {
        Frustum frustum;
        Matrix4x4 viewProj;
        Vector3 pos, forward, right, up;
        float pxPerUnit = 1.0f;
    };
    void drawCamera(Camera& cam);
    bool clearViewport(const Camera& cam, GLsizei& viewHeight);
    static CameraView viewOf(const Camera& cam, GLsizei viewHeight);
    void gather(const Camera& cam, const CameraView& view);
    void uploadInstances();
    void setMeshUniforms(const CameraView& view);
    void drawMeshes(const std::vector<MeshItem>& items, size_t base, bool blended);
    void drawSky(const Camera& cam);
    void drawEffects(const Matrix4x4& viewProj);
    void buildLine(const LineRenderer& l, Vector3 camPos, Vector3 camFwd, bool perspective, Color tint);
    void uploadMipChain(const Overlay::Texture& t, bool baseChanged);
    std::vector<std::uint8_t> mipScratch_[2];
    void buildTrail(const TrailRenderer& t, Vector3 camPos, Color tint);
    void buildParticles(const ParticleSystem& p, Vector3 camRight, Vector3 camUp, Color tint);
    void ribbon(int n, Vector3 camPos, const Vector3* pts, size_t stride, float (*widthAt)(const void*, int, int),
                Color (*colorAt)(const void*, int, int), const void* ctx);
    void setBlend(BlendMode b);
    void stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes);
    void drawOverlay();

    bool window_;
    int w_, h_;
    SDL_Window* sdlWindow_ = nullptr;
    SDL_GLContext ctx_ = nullptr;

    struct MeshProgram {
        GLuint id = 0;
        GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, lit = -1, tex = -1;
        GLint camPos = -1, fog = -1, fogColor = -1, coverage = -1;
    };
    // 0 textured, 1 plain, built on first use; 2 and 3 the same with the screen door, built when
    // a faded mesh is first drawn.
    MeshProgram meshPrograms_[4];
    bool meshProgramsFailed_ = false, meshDoorFailed_ = false;
    bool buildMeshProgram(MeshProgram& p, const char* fragment, bool screenDoor, std::string& log);
    GLuint flatProgram_ = 0;
    GLuint skyProgram_ = 0, skyVao_ = 0;
    GLint uSkyView_ = -1, uSkyTan_ = -1, uSky_ = -1, uHorizon_ = -1;
    GLint uMVP_ = -1, uFlatTex_ = -1;
    ShapeGL shapes_[Shapes::kCount * Shapes::kDetailLevels];  // by shape * levels + detail
    GLuint instanceVbo_ = 0;
    size_t instanceCap_ = 0, dynCap_ = 0, overlayCap_ = 0;
    GLuint dynVao_ = 0, dynVbo_ = 0;
    GLuint overlayVao_ = 0, overlayVbo_ = 0;
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint white_ = 0;
    GLuint samplerRepeat_ = 0, samplerClamp_ = 0;
    struct TexGL {
        GLuint id;
        std::uint32_t version;
    };
    std::unordered_map<std::uint32_t, TexGL> textures_;
    int frames_ = 0;
    bool minimized_ = false;

    // Scratch, reused every frame.
    std::vector<Instance> instances_;
    std::vector<MeshItem> opaque_, blended_;
    std::vector<Instance> ordered_;  // instances in drawing order
    std::vector<DynVertex> dyn_;
    std::vector<DynBatch> dynBatches_;
    std::vector<std::uint32_t> overlayOrder_;
    std::vector<OverlayVertex> overlayVerts_;
    std::vector<Overlay::PendingRect> uploads_;
};

GLDevice::~GLDevice() {
    if (ctx_) {
        SDL_GL_MakeCurrent(sdlWindow_, ctx_);
        for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
        if (white_) glDeleteTextures(1, &white_);
        for (ShapeGL& s : shapes_) {
            glDeleteVertexArrays(1, &s.vao);
            glDeleteBuffers(1, &s.vbo);
            glDeleteBuffers(1, &s.ibo);
        }
        glDeleteBuffers(1, &instanceVbo_);
        glDeleteVertexArrays(1, &dynVao_);
        glDeleteBuffers(1, &dynVbo_);
        glDeleteVertexArrays(1, &overlayVao_);
        glDeleteBuffers(1, &overlayVbo_);
        glDeleteSamplers(1, &samplerRepeat_);
        glDeleteSamplers(1, &samplerClamp_);
        destroyTargets();
        for (MeshProgram& p : meshPrograms_)
            if (p.id) glDeleteProgram(p.id);
        if (flatProgram_) glDeleteProgram(flatProgram_);
        if (skyProgram_) glDeleteProgram(skyProgram_);
        glDeleteVertexArrays(1, &skyVao_);
        SDL_GL_DeleteContext(ctx_);
    }
    if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
    if (window_) Application::setURLHandler(nullptr);
    --gLiveDevices;
}

bool GLDevice::init(std::string* error, bool* noDisplay) {
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    if (window_) {
        const char* forced = std::getenv("SDL_VIDEODRIVER");
        const bool headlessDriver = forced && (std::strcmp(forced, "offscreen") == 0 || std::strcmp(forced, "dummy") == 0);
        if (headlessDriver || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))) {
            *noDisplay = true;
            return fail("no display available for a window (DISPLAY and WAYLAND_DISPLAY are unset"
                        " or SDL_VIDEODRIVER selects a headless driver); use --offscreen or --headless");
        }
    }
    std::string videoError;
    if (!startVideo(window_, videoError)) {
        if (window_) *noDisplay = true;
        return fail(videoError);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // depth lives in the offscreen framebuffer
    Uint32 flags = SDL_WINDOW_OPENGL | (window_ ? (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE) : SDL_WINDOW_HIDDEN);
    // Offscreen, the window only carries the context: every frame goes to the framebuffer below,
    // so its own surface is kept at the smallest size (a screen-sized one is 4 MB of driver memory).
    const int surfaceW = window_ ? w_ : 16, surfaceH = window_ ? h_ : 16;
    sdlWindow_ = SDL_CreateWindow("Halvaster", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, surfaceW, surfaceH, flags);
    if (!sdlWindow_) {
        if (window_) *noDisplay = true;
        return fail(str("could not open a window: ", SDL_GetError()));
    }
    ctx_ = SDL_GL_CreateContext(sdlWindow_);
    if (!ctx_) return fail(str("OpenGL 3.3 core context unavailable: ", SDL_GetError()));
    SDL_GL_MakeCurrent(sdlWindow_, ctx_);
    const int version = epoxy_gl_version();
    if (version < 33)
        return fail(str("OpenGL 3.3 is required, the driver offers ", version / 10, ".", version % 10));
    if (window_) SDL_GL_SetSwapInterval(1);

    // The mesh programs are built when meshes are first drawn (a menu needs only the flat one).
    std::string log;
    flatProgram_ = link(kFlatVS, fragmentSource(kFS, false).c_str(), log);
    if (!flatProgram_) return fail("GL shaders failed to build: " + log);
    uMVP_ = glGetUniformLocation(flatProgram_, "uMVP");
    uFlatTex_ = glGetUniformLocation(flatProgram_, "uTex");

    glGenBuffers(1, &instanceVbo_);
    for (int k = 0; k < Shapes::kCount * Shapes::kDetailLevels; ++k) {
        const ShapeMesh& m = Shapes::mesh(static_cast<ShapeKind>(k / Shapes::kDetailLevels), k % Shapes::kDetailLevels);
        std::vector<float> v;
        v.reserve(m.positions.size() * 8);
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const Vector3 p = m.positions[i], n = m.normals[i];
            const Vector2 t = m.uvs[i];
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        }
        ShapeGL& s = shapes_[k];
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
        glGenBuffers(1, &s.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(),
                     GL_STATIC_DRAW);
        s.indexCount = static_cast<GLsizei>(m.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (int a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(static_cast<GLuint>(a));
            glVertexAttribDivisor(static_cast<GLuint>(a), 1);
        }
    }
    glGenVertexArrays(1, &dynVao_);
    glBindVertexArray(dynVao_);
    glGenBuffers(1, &dynVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynVertex), reinterpret_cast<void*>(20));

    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, rgba)));
    glBindVertexArray(0);

    const std::uint8_t whitePx[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePx);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenSamplers(1, &samplerRepeat_);
    glSamplerParameteri(samplerRepeat_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(samplerRepeat_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(samplerRepeat_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(samplerRepeat_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &samplerClamp_);
    glSamplerParameteri(samplerClamp_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerClamp_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerClamp_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(samplerClamp_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    if (!createTargets()) return fail("GL framebuffer of the screen size could not be created");
    if (GLenum e = glGetError(); e != GL_NO_ERROR) return fail(str("GL setup failed (error 0x", std::hex, e, ")"));

    if (window_) {
        int dw = w_, dh = h_;
        SDL_GetWindowSize(sdlWindow_, &dw, &dh);
        w_ = dw;
        h_ = dh;
        Application::setURLHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    }
    Log::info(str("rendering: OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)), " (", window_ ? "window" : "offscreen",
                  " ", w_, "x", h_, ")"));
    return true;
}

bool GLDevice::createTargets() {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w_, h_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w_, h_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void GLDevice::destroyTargets() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    fbo_ = colorRb_ = depthRb_ = 0;
}

void GLDevice::pumpEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
#ifdef HV_HAVE_INPUT
        SdlInput::feedEvent(e);
#endif
        if (e.type == SDL_QUIT) {
            Application::quit(0);
        } else if (e.type == SDL_WINDOWEVENT) {
            Engine* eng = Engine::instance();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (eng) eng->sendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (eng) eng->sendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimized_ && eng) eng->sendApplicationPause(true);
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimized_ && eng) eng->sendApplicationPause(false);
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    const int nw = std::max(1, e.window.data1), nh = std::max(1, e.window.data2);
                    if (nw != w_ || nh != h_) {
                        w_ = nw;
                        h_ = nh;
                        destroyTargets();
                        if (!createTargets()) Log::error(str("GL framebuffer of ", w_, "x", h_, " could not be created"));
                        Screen::setSize(w_, h_);
                    }
                    break;
                }
                default: break;
            }
        }
    }
}

bool GLDevice::buildMeshProgram(MeshProgram& p, const char* fragment, bool screenDoor, std::string& log) {
    p.id = link(kMeshVS, fragmentSource(fragment, screenDoor).c_str(), log);
    if (!p.id) return false;
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.lit = glGetUniformLocation(p.id, "uLit");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.camPos = glGetUniformLocation(p.id, "uCamPos");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.coverage = glGetUniformLocation(p.id, "uCoverage");
    return true;
}

// The screen-door programs, kept apart so that a run that fades nothing never builds them.
bool GLDevice::meshDoorReady() {
    if (meshPrograms_[2].id && meshPrograms_[3].id) return true;
    if (meshDoorFailed_) return false;
    std::string log;
    if (!buildMeshProgram(meshPrograms_[2], kMeshFS, true, log) || !buildMeshProgram(meshPrograms_[3], kPlainFS, true, log)) {
        Log::error("GL faded-mesh shaders failed to build: " + log + "; faded meshes are not drawn");
        meshDoorFailed_ = true;
        return false;
    }
    return true;
}

bool GLDevice::meshProgramsReady() {
    if (meshPrograms_[0].id && meshPrograms_[1].id) return true;
    if (meshProgramsFailed_) return false;
    std::string log;
    for (int i = 0; i < 2; ++i) {
        if (!buildMeshProgram(meshPrograms_[i], i == 0 ? kMeshFS : kPlainFS, false, log)) {
            Log::error("GL mesh shaders failed to build: " + log + "; meshes are not drawn");
            meshProgramsFailed_ = true;
            return false;
        }
    }
    // The sky is drawn after the opaque meshes, so it is built with them.
    skyProgram_ = link(kSkyVS, kSkyFS, log);
    if (!skyProgram_) {
        Log::error("GL sky shaders failed to build: " + log + "; meshes are not drawn");
        meshProgramsFailed_ = true;
        return false;
    }
    uSkyView_ = glGetUniformLocation(skyProgram_, "uViewToWorld");
    uSkyTan_ = glGetUniformLocation(skyProgram_, "uTanHalf");
    uSky_ = glGetUniformLocation(skyProgram_, "uSky");
    uHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
    glGenVertexArrays(1, &skyVao_);
    return true;
}

GLuint GLDevice::textureFor(std::uint32_t id) {
    if (id == 0) return white_;
    const Overlay::Texture* t = Overlay::texture(id);
    if (!t) return white_;
    auto it = textures_.find(id);
    const bool fresh = it == textures_.end() || it->second.version != t->version;
    if (!fresh && t->pending.empty()) return it->second.id;
    GLuint tex = 0;
    if (it != textures_.end()) tex = it->second.id;
    else glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool mipmapped = t->mipmaps && !t->rgba.empty();
    if (fresh) {
        // A streamed texture gets storage only; its rectangles follow.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->rgba.empty() ? nullptr : t->rgba.data());
        if (!mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    Overlay::takePendingRects(id, uploads_);
    // Rectangles of a mipmapped texture are already in its CPU pixels: the chain below is
    // remade from those whole.
    if (!mipmapped)
        for (const Overlay::PendingRect& r : uploads_)
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, r.rgba.data());
    stats_.textureUploads += static_cast<int>(uploads_.size()) + (fresh ? 1 : 0);
    for (const Overlay::PendingRect& r : uploads_) stats_.uploadedTexels += static_cast<long long>(r.w) * r.h;
    if (fresh && !t->rgba.empty()) stats_.uploadedTexels += static_cast<long long>(t->width) * t->height;
    if (mipmapped) uploadMipChain(*t, !fresh && !uploads_.empty());
    textures_[id] = {tex, t->version};
    return tex;
}

// The smaller levels of a bound texture, box-filtered on the CPU (detail/MipFilter.h): the
// driver's glGenerateMipmap compiles a shader of its own on first use, which costs a software
// renderer's start-up tens of ms.
void GLDevice::uploadMipChain(const Overlay::Texture& t, bool baseChanged) {
    if (baseChanged)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    int w = t.width, h = t.height, level = 0;
    const std::uint8_t* src = t.rgba.data();
    std::vector<std::uint8_t>& a = mipScratch_[0];
    std::vector<std::uint8_t>& b = mipScratch_[1];
    std::vector<std::uint8_t>* out = &a;
    while (w > 1 || h > 1) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        detail::halveRgba8(src, w, h, *out);
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, out->data());
        w = nw;
        h = nh;
        src = out->data();
        out = out == &a ? &b : &a;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

void GLDevice::dropStaleTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!Overlay::texture(it->first)) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Streams data into a buffer that keeps its storage between frames (re-allocating storage every
// frame costs the software rasterizer page faults).
void GLDevice::stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GLDevice::setBlend(BlendMode b) {
    switch (b) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void GLDevice::drawFrame() {
    stats_ = {};
    if (minimized_) return;
    SDL_GL_MakeCurrent(sdlWindow_, ctx_);
    if (++frames_ % 120 == 0) dropStaleTextures();
    Screen::setSize(w_, h_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w_, h_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (Camera* cam : Camera::allCameras())
        if (!cam->drawAfterOverlay()) drawCamera(*cam);
    drawOverlay();
    for (Camera* cam : Camera::allCameras())
        if (cam->drawAfterOverlay()) drawCamera(*cam);

    if (window_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_GL_SwapWindow(sdlWindow_);
    } else {
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A camera's frame, pass by pass: the clear, the gathering of what it sees, the opaque meshes,
// the sky, the blended meshes, then lines, trails and particles.
void GLDevice::drawCamera(Camera& cam) {
    GLsizei viewHeight = 0;
    if (!clearViewport(cam, viewHeight)) return;
    const CameraView view = viewOf(cam, viewHeight);
    gather(cam, view);
    uploadInstances();
    if ((!opaque_.empty() || !blended_.empty()) && !meshProgramsReady()) {
        opaque_.clear();
        blended_.clear();
    }
    setMeshUniforms(view);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, samplerRepeat_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glDepthMask(GL_TRUE);
    drawMeshes(opaque_, 0, false);
    glDepthMask(GL_FALSE);
    const LightingSettings& ls = LightingSettings::current();
    if (cam.clearFlags() == CameraClearFlags::Skybox && ls.hasSky && !cam.orthographic() && meshProgramsReady())
        drawSky(cam);
    drawMeshes(blended_, opaque_.size(), true);
    drawEffects(view.viewProj);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Sets the camera's viewport and clears it by its flags; false when its rectangle is empty.
bool GLDevice::clearViewport(const Camera& cam, GLsizei& viewHeight) {
    const Rect pr = cam.pixelRect();
    const GLint vx = static_cast<GLint>(std::lround(pr.x)), vy = static_cast<GLint>(std::lround(pr.y));
    const GLsizei vw = static_cast<GLsizei>(std::lround(pr.width)), vh = static_cast<GLsizei>(std::lround(pr.height));
    if (vw <= 0 || vh <= 0) return false;
    ++stats_.cameras;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color c = cam.backgroundColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    viewHeight = vh;
    return true;
}

GLDevice::CameraView GLDevice::viewOf(const Camera& cam, GLsizei viewHeight) {
    CameraView v;
    v.frustum = cam.frustum();
    v.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const Transform& ct = cam.transform();
    v.pos = ct.position();
    v.forward = ct.forward();
    v.right = ct.right();
    v.up = ct.up();
    // Pixels per world unit at distance 1 (perspective) or anywhere (orthographic), for the
    // detail level of round shapes: coarser meshes below 160, 60 and 24 pixels across.
    const float vh = static_cast<float>(viewHeight);
    v.pxPerUnit = cam.orthographic() ? vh / (2.0f * std::max(1e-4f, cam.orthographicSize()))
                                     : vh / (2.0f * std::tan(cam.fieldOfView() * 0.5f * Mathf::Deg2Rad));
    return v;
}

// Every renderer the camera sees, with its share of pixels: meshes become instances keyed for
// the opaque or the blended pass, lines, trails and particles vertices of the effects pass.
void GLDevice::gather(const Camera& cam, const CameraView& view) {
    instances_.clear();
    opaque_.clear();
    blended_.clear();
    dyn_.clear();
    dynBatches_.clear();

    bool fadedMeshes = false;
    for (Renderer* r : RenderWorld::renderers()) {
        if (!cam.seesLayer(r->gameObject().layer())) continue;
        const Bounds b = r->bounds();
        if (!view.frustum.intersects(b)) continue;
        const float share = r->coverageFrom(cam);
        int kept = keptOf16(share);
        if (kept == 0) continue;
        const Material& mat = *r->sharedMaterial();
        const Shader* sh = mat.shader();
        Color c = mat.drawColor() * r->tint();
        // Blended light (and every line, trail and particle, all drawn blended) gives its share of
        // light instead of a screen door: a sparse pattern of full-strength pixels read as grey
        // shapes over the view, where a faint wash of the same light shows as nearly nothing.
        if (share < 1.0f && (r->kind() != RendererKind::Mesh || sh->blend() != BlendMode::Opaque)) {
            c.a *= share;
            kept = 16;
        }
        const float dist = Vector3::Dot(b.center - view.pos, view.forward);
        if (r->kind() == RendererKind::Mesh) {
            const auto* mr = static_cast<const MeshRenderer*>(r);
            const glm::mat4& m = mr->worldMatrix().m;
            const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
            Instance inst;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col) inst.rows[row * 4 + col] = m[col][row];
            inst.color[0] = c.r;
            inst.color[1] = c.g;
            inst.color[2] = c.b;
            inst.color[3] = c.a;
            const Vector2 sc = mat.mainTextureScale(), of = mat.mainTextureOffset();
            inst.uv[0] = sc.x;
            inst.uv[1] = sc.y;
            inst.uv[2] = of.x;
            inst.uv[3] = of.y;
            const float extent = std::max(b.extents.x, std::max(b.extents.y, b.extents.z));
            const float diameter = 2.0f * extent * view.pxPerUnit /
                                   (cam.orthographic() ? 1.0f : std::max(dist, cam.nearClipPlane()));
            const int detail = diameter > 160.0f ? 0 : diameter > 60.0f ? 1 : diameter > 24.0f ? 2 : 3;
            const int mesh = static_cast<int>(mr->shape()) * Shapes::kDetailLevels + detail;
            const std::uint64_t key = (static_cast<std::uint64_t>(sh->blend()) << 62) |
                                      (static_cast<std::uint64_t>(sh->lit() ? 1 : 0) << 61) |
                                      (static_cast<std::uint64_t>(mirrored ? 1 : 0) << 60) |
                                      (static_cast<std::uint64_t>(16 - kept) << 48) |
                                      (static_cast<std::uint64_t>(mesh) << 32) | mat.mainTexture();
            const MeshItem item{key, dist, static_cast<std::uint32_t>(instances_.size())};
            fadedMeshes = fadedMeshes || kept < 16;
            instances_.push_back(inst);
            (sh->blend() == BlendMode::Opaque ? opaque_ : blended_).push_back(item);
        } else {
            const std::uint32_t first = static_cast<std::uint32_t>(dyn_.size());
            switch (r->kind()) {
                case RendererKind::Line:
                    buildLine(*static_cast<const LineRenderer*>(r), view.pos, view.forward, !cam.orthographic(), c);
                    break;
                case RendererKind::Trail: buildTrail(*static_cast<const TrailRenderer*>(r), view.pos, c); break;
                case RendererKind::Particles:
                    buildParticles(*static_cast<const ParticleSystem*>(r), view.right, view.up, c);
                    break;
                default: break;
            }
            const std::uint32_t count = static_cast<std::uint32_t>(dyn_.size()) - first;
            if (count > 0) dynBatches_.push_back({mat.mainTexture(), sh->blend(), dist, first, count});
        }
    }

    // Only opaque meshes take the screen door.
    if (fadedMeshes && !meshDoorReady())
        std::erase_if(opaque_, [](const MeshItem& m) { return ((m.key >> 48) & 0x1f) != 0; });
}

// Opaque meshes grouped by key (a faded share draws apart from the fully drawn), blended meshes
// and effects back to front; the instances go up in drawing order.
void GLDevice::uploadInstances() {
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshItem& a, const MeshItem& b) { return a.key < b.key; });
    std::sort(blended_.begin(), blended_.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });
    std::sort(dynBatches_.begin(), dynBatches_.end(),
              [](const DynBatch& a, const DynBatch& b) { return a.distance > b.distance; });
    ordered_.clear();
    ordered_.reserve(instances_.size());
    for (const MeshItem& it : opaque_) ordered_.push_back(instances_[it.index]);
    for (const MeshItem& it : blended_) ordered_.push_back(instances_[it.index]);
    stream(instanceVbo_, instanceCap_, ordered_.data(), ordered_.size() * sizeof(Instance));
    stats_.meshInstances += static_cast<int>(ordered_.size());
}

// The camera and the light, the same for every mesh program (the fog's reach is set per draw).
void GLDevice::setMeshUniforms(const CameraView& view) {
    const LightingSettings& ls = LightingSettings::current();
    Vector3 lightDir = ls.defaultLightDirection;
    Color lightColor = ls.defaultLightColor * ls.defaultLightIntensity;
    if (Light* sun = Light::sun()) {
        lightDir = sun->transform().forward();
        lightColor = sun->color() * sun->intensity();
    }
    lightDir = lightDir.normalized();
    if (lightDir.sqrMagnitude() == 0.0f) lightDir = Vector3::down;
    for (const MeshProgram& p : meshPrograms_) {
        if (!p.id) continue;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &view.viewProj.m[0][0]);
        glUniform3f(p.lightDir, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(p.lightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(p.ambient, ls.ambient.r, ls.ambient.g, ls.ambient.b);
        glUniform3f(p.camPos, view.pos.x, view.pos.y, view.pos.z);
        glUniform3f(p.fogColor, ls.fogColor.r, ls.fogColor.g, ls.fogColor.b);
        if (p.tex >= 0) glUniform1i(p.tex, 0);
    }
}

// One mesh pass (items start at `base` in the instance buffer): consecutive items with the same
// key share a draw, order kept. The pass binds its programs itself, whatever was bound before it
// (the sky between the opaque and blended passes binds its own).
void GLDevice::drawMeshes(const std::vector<MeshItem>& items, size_t base, bool blended) {
    const LightingSettings& ls = LightingSettings::current();
    int current = -1;
    size_t i = 0;
    while (i < items.size()) {
        const std::uint64_t key = items[i].key;
        size_t j = i + 1;
        while (j < items.size() && items[j].key == key) ++j;
        const auto shape = static_cast<int>((key >> 32) & 0xff);
        const bool lit = (key >> 61) & 1, mirrored = (key >> 60) & 1;
        const auto blend = static_cast<BlendMode>((key >> 62) & 3);
        const auto faded = static_cast<int>((key >> 48) & 0x1f);  // pixels of 16 dropped
        setBlend(blended ? blend : BlendMode::Opaque);
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        const auto texture = static_cast<std::uint32_t>(key & 0xffffffffu);
        // 0 textured, 1 plain; 2 and 3 the same with the screen door.
        const int prog = (texture == 0 || !Overlay::texture(texture) ? 1 : 0) + (faded > 0 ? 2 : 0);
        if (prog != current) {
            glUseProgram(meshPrograms_[prog].id);
            current = prog;
        }
        if (faded > 0) glUniform1f(meshPrograms_[prog].coverage, static_cast<float>(16 - faded));
        glUniform1f(meshPrograms_[prog].lit, lit ? 1.0f : 0.0f);
        // Additive light is left unfogged: mixing it toward the fog colour would brighten it.
        const float fogScale = ls.fog() && !(blended && blend == BlendMode::Additive) ? 1.0f / (ls.fogEnd - ls.fogStart) : 0.0f;
        glUniform2f(meshPrograms_[prog].fog, ls.fogStart, fogScale);
        if (prog == 0) glBindTexture(GL_TEXTURE_2D, textureFor(texture));
        const ShapeGL& s = shapes_[shape];
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const size_t off = (base + i) * sizeof(Instance);
        for (int a = 0; a < 3; ++a)
            glVertexAttribPointer(static_cast<GLuint>(3 + a), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(off + static_cast<size_t>(a) * 16));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(off + 64));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(off + 48));
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
        ++stats_.drawCalls;
        stats_.triangles += s.indexCount / 3 * static_cast<int>(j - i);
        i = j;
    }
}

// Lines, trails and particles from the streamed buffer, back to front (a faded one's share is in
// its vertices' alpha).
void GLDevice::drawEffects(const Matrix4x4& viewProj) {
    if (dynBatches_.empty()) return;
    glDisable(GL_CULL_FACE);
    glUseProgram(flatProgram_);
    glUniformMatrix4fv(uMVP_, 1, GL_FALSE, &viewProj.m[0][0]);
    glUniform1i(uFlatTex_, 0);
    glBindVertexArray(dynVao_);
    stream(dynVbo_, dynCap_, dyn_.data(), dyn_.size() * sizeof(DynVertex));
    for (const DynBatch& b : dynBatches_) {
        setBlend(b.blend == BlendMode::Opaque ? BlendMode::Alpha : b.blend);
        glBindTexture(GL_TEXTURE_2D, textureFor(b.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    stats_.effectVertices += static_cast<int>(dyn_.size());
}

void GLDevice::drawSky(const Camera& cam) {
    const LightingSettings& ls = LightingSettings::current();
    const Color sky = ls.skyColor, horizon = ls.horizon();
    const Transform& t = cam.transform();
    const Vector3 r = t.right(), u = t.up(), f = t.forward();
    const float m[9] = {r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z};  // columns: view axes in world space
    const float tanUp = std::tan(cam.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_);
    glUniformMatrix3fv(uSkyView_, 1, GL_FALSE, m);
    glUniform2f(uSkyTan_, tanUp * cam.aspect(), tanUp);
    glUniform3f(uSky_, sky.r, sky.g, sky.b);
    glUniform3f(uHorizon_, horizon.r, horizon.g, horizon.b);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
}

// A camera-facing strip through n points: two vertices per point, two triangles per segment.
void GLDevice::ribbon(int n, Vector3 camPos, const Vector3* pts, size_t stride,
                      float (*widthAt)(const void*, int, int), Color (*colorAt)(const void*, int, int),
                      const void* ctx) {
    if (n < 2) return;
    auto P = [&](int i) {
        return *reinterpret_cast<const Vector3*>(reinterpret_cast<const char*>(pts) + static_cast<size_t>(i) * stride);
    };
    Vector3 prevL, prevR;
    std::uint32_t prevC = 0;
    float prevU = 0;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = P(i);
        const Vector3 a = P(i > 0 ? i - 1 : i), b = P(i < n - 1 ? i + 1 : i);
        Vector3 tangent = (b - a).normalized();
        if (tangent.sqrMagnitude() == 0.0f) tangent = Vector3::right;
        Vector3 side = Vector3::Cross(tangent, p - camPos).normalized();
        if (side.sqrMagnitude() == 0.0f) side = Vector3::AnyPerpendicular(tangent);
        const float half = widthAt(ctx, i, n) * 0.5f;
        const Vector3 l = p - side * half, r = p + side * half;
        const std::uint32_t c = pack(colorAt(ctx, i, n));
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        if (i > 0) {
            dyn_.push_back({prevL.x, prevL.y, prevL.z, prevU, 0, prevC});
            dyn_.push_back({prevR.x, prevR.y, prevR.z, prevU, 1, prevC});
            dyn_.push_back({r.x, r.y, r.z, u, 1, c});
            dyn_.push_back({prevL.x, prevL.y, prevL.z, prevU, 0, prevC});
            dyn_.push_back({r.x, r.y, r.z, u, 1, c});
            dyn_.push_back({l.x, l.y, l.z, u, 0, c});
        }
        prevL = l;
        prevR = r;
        prevC = c;
        prevU = u;
    }
}

// A line is drawn only where it lies at least its own width in front of the camera. Nearer, a
// camera-facing strip is wider than most of the screen (a beam fired past the camera, or toward
// it, covered the whole picture with its faint edges): the software renderer filled every pixel
// of it for a wash that hid nothing and showed nothing of the beam's shape.
void GLDevice::buildLine(const LineRenderer& l, Vector3 camPos, Vector3 camFwd, bool perspective, Color tint) {
    const int n = l.positionCount();
    if (n < 2) return;
    struct Pt {
        Vector3 p;
        float width;
        Color color;
    };
    static thread_local std::vector<Pt> all, run;
    all.clear();
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        all.push_back({l.worldPoint(i), Mathf::Lerp(l.startWidth(), l.endWidth(), t) * l.widthMultiplier(),
                       Color::Lerp(l.startColor(), l.endColor(), t) * tint});
    }
    // How far a point is inside the near limit (>= 0: drawn).
    auto margin = [&](const Pt& q) { return perspective ? Vector3::Dot(q.p - camPos, camFwd) - std::fabs(q.width) : 1.0f; };
    auto between = [](const Pt& a, const Pt& b, float t) {
        return Pt{Vector3::Lerp(a.p, b.p, t), Mathf::Lerp(a.width, b.width, t), Color::Lerp(a.color, b.color, t)};
    };
    auto flush = [&] {
        if (run.size() >= 2)
            ribbon(
                static_cast<int>(run.size()), camPos, &run[0].p, sizeof(Pt),
                [](const void* c, int i, int) { return (*static_cast<const std::vector<Pt>*>(c))[static_cast<size_t>(i)].width; },
                [](const void* c, int i, int) { return (*static_cast<const std::vector<Pt>*>(c))[static_cast<size_t>(i)].color; },
                &run);
        run.clear();
    };
    run.clear();
    for (int i = 0; i < n; ++i) {
        const Pt& q = all[static_cast<size_t>(i)];
        const float m = margin(q);
        if (i > 0) {
            const Pt& prev = all[static_cast<size_t>(i - 1)];
            const float pm = margin(prev);
            if ((pm >= 0) != (m >= 0)) run.push_back(between(prev, q, pm / (pm - m)));  // where it crosses the limit
        }
        if (m >= 0) {
            run.push_back(q);
        } else {
            flush();
        }
    }
    flush();
}

void GLDevice::buildTrail(const TrailRenderer& t, Vector3 camPos, Color tint) {
    const auto& pts = t.points();
    const int n = static_cast<int>(pts.size());
    if (n < 2) return;
    struct Ctx {
        const TrailRenderer* t;
        Color tint;
        float now;
    } ctx{&t, tint, pts.back().birth};
    // Age fraction: 0 at the head (newest point, start width and colour), 1 at time().
    ribbon(
        n, camPos, &pts[0].position, sizeof(TrailRenderer::Point),
        [](const void* c, int i, int) {
            const auto* x = static_cast<const Ctx*>(c);
            const float age = x->t->time() > 0 ? (x->now - x->t->points()[static_cast<size_t>(i)].birth) / x->t->time() : 1;
            return Mathf::Lerp(x->t->startWidth(), x->t->endWidth(), age) * x->t->widthMultiplier();
        },
        [](const void* c, int i, int) {
            const auto* x = static_cast<const Ctx*>(c);
            const float age = x->t->time() > 0 ? (x->now - x->t->points()[static_cast<size_t>(i)].birth) / x->t->time() : 1;
            return Color::Lerp(x->t->startColor(), x->t->endColor(), age) * x->tint;
        },
        &ctx);
}

void GLDevice::buildParticles(const ParticleSystem& ps, Vector3 camRight, Vector3 camUp, Color tint) {
    const float endScale = ps.endSize();
    const Color endColor = ps.endColor();
    for (const ParticleSystem::Particle& p : ps.particles()) {
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        const float half = p.size * Mathf::LerpUnclamped(1.0f, endScale, t) * 0.5f;
        const std::uint32_t c = pack(Color::Lerp(p.color, endColor, t) * tint);
        const Vector3 w = ps.worldPosition(p);
        const Vector3 r = camRight * half, u = camUp * half;
        const Vector3 a = w - r - u, b = w + r - u, cc = w + r + u, d = w - r + u;
        dyn_.push_back({a.x, a.y, a.z, 0, 0, c});
        dyn_.push_back({b.x, b.y, b.z, 1, 0, c});
        dyn_.push_back({cc.x, cc.y, cc.z, 1, 1, c});
        dyn_.push_back({a.x, a.y, a.z, 0, 0, c});
        dyn_.push_back({cc.x, cc.y, cc.z, 1, 1, c});
        dyn_.push_back({d.x, d.y, d.z, 0, 1, c});
    }
}

void GLDevice::drawOverlay() {
    const auto& batches = Overlay::batches();
    if (batches.empty()) return;
    overlayOrder_.resize(batches.size());
    std::iota(overlayOrder_.begin(), overlayOrder_.end(), 0u);
    // Submission order among equal orders; std::sort with the index as tie-break needs no buffer.
    std::sort(overlayOrder_.begin(), overlayOrder_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return batches[a].order != batches[b].order ? batches[a].order < batches[b].order : a < b;
    });
    overlayVerts_.clear();
    for (std::uint32_t i : overlayOrder_) {
        const auto& v = batches[i].vertices;
        overlayVerts_.insert(overlayVerts_.end(), v.begin(), v.end());
    }
    if (overlayVerts_.empty()) return;

    glViewport(0, 0, w_, h_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    setBlend(BlendMode::Alpha);
    glUseProgram(flatProgram_);
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(w_), 0.0f, static_cast<float>(h_), -1.0f, 1.0f);
    glUniformMatrix4fv(uMVP_, 1, GL_FALSE, &ortho[0][0]);
    glUniform1i(uFlatTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, samplerClamp_);
    glBindVertexArray(overlayVao_);
    stream(overlayVbo_, overlayCap_, overlayVerts_.data(), overlayVerts_.size() * sizeof(OverlayVertex));
    GLint first = 0;
    for (std::uint32_t i : overlayOrder_) {
        const OverlayBatch& b = batches[i];
        const GLsizei count = static_cast<GLsizei>(b.vertices.size() - b.vertices.size() % 3);
        if (count > 0) {
            if (b.clip) {
                const GLint x0 = static_cast<GLint>(std::floor(b.clipRect.x)), y0 = static_cast<GLint>(std::floor(b.clipRect.y));
                const GLint x1 = static_cast<GLint>(std::ceil(b.clipRect.xMax())), y1 = static_cast<GLint>(std::ceil(b.clipRect.yMax()));
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, textureFor(b.texture));
            glDrawArrays(GL_TRIANGLES, first, count);
            ++stats_.drawCalls;
        }
        first += static_cast<GLint>(b.vertices.size());
    }
    stats_.overlayBatches = static_cast<int>(batches.size());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

bool GLDevice::readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    SDL_GL_MakeCurrent(sdlWindow_, ctx_);
    w = w_;
    h = h_;
    rgba.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top: flip in place (no second frame-sized buffer).
    const size_t row = static_cast<size_t>(w_) * 4;
    for (int y = 0; y < h_ / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h_ - 1 - y) * row));
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace

std::unique_ptr<RenderDevice> createGLDevice(bool window, int width, int height, std::string* error, bool* noDisplay) {
    auto d = std::make_unique<GLDevice>(window, width, height);
    *noDisplay = false;
    if (!d->init(error, noDisplay)) return nullptr;
    return d;
}

}  // namespace hv
