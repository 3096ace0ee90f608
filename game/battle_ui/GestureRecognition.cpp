/*
 * Turns the frame's touches into a single drag, published through isMove and deltaMove. Each
 * update either finds the followed finger again by its id or searches for a touch that begins in
 * the wanted region, and then acts on that touch's phase. isInWantedRegion decides both where a
 * drag may start and where it is let go, using the screen edges that awake parsed beforehand. stop
 * is the shared way back to the idle state.
 */
#include "battle_ui/GestureRecognition.h"

#include "base/Log.h"
#include "core/Fields.h"
#include "core/Registry.h"
#include "core/Screen.h"
#include "core/Transform.h"
#include "ui/UIAnchor.h"

using namespace hv;

HV_REGISTER_COMPONENT(GestureRecognition);

void GestureRecognition::fields(Fields& f) {
    f("exceptRegionMin", exceptRegionMin);
    f("exceptRegionMax", exceptRegionMax);
    f("exceptRegionAnchors", exceptRegionAnchors);
}

void GestureRecognition::awake() {
    // Read once: the wanted-region test runs for every followed touch of every frame.
    exceptEdges_.clear();
    for (const std::string& name : exceptRegionAnchors) {
        UIEdges e;
        if (!uianchor::parse(name, e)) {
            Log::error(str("drag area ", transform().path(), ": unknown screen edges '", name,
                           "' in exceptRegionAnchors (the rectangle keeps its plain fractions)"));
            e = {};
        }
        // An unreadable name still adds an entry, because isInWantedRegion pairs edges with
        // rectangles by index.
        exceptEdges_.push_back(e);
    }
}

bool GestureRecognition::isInWantedRegion(Vector2 p) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector2 visible = uianchor::visibleSize(), reference = uianchor::referenceSize();
    // A corner without its partner is ignored, so neither list is read past its end.
    const size_t n = std::min(exceptRegionMin.size(), exceptRegionMax.size());
    for (size_t i = 0; i < n; ++i) {
        Vector2 lo = exceptRegionMin[i], hi = exceptRegionMax[i];
        const UIEdges e = i < exceptEdges_.size() ? exceptEdges_[i] : UIEdges{};
        if (e != UIEdges{} && visible != reference) {  // else exactly the fractions given
            const Rect r = uianchor::fractionRect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, e, visible, reference);
            lo = {r.x, r.y};
            hi = {r.xMax(), r.yMax()};
        }
        // The fractions become pixels here: on a screen 800 pixels wide, lo.x 0 and hi.x 0.25
        // exclude x between 0 and 200, while 200 itself is still wanted.
        if (lo.x * w < p.x && p.x < hi.x * w && lo.y * h < p.y && p.y < hi.y * h) return false;
    }
    return true;
}

void GestureRecognition::stop() {
    isMove = false;
    isInActiveState = false;
    isFirstTouch = isSecondTouch = false;
    fingerId = -1;
    deltaMove = Vector2::zero;
}

void GestureRecognition::touchBehaviour(const Touch& touch) {
    if ((touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) && isInWantedRegion(touch.position)) {
        isInActiveState = true;
        fingerId = touch.fingerId;
    }
    if (!isInActiveState) {
        deltaMove = Vector2::zero;
        return;
    }
    switch (touch.phase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            deltaMove = touch.deltaPosition;
            if (deltaMove.sqrMagnitude() > 5.0f) isMove = true;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: stop(); break;
        case TouchPhase::Began: break;
    }
}

void GestureRecognition::update() {
    const std::vector<Touch>& touches = Input::touches();
    touch0 = touches.size() > 0 ? touches[0] : Touch{};
    touch1 = touches.size() > 1 ? touches[1] : Touch{};

    if (isInActiveState) {
        const Touch* followed = nullptr;
        for (const Touch& t : touches)
            if (t.fingerId == fingerId) followed = &t;
        if (!followed) {  // lifted without an end seen (focus lost, a scene change)
            stop();
            return;
        }
        currentTouch = *followed;
        isFirstTouch = followed == &touches[0];
        isSecondTouch = touches.size() > 1 && followed == &touches[1];
    } else {
        // Ends the drag whose finger entered an excluded rectangle in the last update. This comes
        // before the search, so a touch taken up below starts with no movement left over.
        if (isMove) stop();
        for (const Touch& t : touches)
            if (t.phase == TouchPhase::Began && isInWantedRegion(t.position)) {
                currentTouch = t;
                fingerId = t.fingerId;
                isInActiveState = true;
                isFirstTouch = &t == &touches[0];
                isSecondTouch = touches.size() > 1 && &t == &touches[1];
                break;
            }
        if (!isInActiveState) return;
    }

    switch (currentTouch.phase) {
        case TouchPhase::Began: touch0Pos = currentTouch.position; break;
        case TouchPhase::Moved:
            deltaMove = currentTouch.deltaPosition;
            // The squared length is compared, so a step must exceed about 2.24 pixels: (2, 1)
            // gives 5 and does not count, (2, 2) gives 8 and does. Once set, isMove stays on
            // through smaller steps until stop.
            if (deltaMove.sqrMagnitude() > 5.0f) isMove = true;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: stop(); return;
        case TouchPhase::Stationary: break;  // the last drag stays until the robot takes it
    }
    // Into an excluded rectangle: this frame's drag counts, the next frame stops it.
    if (!isInWantedRegion(currentTouch.position)) {
        // stop would also clear isMove and deltaMove before they could be read, so only the follow
        // state is dropped; that sends the next update into its search branch.
        isInActiveState = false;
        isFirstTouch = isSecondTouch = false;
        fingerId = -1;
    }
}

void GestureRecognition::onDisable() {
    stop();
    currentTouch = Touch{};
}
