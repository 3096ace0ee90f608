/*
 * Turns the bot's wishes for each control into Began, Moved and Ended touches, with one Touch
 * record per finger holding its place and the frames of its last press and lift. A finger that was
 * lifted can press again only in a later frame, so a release and a new press never share one.
 * step() has to run before the frame's other calls, because it ends the taps of the frame before.
 */
#include "bot/PilotHands.h"

#include "battle_ui/GestureRecognition.h"
#include "battle_ui/UIJoyStick.h"
#include "battle_ui/UIPlay.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "input/Input.h"
#include "ui/UIButton.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using namespace hv;

namespace {
// Where the widget on this object was drawn last, in pixels: the point local of its rectangle.
bool screenPoint(const GameObject& go, Vector2 local, Vector2& out) {
    const UIWidget* w = go.getComponent<UIWidget>();
    if (!w || !w->wasDrawn()) return false;
    out = w->drawAffine().apply(local);
    return true;
}

bool centreOf(const GameObject& go, Vector2& out) {
    const UIWidget* w = go.getComponent<UIWidget>();
    return w && screenPoint(go, w->localRect().center(), out);
}
}  // namespace

bool PilotHands::usable(const UIButton* b) {
    return b && b->isEnabled() && b->enabled() && b->gameObject().activeInHierarchy();
}

// Does not check whether the finger is already down: callers ask canPress() first.
void PilotHands::press(Finger f, Vector2 at) {
    Touch& t = slot(f);
    Input::feedTouch(f, TouchPhase::Began, at);
    t.down = true;
    t.pos = at;
    t.liftedFrame = -1;
    t.pressedFrame = Time::frameCount();
}

int PilotHands::heldFrames(Finger f) const {
    const Touch& t = slot(f);
    return t.down ? Time::frameCount() - t.pressedFrame : -1;
}

void PilotHands::moveTo(Finger f, Vector2 at) {
    Touch& t = slot(f);
    if (!t.down || (at - t.pos).sqrMagnitude() <= 0.0f) return;
    Input::feedTouch(f, TouchPhase::Moved, at);
    t.pos = at;
}

void PilotHands::lift(Finger f) {
    Touch& t = slot(f);
    if (!t.down) return;
    Input::feedTouch(f, TouchPhase::Ended, t.pos);
    t.down = false;
    // Cleared on every lift, so a tap ended early by hold() or releaseAll() leaves no flag to cut
    // the next press short.
    t.liftAtStep = false;
    t.liftedFrame = Time::frameCount();
}

bool PilotHands::canPress(Finger f) const {
    const Touch& t = slot(f);
    return !t.down && Time::frameCount() > t.liftedFrame;
}

void PilotHands::step() {
    for (int f = Stick; f <= Fly; ++f)
        if (slot(static_cast<Finger>(f)).liftAtStep) lift(static_cast<Finger>(f));
}

void PilotHands::releaseAll() {
    for (int f = Stick; f <= Fly; ++f) lift(static_cast<Finger>(f));
}

void PilotHands::stick(UIPlay& display, Vector2 d) {
    UIJoyStick* s = display.stick();
    if (!s || d.sqrMagnitude() <= 1e-8f) {
        lift(Stick);
        return;
    }
    // Only longer vectors are shortened: (3, 4) becomes (0.6, 0.8), while (0.3, 0) stays a gentle
    // push.
    if (d.sqrMagnitude() > 1.0f) d = d.normalized();
    Vector2 rest{s->targetPosition.x, s->targetPosition.y};
    if (!slot(Stick).down) {
        // On the knob's rest point: the press lands on the stick, the next frames drag it.
        Vector2 at;
        if (canPress(Stick) && s->enabled() && screenPoint(s->gameObject(), rest, at)) press(Stick, at);
        return;
    }
    Vector2 to;
    // If the point cannot be found, the finger stays down where it was.
    if (screenPoint(s->gameObject(), rest + d * s->ClampRadius, to)) moveTo(Stick, to);
}

bool PilotHands::dragStart(UIPlay& display, float px, Vector2& at) const {
    const GestureRecognition* g = display.drag();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Room to sweep: a finger moving right starts on the left, and the other way round.
    const float x = px > 0.0f ? 0.2f : 0.58f;
    for (float y : {0.66f, 0.58f, 0.74f, 0.5f}) {
        Vector2 p{x * w, y * h};
        if ((!g || g->isInWantedRegion(p)) && !UICamera::raycast(p)) {
            at = p;
            return true;
        }
    }
    return false;
}

void PilotHands::turn(UIPlay& display, float px) {
    if (!(px != 0.0f) || !std::isfinite(px)) return;  // at rest the finger stays still
    Touch& t = slot(Drag);
    if (!t.down) {
        Vector2 at;
        // The frame of the press only sets the finger down; its px is not applied, and the sweep
        // begins with the next call.
        if (canPress(Drag) && dragStart(display, px, at)) press(Drag, at);
        return;
    }
    const float w = static_cast<float>(Screen::width());
    const Vector2 next = t.pos + Vector2(px, 0.0f);
    if (next.x < 0.12f * w || next.x > 0.66f * w) {
        lift(Drag);  // out of room: a new stroke from the other side
        return;
    }
    moveTo(Drag, next);
}

void PilotHands::hold(Finger f, UIButton* b, bool down) {
    if (!down) {
        lift(f);
        return;
    }
    Vector2 at;
    // With the finger already down canPress() is false, so repeated calls keep the one press and
    // its place, even if the button moves.
    if (canPress(f) && usable(b) && centreOf(b->gameObject(), at)) press(f, at);
}

bool PilotHands::tap(Finger f, UIButton* b) {
    Vector2 at;
    if (!canPress(f) || !usable(b) || !centreOf(b->gameObject(), at)) return false;
    press(f, at);
    // The finger stays down for the rest of this frame, and step() lifts it in the next.
    slot(f).liftAtStep = true;
    return true;
}
