// The drag area of the battle display: a finger dragged across the free part of the screen turns
// the robot's upper body. It follows one touch by its finger id: the first that begins outside
// the excluded rectangles (the stick and the buttons), whichever finger it is. The mouse arrives
// as finger 0, so the exclusions apply to it as well. The drag ends when that finger lifts, is
// cancelled or moves into an excluded rectangle. It publishes isMove and each frame's deltaMove
// (screen pixels), which the robot consumes.
#pragma once

#include <string>
#include <vector>

#include "battle_kit/PlayDisplay.h"
#include "input/Input.h"
#include "math/Math.h"
#include "ui/UIAnchor.h"

class GestureRecognition : public DragGestureState {
public:
    hv::Touch touch0, touch1;  // the first and second touch of the frame
    hv::Touch currentTouch;    // the touch being followed
    hv::Vector2 touch0Pos;     // where the followed touch began
    // Excluded rectangles: entry i gives the lower-left and upper-right corners of rectangle i,
    // as fractions of the screen width (x) and height (y) on the reference shape; entry i of
    // exceptRegionAnchors names the screen edges it keeps to on other shapes ("BottomLeft", ...;
    // missing or empty: the plain fractions), like the controls it covers.
    std::vector<hv::Vector2> exceptRegionMin, exceptRegionMax;
    std::vector<std::string> exceptRegionAnchors;
    bool isInActiveState = false;
    // The followed touch is the first, or the second, touch of the frame.
    bool isFirstTouch = false, isSecondTouch = false;
    int fingerId = -1;  // the followed finger, -1 for none

    // The screen point (pixels) lies outside every excluded rectangle (an edge counts as outside).
    bool isInWantedRegion(hv::Vector2 touchPos) const;
    // Follows the one touch given: one that begins or moves at a wanted point is taken up, its
    // moves give the drag, its end or cancel lets go. Nothing in the battle calls it; the frame
    // follows the touches itself.
    void touchBehaviour(const hv::Touch& touch);

    void awake() override;
    void update() override;
    void onDisable() override;
    void fields(hv::Fields& f) override;

private:
    void stop();

    std::vector<hv::UIEdges> exceptEdges_;  // exceptRegionAnchors as read at awake
};
