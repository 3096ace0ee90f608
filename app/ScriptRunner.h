// Scripted play (--script FILE): one command a line, played at the start of frames through the
// real input path, so that the game sees what a player's touches and keys would make it see.
// Taps and drags are a touch of finger 0 (the finger the mouse stands for), so they land while
// other fingers (a pilot's) are down. Fingers 1 to 9 of press, move and release are touches of
// their own, held across the commands that follow (the stick held while another finger aims).
//
//   wait S                 S seconds of the game's clock (unscaled: a paused game still counts)
//   wait-for PATH [S]      until the object at PATH is shown; at most S seconds (default 30)
//   tap PATH               press and release at the centre of the widget at PATH, once it can
//                          take the touch (at most 5 seconds)
//   drag PATH DX DY S      press there, move by DX, DY reference pixels (y up) over S seconds,
//                          release
//   drag X Y DX DY S       the same from the point X, Y of the screen, whatever lies there
//   press F X Y            finger F (1 to 9) down at the point X, Y, or at the centre of the
//   press F PATH           widget at PATH once it can take the touch (at most 5 seconds)
//   move F DX DY S         the held finger F moves by DX, DY reference pixels over S seconds
//   release F              the held finger F lifts where it is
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
// ("UI Root/UIMain/Buttons/btnRobotHouse"; docs/widget-paths.md lists the screens' widgets);
// objects kept across scene loads count too. A word with blanks (a path) is written in double
// quotes. A point X, Y is in reference pixels of the 800 x 480 layout from the screen's centre,
// y up, as the screens' templates place their widgets.
//
// An object is shown when it is active and, when it belongs to the interface, has been laid out
// and no panel drawn above its own hides the whole screen with an opaque sprite (the loading
// screen hides the battle's display; a dialog's translucent shade hides nothing). A tap, drag or
// press on a widget waits until it is active, enabled, laid out and the topmost under its centre;
// a tap whose widget stopped taking it before the release is made again. A tap, drag or press
// whose widget stays missing, inactive, disabled or covered by another, a point off the screen,
// a wait-for that runs out and an expect-text that does not match end the run with exit status 6,
// a screenshot that cannot be written with 5, and a malformed script (a finger moved or lifted
// that is not down, or pressed again while down, counts) is refused before the run with 2; each
// message names the script's file and line. The end of the script lifts the fingers still down
// and ends the run (0).
#pragma once

#include <array>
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

// The fingers of press, move and release are 1 to kHeldFingers (0 is the taps' and drags').
constexpr int kHeldFingers = 9;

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
    // How long a tap, drag or press waits for its widget to take the touch (seconds of the game's
    // clock).
    static constexpr double kPressWait = 5.0;
    // A finger of press, move and release: down or not, and where (screen pixels).
    struct Finger {
        bool down = false;
        hv::Vector2 at;
    };
    bool step();  // false: this command waits for a later frame
    bool stepFinger(const ScriptCommand& c, double now);  // press, move, release
    void fail(int status, const std::string& why);
    void liftFingers();  // the script is over: the fingers still down lift
    // Whether a point (screen pixels) can be touched; if not, ends the run naming it by what.
    bool onScreen(hv::Vector2 at, const std::string& what);
    // The centre of the widget at path (screen pixels) once it can take a touch; false while it
    // waits, ending the run once kPressWait has passed.
    bool pressableAt(const std::string& path, double now, hv::Vector2& at);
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
    bool pressing_ = false;  // the tap, drag or press has begun waiting for its widget
    std::array<Finger, kHeldFingers + 1> fingers_{};  // by finger; 0 unused
    double deadline_ = 0;
    std::pair<std::uint32_t, size_t> drawnStamp_{};
    bool done_ = false;
};

// Resolves PATH against the roots of the running engine (the first match); nullptr when none.
hv::GameObject* findByPath(const std::string& path);

}  // namespace app
