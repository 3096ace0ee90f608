// Scripted play (--script FILE): one command a line, played at the start of frames through the
// real input path, so that the game sees what a player's touches and keys would make it see.
// Taps and drags are a touch of finger 0 (the finger the mouse stands for), so they land while
// other fingers (a pilot's) are down.
//
//   wait S                 S seconds of the game's clock (unscaled: a paused game still counts)
//   wait-for PATH [S]      until the object at PATH is shown; at most S seconds (default 30)
//   tap PATH               press and release at the centre of the widget at PATH, once it can
//                          take the touch (at most 5 seconds)
//   drag PATH DX DY S      press there, move by DX, DY reference pixels (y up) over S seconds,
//                          release
//   key NAME [S]           press a key (Input's names: Escape, Space, A, UpArrow, ...), hold it
//                          S seconds (default: one frame), release
//   screenshot FILE        the last drawn frame as PNG
//   expect-text PATH TEXT  the label at PATH shows TEXT (the rest of the line; \n is a line
//                          break, \\ a backslash)
//   dump FILE              the state as JSON (app/StateDump.h)
//   clock ISO              the day clock reads this local time now (2027-01-03T09:00:00) and
//                          runs on with the game's clock
//   advance-clock S        moves the day clock on by S seconds
//   ads ok|closed|not-ready  how rewarded videos answer from now on: watched to the end,
//                          closed early, or not available
// A blank line or one starting with # is skipped. PATH is an object's path from its scene root
// ("UI Root/Camera/Main/Start"); objects kept across scene loads count too. A word with blanks
// (a path) is written in double quotes.
//
// An object is shown when it is active and, when it belongs to the interface, has been laid out
// and no panel drawn above its own hides the whole screen with an opaque sprite (the loading
// screen hides the battle's display; a dialog's translucent shade hides nothing). A tap or drag
// waits until its widget is active, enabled, laid out and the topmost under its centre; a tap
// whose widget stopped taking it before the release is made again. A tap or drag whose widget
// stays missing, inactive, disabled or covered by another, a wait-for that runs out and an
// expect-text that does not match end the run with exit status 6,
// a screenshot that cannot be written with 5, and a malformed script is refused before the run
// with 2; each message names the script's file and line. The end of the script ends the run (0).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "math/Math.h"

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;  // split at blanks; "quoted" words keep theirs
    std::string rest;               // expect-text: the text after the path
};

// Reads a script; false with error naming the file and line of the first bad command.
bool parseScript(const std::string& file, const std::string& text, std::vector<ScriptCommand>& out,
                 std::string& error);

class ScriptRunner final : public hv::EngineModule {
public:
    ScriptRunner(std::string file, std::vector<ScriptCommand> commands);
    ~ScriptRunner() override;
    void beginFrame() override;
    void endFrame() override;

private:
    enum class Phase { Start, Waiting, Pressed, Moving, Lifting, Released, KeyHeld, KeyReleased };
    // How long a tap or drag waits for its widget to take the touch (seconds of the game's clock).
    static constexpr double kPressWait = 5.0;
    bool step();  // false: this command waits for a later frame
    void fail(int status, const std::string& why);
    std::string unpressable(const std::string& path, hv::Vector2& at);
    static std::string refusal(hv::GameObject* g, const std::string& path);
    static std::string takerAt(hv::GameObject& g, hv::Vector2 at, const std::string& path);
    // Why an active object is not shown; ui tells whether it belongs to the interface.
    static std::string hiddenBy(const hv::GameObject& g, bool& ui);
    // What of the interface exists: compared with its value when the last picture was drawn.
    static std::pair<std::uint32_t, size_t> interfaceStamp();

    std::string file_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    Phase phase_ = Phase::Start;
    double started_ = 0;
    hv::Vector2 from_, to_;
    bool pressing_ = false;  // the tap or drag has begun waiting for its widget
    double deadline_ = 0;
    std::pair<std::uint32_t, size_t> drawnStamp_{};
    bool done_ = false;
};

// Resolves PATH against the roots of the running engine (the first match); nullptr when none.
hv::GameObject* findByPath(const std::string& path);

}  // namespace app
