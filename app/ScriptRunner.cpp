// The script runner and --script.
#include "ScriptRunner.h"

#include <cmath>
#include <map>
#include <utility>
#include <sstream>

#include "CommandLine.h"
#include "Run.h"
#include "StateDump.h"
#include "ads/Ads.h"
#include "base/Log.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/state/FoundationHooks.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "runtime/Runtime.h"
#include "ui/UIAtlas.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIRoot.h"
#include "ui/UISprite.h"
#include "ui/UIWidget.h"

namespace app {

namespace {

using hv::str;

constexpr int kScriptFinger = 0;
// Input's finger id of a script's finger F (1 to 9) of press, move and release: apart from the
// taps' finger 0 and a pilot's fingers.
constexpr int kHeldFingerBase = 100;

// ---- the day clock of the script (clock, advance-clock)

struct ScriptClock {
    bool set = false;
    std::int64_t base = 0;   // seconds since year 1 when it was set
    double setAt = 0;        // the game's real time then
    double advanced = 0;
};
ScriptClock gClock;

std::int64_t scriptClockNow() {
    const double since = hv::Time::realtimeSinceStartupAsDouble() - gClock.setAt + gClock.advanced;
    return gClock.base + static_cast<std::int64_t>(std::floor(since));
}

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t daysFromYearOne(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0001-01-01 is day 0
}

// "YYYY-MM-DDTHH:MM:SS" as seconds since the start of year 1.
bool parseIso(const std::string& text, std::int64_t& out) {
    long long y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return false;
    if (!parseInteger(text.substr(0, 4), 1, 9999, y) || !parseInteger(text.substr(5, 2), 1, 12, mo) ||
        !parseInteger(text.substr(8, 2), 1, 31, d) || !parseInteger(text.substr(11, 2), 0, 23, h) ||
        !parseInteger(text.substr(14, 2), 0, 59, mi) || !parseInteger(text.substr(17, 2), 0, 59, s))
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    out = daysFromYearOne(y, static_cast<int>(mo), static_cast<int>(d)) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

std::string unescape(const std::string& t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\' && i + 1 < t.size() && (t[i + 1] == 'n' || t[i + 1] == '\\')) {
            out += t[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

bool seconds(const std::string& t, double& out) { return parseReal(t, -1e-12, 1e7, out); }

// A distance or a coordinate of the reference layout, in reference pixels.
bool layoutNumber(const std::string& t, double& out) { return parseReal(t, -1e5, 1e5, out); }

hv::Vector2 layoutPair(const std::string& x, const std::string& y) {
    double a = 0, b = 0;
    layoutNumber(x, a);
    layoutNumber(y, b);
    return {static_cast<float>(a), static_cast<float>(b)};
}

// The finger of press, move and release: 1 to 9.
bool fingerNumber(const std::string& t, int& out) {
    long long f = 0;
    if (!parseInteger(t, 1, kHeldFingers, f)) return false;
    out = static_cast<int>(f);
    return true;
}

// Screen pixels per reference pixel, as the interface is laid out on this screen.
float layoutScale() {
    const hv::UIRoot* r = hv::UIRoot::first();
    return r ? r->pixelScale() : hv::UIRoot::pixelScaleFor(hv::Screen::width(), hv::Screen::height());
}

// A point of the reference layout (from the screen's centre, y up) in screen pixels.
hv::Vector2 layoutPoint(hv::Vector2 p) {
    return hv::Vector2(static_cast<float>(hv::Screen::width()), static_cast<float>(hv::Screen::height())) * 0.5f +
           p * layoutScale();
}

// Whether a point in screen pixels lies on the screen.
bool insideScreen(hv::Vector2 at) {
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(hv::Screen::width()) &&
           at.y < static_cast<float>(hv::Screen::height());
}

// Checks a command's arguments; "" when they are fine.
std::string checkArgs(const ScriptCommand& c) {
    const auto& a = c.args;
    double s = 0, x = 0;
    std::int64_t iso = 0;
    auto count = [&](size_t lo, size_t hi, const char* form) -> std::string {
        return a.size() < lo || a.size() > hi ? str("expected: ", c.name, " ", form) : std::string();
    };
    if (c.name == "wait") {
        if (auto e = count(1, 1, "SECONDS"); !e.empty()) return e;
        return seconds(a[0], s) ? "" : "the seconds must be a number 0 or more";
    }
    if (c.name == "wait-for") {
        if (auto e = count(1, 2, "PATH [SECONDS]"); !e.empty()) return e;
        return a.size() < 2 || seconds(a[1], s) ? "" : "the limit must be a number of seconds 0 or more";
    }
    if (c.name == "tap") return count(1, 1, "PATH");
    if (c.name == "drag") {
        // drag PATH DX DY S, or drag X Y DX DY S from a point of the screen.
        if (auto e = count(4, 5, "PATH DX DY SECONDS or drag X Y DX DY SECONDS"); !e.empty()) return e;
        const size_t d = a.size() - 3;
        if (d == 2 && (!layoutNumber(a[0], x) || !layoutNumber(a[1], x))) return "X and Y must be numbers";
        if (!layoutNumber(a[d], x) || !layoutNumber(a[d + 1], x)) return "DX and DY must be numbers";
        return seconds(a[d + 2], s) ? "" : "the seconds must be a number 0 or more";
    }
    int f = 0;
    const std::string notFinger = str("the finger must be a whole number from 1 to ", kHeldFingers);
    if (c.name == "press") {
        if (auto e = count(2, 3, "FINGER X Y or press FINGER PATH"); !e.empty()) return e;
        if (!fingerNumber(a[0], f)) return notFinger;
        return a.size() == 2 || (layoutNumber(a[1], x) && layoutNumber(a[2], x)) ? "" : "X and Y must be numbers";
    }
    if (c.name == "move") {
        if (auto e = count(4, 4, "FINGER DX DY SECONDS"); !e.empty()) return e;
        if (!fingerNumber(a[0], f)) return notFinger;
        if (!layoutNumber(a[1], x) || !layoutNumber(a[2], x)) return "DX and DY must be numbers";
        return seconds(a[3], s) ? "" : "the seconds must be a number 0 or more";
    }
    if (c.name == "release") {
        if (auto e = count(1, 1, "FINGER"); !e.empty()) return e;
        return fingerNumber(a[0], f) ? "" : notFinger;
    }
    if (c.name == "key") {
        if (auto e = count(1, 2, "NAME [SECONDS]"); !e.empty()) return e;
        if (hv::keyFromName(a[0]) == hv::KeyCode::None) return str("no key named ", a[0]);
        return a.size() < 2 || seconds(a[1], s) ? "" : "the seconds must be a number 0 or more";
    }
    if (c.name == "screenshot" || c.name == "dump") return count(1, 1, "FILE");
    if (c.name == "expect-text") return a.empty() ? "expected: expect-text PATH TEXT" : "";
    if (c.name == "clock") {
        if (auto e = count(1, 1, "YYYY-MM-DDTHH:MM:SS"); !e.empty()) return e;
        return parseIso(a[0], iso) ? "" : "expected a local time as YYYY-MM-DDTHH:MM:SS";
    }
    if (c.name == "advance-clock") {
        if (auto e = count(1, 1, "SECONDS"); !e.empty()) return e;
        return parseReal(a[0], -1e10, 1e10, s) ? "" : "the seconds must be a number";
    }
    if (c.name == "ads") {
        if (auto e = count(1, 1, "ok|closed|not-ready"); !e.empty()) return e;
        return a[0] == "ok" || a[0] == "closed" || a[0] == "not-ready" ? "" : "expected ok, closed or not-ready";
    }
    return str("unknown command '", c.name, "'");
}

std::string scriptFile;
const bool scriptOption = [] {
    addOption(textOption("--script", "FILE", "play a script of taps, drags, keys, waits and checks (docs/scripted-play.md)",
                         scriptFile));
    addStartHook([](hv::Engine& engine) {
        if (scriptFile.empty()) return true;
        std::vector<ScriptCommand> commands;
        std::string error;
        hv::ReadResult read = hv::File::read(scriptFile, false, hv::readLimit::kScript);
        if (read.status != hv::ReadStatus::Ok)
            error = str("script ", scriptFile, ": cannot be read (",
                        read.status == hv::ReadStatus::Missing ? std::string("there is no such file") : read.error, ")");
        else if (parseScript(scriptFile, read.text, commands, error)) {
            engine.addModule(std::make_unique<ScriptRunner>(scriptFile, std::move(commands)));
            config().endsItself = true;
            return true;
        }
        hv::Log::error(error);
        hv::Application::quit(kExitBadInput);
        return false;
    });
    return true;
}();

}  // namespace

namespace {
// The next word of a line from pos: up to a blank, or a "quoted" word (a path with blanks).
// False when a quote is not closed.
bool nextWord(const std::string& line, size_t& pos, std::string& word, bool& found) {
    found = false;
    word.clear();
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return true;
    found = true;
    if (line[pos] == '"') {
        size_t end = line.find('"', pos + 1);
        if (end == std::string::npos) return false;
        word = line.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        return true;
    }
    size_t end = line.find_first_of(" \t", pos);
    word = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? line.size() : end;
    return true;
}
}  // namespace

bool parseScript(const std::string& file, const std::string& text, std::vector<ScriptCommand>& out,
                 std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int downSince[kHeldFingers + 1] = {};  // the line that pressed each finger still down; 0: up
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        ScriptCommand c;
        c.line = number;
        size_t pos = start;
        bool found = false, closed = true;
        std::string word;
        nextWord(line, pos, c.name, found);
        while (closed) {
            closed = nextWord(line, pos, word, found);
            if (!closed || !found) break;
            c.args.push_back(word);
            // expect-text PATH TEXT: the text is the rest of the line after the path and a blank.
            if (c.name == "expect-text") {
                c.rest = pos < line.size() ? unescape(line.substr(pos + 1)) : std::string();
                break;
            }
        }
        std::string why = closed ? checkArgs(c) : std::string("a quote is not closed");
        // The fingers' order is known before the run: a press while down, a move or a release
        // while up is a fault of the script.
        const bool fingerCommand = c.name == "press" || c.name == "move" || c.name == "release";
        if (int f = 0; why.empty() && fingerCommand && fingerNumber(c.args[0], f)) {
            if (c.name == "press" && downSince[f] != 0)
                why = str("finger ", f, " is already down (pressed on line ", downSince[f], ")");
            else if (c.name != "press" && downSince[f] == 0) why = str("finger ", f, " is not down");
            else if (c.name == "press") downSince[f] = number;
            else if (c.name == "release") downSince[f] = 0;
        }
        if (!why.empty()) {
            error = str("script ", file, " line ", number, ": ", why);
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

hv::GameObject* findByPath(const std::string& path) {
    hv::Engine* e = hv::Engine::instance();
    if (!e || path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (hv::Transform* root : e->roots()) {
        if (root->gameObject().name() != first) continue;
        if (slash == std::string::npos) return &root->gameObject();
        if (hv::Transform* t = root->find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

ScriptRunner::ScriptRunner(std::string file, std::vector<ScriptCommand> commands)
    : file_(std::move(file)), commands_(std::move(commands)) {
    order = -95;  // after the window's events, before Input turns the frame's events into state
}

ScriptRunner::~ScriptRunner() {
    if (gClock.set && hv::Engine::instance()) FoundationHooks::clock = nullptr;
    gClock = {};
}

void ScriptRunner::fail(int status, const std::string& why) {
    const ScriptCommand& c = commands_[next_];
    hv::Log::error(str("script ", file_, " line ", c.line, " (", c.name, "): ", why));
    hv::Application::quit(status);
    done_ = true;
    liftFingers();
}

void ScriptRunner::liftFingers() {
    for (int f = 1; f <= kHeldFingers; ++f) {
        Finger& held = fingers_[static_cast<size_t>(f)];
        if (held.down) hv::Input::feedTouch(kHeldFingerBase + f, hv::TouchPhase::Ended, held.at);
        held.down = false;
    }
}

bool ScriptRunner::onScreen(hv::Vector2 at, const std::string& what) {
    if (insideScreen(at)) return true;
    // The screen's extent in the units the script gives, to one decimal.
    const float w = static_cast<float>(hv::Screen::width()), h = static_cast<float>(hv::Screen::height());
    auto units = [](float pixels) { return std::round(pixels / layoutScale() * 5.0f) / 10.0f; };
    fail(kExitScriptFailed, str(what, " is off the screen (x from ", -units(w), " to ", units(w), ", y from ", -units(h),
                                " to ", units(h), ")"));
    return false;
}

bool ScriptRunner::pressableAt(const std::string& path, double now, hv::Vector2& at) {
    if (!pressing_) {
        pressing_ = true;
        deadline_ = now + kPressWait;
    }
    const std::string why = unpressable(path, at);
    if (why.empty()) return true;
    if (now > deadline_ + 1e-9) fail(kExitScriptFailed, str(why, " (waited ", kPressWait, " s)"));
    return false;
}

std::pair<std::uint32_t, size_t> ScriptRunner::interfaceStamp() {
    return {hv::UIPanel::generation(), hv::UIWidget::all().size()};
}

// After the frame's picture, before the objects destroyed in the frame go.
void ScriptRunner::endFrame() { drawnStamp_ = interfaceStamp(); }

void ScriptRunner::beginFrame() {
    if (done_ || hv::Application::quitRequested()) return;
    while (next_ < commands_.size() && !done_) {
        if (!step()) return;
        ++next_;
        phase_ = Phase::Start;
        pressing_ = false;
    }
    if (!done_) {
        done_ = true;
        liftFingers();
        hv::Log::info(str("script ", file_, ": done"));
        hv::Application::quit(kExitOk);
    }
}

// Why a finger cannot press the widget at path now ("" when it can); at is the widget's centre in
// screen pixels from the latest draw.
std::string ScriptRunner::unpressable(const std::string& path, hv::Vector2& at) {
    hv::GameObject* g = findByPath(path);
    if (std::string why = refusal(g, path); !why.empty()) return why;
    auto* w = g->getComponent<hv::UIWidget>();
    if (!w || !w->wasDrawn()) return str(path, w ? " was not laid out in the last frame" : " is not a widget");
    at = w->drawAffine().apply(w->localRect().center());
    if (!insideScreen(at)) return str(path, " has its centre off the screen");
    return takerAt(*g, at, path);
}

// Why the object at path takes no touch whatever lies over it ("" when it may).
std::string ScriptRunner::refusal(hv::GameObject* g, const std::string& path) {
    if (!g) return str("no object at ", path);
    if (!g->activeInHierarchy()) return str(path, " is inactive");
    if (auto* b = g->getComponent<hv::UIButton>(); b && (!b->isEnabled() || !b->enabled())) return str(path, " is disabled");
    return "";
}

// Whether a touch at the point goes to g: the hit test finds g itself, an object inside it, or
// the object around it that takes its touches. "" when it does, else why not.
std::string ScriptRunner::takerAt(hv::GameObject& g, hv::Vector2 at, const std::string& path) {
    hv::GameObject* hit = hv::UICamera::raycast(at);
    bool mine = false;
    for (hv::Transform* t = hit ? &hit->transform() : nullptr; t && !mine; t = t->parent()) mine = &t->gameObject() == &g;
    for (hv::Transform* t = g.transform().parent(); t && !mine && hit; t = t->parent()) mine = &t->gameObject() == hit;
    if (mine) return "";
    return hit ? str(path, " is covered by ", hit->transform().path()) : str("nothing takes touches at the centre of ", path);
}

namespace {

// Panels draw in the order of their depth, then of their making; widgets outside any panel first.
std::pair<int, int> drawRank(const hv::UIPanel* p) { return p ? std::pair{p->depth(), p->instanceID()} : std::pair{0, -1}; }

bool inside(const hv::GameObject& g, const hv::GameObject& root) {
    for (const hv::Transform* t = &g.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// The panel an interface object draws in: its own, its widget's, or the nearest one around it.
const hv::UIPanel* panelOf(const hv::GameObject& g) {
    if (auto* p = g.getComponent<hv::UIPanel>()) return p;
    if (auto* w = g.getComponent<hv::UIWidget>()) return w->panel();
    for (const hv::Transform* t = g.transform().parent(); t; t = t->parent())
        if (auto* p = t->gameObject().getComponent<hv::UIPanel>()) return p;
    return nullptr;
}

// Whether g or an object inside it is a widget, and whether one of them was laid out last frame.
void widgetsIn(const hv::GameObject& g, bool& any, bool& drawn) {
    if (auto* w = g.getComponent<hv::UIWidget>()) {
        any = true;
        if (w->wasDrawn()) drawn = true;
    }
    for (const hv::Transform* c : g.transform().children()) {
        if (drawn) return;
        if (c->gameObject().activeSelf()) widgetsIn(c->gameObject(), any, drawn);
    }
}

// Whether the sprite's picture has no transparent texel (a dialog's shade has, a backdrop not).
bool opaqueSprite(const std::string& name) {
    static std::map<std::string, bool> known;
    if (auto it = known.find(name); it != known.end()) return it->second;
    std::vector<std::uint8_t> rgba;
    bool opaque = hv::UIAtlas::get().picture(name, rgba) && !rgba.empty();
    for (size_t i = 3; opaque && i < rgba.size(); i += 4) opaque = rgba[i] == 255;
    return known[name] = opaque;
}

// Whether the widget, as last drawn, hides the whole screen: an opaque sprite at full alpha over
// every corner.
bool hidesScreen(const hv::UIWidget& w) {
    if (!w.wasDrawn() || w.finalAlpha() < 0.999f) return false;
    auto* sprite = dynamic_cast<const hv::UISprite*>(&w);
    if (!sprite || !sprite->drawsContent()) return false;
    const float x1 = static_cast<float>(hv::Screen::width()) - 0.5f, y1 = static_cast<float>(hv::Screen::height()) - 0.5f;
    for (hv::Vector2 corner : {hv::Vector2(0.5f, 0.5f), hv::Vector2(x1, 0.5f), hv::Vector2(0.5f, y1), hv::Vector2(x1, y1)})
        if (!w.containsScreenPoint(corner)) return false;
    return opaqueSprite(sprite->spriteName());
}

}  // namespace

// An active interface object shows once it has been laid out and no panel drawn above its own
// hides the whole screen (the loading screen over a battle's display). A dialog's translucent
// shade leaves what is beneath it shown. "" when it shows, else why not.
std::string ScriptRunner::hiddenBy(const hv::GameObject& g, bool& ui) {
    bool widgets = false, drawn = false;
    widgetsIn(g, widgets, drawn);
    const hv::UIPanel* own = panelOf(g);
    ui = widgets || own;
    if (!ui) return "";
    if (widgets && !drawn) return "was not laid out yet";
    const std::pair<int, int> rank = drawRank(own);
    for (const hv::UIWidget* w : hv::UIWidget::all()) {
        if (drawRank(w->panel()) <= rank || inside(w->gameObject(), g) || !hidesScreen(*w)) continue;
        return str("is covered by ", w->transform().path());
    }
    return "";
}

bool ScriptRunner::step() {
    const ScriptCommand& c = commands_[next_];
    const auto& a = c.args;
    const double now = hv::Time::realtimeSinceStartupAsDouble();
    double s = 0;
    if (c.name == "wait") {
        if (phase_ == Phase::Start) {
            seconds(a[0], s);
            started_ = now + s;
            phase_ = Phase::Waiting;
        }
        return now + 1e-9 >= started_;
    }
    if (c.name == "wait-for") {
        double limit = 30;
        if (a.size() > 1) seconds(a[1], limit);
        if (phase_ == Phase::Start) {
            started_ = now;
            phase_ = Phase::Waiting;
        }
        hv::GameObject* g = findByPath(a[0]);
        const bool active = g && g->activeInHierarchy();
        bool ui = false;
        const std::string hidden = active ? hiddenBy(*g, ui) : std::string();
        // A cover removed after the last draw was still in its picture: an interface object
        // counts as shown only on a picture drawn since panels and widgets last came or went.
        if (active && hidden.empty() && (!ui || interfaceStamp() == drawnStamp_)) return true;
        if (now - started_ > limit + 1e-9) {
            const std::string what = !g        ? str("never appeared: ", a[0])
                                     : !active ? str("still inactive: ", a[0])
                                               : str("still hidden: ", a[0], " ", hidden);
            fail(kExitScriptFailed, str(what, " (waited ", limit, " s)"));
        }
        return false;
    }
    if (c.name == "tap" || c.name == "drag") {
        // Press once the widget can take it, move (drag) over the following frames, release,
        // then one frame for the click to be handled before the next command. A tap whose widget
        // stopped taking it before the release (a panel that disables its buttons in its first
        // frames) is made again, until it lands or the time runs out.
        switch (phase_) {
            case Phase::Start: {
                // A drag from a point of the screen takes whatever lies there (the battle's free
                // area turns the robot); from a widget it waits until the widget can take it.
                const bool atPoint = c.name == "drag" && a.size() == 5;
                if (atPoint) {
                    from_ = layoutPoint(layoutPair(a[0], a[1]));
                    if (!onScreen(from_, str("the point ", a[0], " ", a[1]))) return false;
                } else if (!pressableAt(a[0], now, from_)) {
                    return false;
                }
                to_ = from_;
                if (c.name == "drag") {
                    const size_t d = a.size() - 3;
                    to_ = from_ + layoutPair(a[d], a[d + 1]) * layoutScale();
                    if (atPoint && !onScreen(to_, "the drag's end")) return false;
                }
                // Finger 0, the mouse's finger: a touch also lands while a pilot holds others.
                hv::Input::feedTouch(kScriptFinger, hv::TouchPhase::Began, from_);
                started_ = now;
                phase_ = c.name == "drag" ? Phase::Moving : Phase::Pressed;
                return false;
            }
            case Phase::Moving: {
                seconds(a.back(), s);
                const float k = s <= 0 ? 1.0f : static_cast<float>(std::min(1.0, (now - started_) / s));
                hv::Input::feedTouch(kScriptFinger, hv::TouchPhase::Moved, hv::Vector2::Lerp(from_, to_, k));
                if (k >= 1.0f) phase_ = Phase::Lifting;
                return false;
            }
            case Phase::Lifting:
                hv::Input::feedTouch(kScriptFinger, hv::TouchPhase::Ended, to_);
                phase_ = Phase::Released;
                return false;
            case Phase::Pressed: {
                // The release clicks only when the widget still takes the touch where it ends.
                hv::GameObject* g = findByPath(a[0]);
                std::string why = refusal(g, a[0]);
                if (why.empty()) why = takerAt(*g, to_, a[0]);
                hv::Input::feedTouch(kScriptFinger, hv::TouchPhase::Ended, to_);
                if (why.empty()) {
                    phase_ = Phase::Released;
                    return false;
                }
                hv::Log::info(str("script ", file_, " line ", c.line, " (tap): did not land (", why,
                                  "); tapped again once it can take it"));
                phase_ = Phase::Start;
                return false;
            }
            default: return true;
        }
    }
    if (c.name == "press" || c.name == "move" || c.name == "release") return stepFinger(c, now);
    if (c.name == "key") {
        const hv::KeyCode k = hv::keyFromName(a[0]);
        switch (phase_) {
            case Phase::Start:
                hv::Input::feedKey(k, true);
                started_ = now;
                phase_ = Phase::KeyHeld;
                return false;
            case Phase::KeyHeld:
                if (a.size() > 1) seconds(a[1], s);
                if (now + 1e-9 < started_ + s) return false;
                hv::Input::feedKey(k, false);
                phase_ = Phase::KeyReleased;
                return false;
            default: return true;
        }
    }
    if (c.name == "screenshot") {
        if (!hv::saveScreenshot(a[0])) fail(kExitNotWritten, str("the screenshot ", a[0], " was not written"));
        return !done_;
    }
    if (c.name == "expect-text") {
        hv::GameObject* g = findByPath(a[0]);
        auto* label = g ? g->getComponent<hv::UILabel>() : nullptr;
        if (!label) fail(kExitScriptFailed, g ? str(a[0], " has no label") : str("no object at ", a[0]));
        else if (!g->activeInHierarchy()) fail(kExitScriptFailed, str(a[0], " is inactive"));
        else if (label->text() != c.rest)
            fail(kExitScriptFailed, str(a[0], " shows \"", label->text(), "\", not \"", c.rest, "\""));
        return !done_;
    }
    if (c.name == "dump") {
        if (std::string why; !writeStateDump(a[0], why)) fail(kExitNotWritten, why);
        return !done_;
    }
    if (c.name == "clock") {
        parseIso(a[0], gClock.base);
        gClock.set = true;
        gClock.setAt = now;
        gClock.advanced = 0;
        FoundationHooks::clock = &scriptClockNow;
        return true;
    }
    if (c.name == "advance-clock") {
        parseReal(a[0], -1e10, 1e10, s);
        if (!gClock.set) {
            // Moving the device clock on: start from the real local time.
            FoundationHooks::clock = nullptr;
            gClock.base = DateTimeControl::getNowTimeSeconds();
            gClock.setAt = now;
            gClock.set = true;
            FoundationHooks::clock = &scriptClockNow;
        }
        gClock.advanced += s;
        return true;
    }
    if (c.name == "ads") {
        hv::Ads::setRewardedAnswer(a[0] == "ok"       ? hv::RewardedAnswer::Watched
                                   : a[0] == "closed" ? hv::RewardedAnswer::Closed
                                                      : hv::RewardedAnswer::NotReady);
        return true;
    }
    return true;
}

// Fingers 1 to 9 stay down across the commands that follow their press. Each command gives the
// game a frame to handle its last touch before the next command runs.
bool ScriptRunner::stepFinger(const ScriptCommand& c, double now) {
    const auto& a = c.args;
    int f = 0;
    fingerNumber(a[0], f);
    Finger& held = fingers_[static_cast<size_t>(f)];
    const int id = kHeldFingerBase + f;
    if (phase_ == Phase::Released) return true;
    if (c.name == "release") {
        hv::Input::feedTouch(id, hv::TouchPhase::Ended, held.at);
        held.down = false;
        phase_ = Phase::Released;
        return false;
    }
    if (c.name == "press") {
        hv::Vector2 at;
        if (a.size() == 3) {
            at = layoutPoint(layoutPair(a[1], a[2]));
            if (!onScreen(at, str("the point ", a[1], " ", a[2]))) return false;
        } else if (!pressableAt(a[1], now, at)) {
            return false;
        }
        hv::Input::feedTouch(id, hv::TouchPhase::Began, at);
        held = {true, at};
        phase_ = Phase::Released;
        return false;
    }
    // move: along the straight line over the seconds given, then resting there.
    double s = 0;
    seconds(a[3], s);
    if (phase_ == Phase::Start) {
        from_ = held.at;
        to_ = from_ + layoutPair(a[1], a[2]) * layoutScale();
        if (!onScreen(to_, str("finger ", f, "'s move"))) return false;
        started_ = now;
        phase_ = Phase::Moving;
        return false;
    }
    const float k = s <= 0 ? 1.0f : static_cast<float>(std::min(1.0, (now - started_) / s));
    held.at = hv::Vector2::Lerp(from_, to_, k);
    hv::Input::feedTouch(id, hv::TouchPhase::Moved, held.at);
    if (k >= 1.0f) phase_ = Phase::Released;
    return false;
}

}  // namespace app
