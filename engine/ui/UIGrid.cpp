/*
 * Places the children in cells by setting their local x and y. start() lays them out once, and
 * lateUpdate() repeats it when repositionNow is set; getChildList decides which children take part
 * and in what order, and reposition() gives each the next cell.
 */
#include "ui/UIGrid.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Transform.h"
#include "ui/UIWidget.h"

namespace hv {

namespace {
const char* const kArrangementNames[] = {"Horizontal", "Vertical"};
const char* const kSortingNames[] = {"None", "Alphabetic"};
}  // namespace

UIGrid::UIGrid(const UIGrid& o)
    : Behaviour(o),
      arrangement(o.arrangement),
      sorting(o.sorting),
      cellWidth(o.cellWidth),
      cellHeight(o.cellHeight),
      maxPerLine(o.maxPerLine),
      hideInactive(o.hideInactive),
      repositionNow(o.repositionNow) {}

std::vector<Transform*> UIGrid::getChildList() const {
    std::vector<Transform*> list;
    for (Transform* c : transform().children())
        if (!hideInactive || c->gameObject().activeSelf()) list.push_back(c);
    // The stable sort keeps child order among equal names. Names compare character by character,
    // so "Item10" comes before "Item2".
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(),
                         [](Transform* a, Transform* b) { return a->gameObject().name() < b->gameObject().name(); });
    return list;
}

void UIGrid::reposition() {
    // Cleared first, so an onReposition handler that sets it again gets another layout from a
    // later lateUpdate.
    repositionNow = false;
    std::vector<Transform*> list = getChildList();
    int x = 0, y = 0;
    for (Transform* t : list) {
        Vector3 p = t->localPosition();
        // Rows go down along negative y, and z is kept. With 200 by 200 cells and maxPerLine 3
        // (Horizontal), the fifth child has x = 1, y = 1 and lands at (200, -200).
        p.x = cellWidth * static_cast<float>(x);
        p.y = -cellHeight * static_cast<float>(y);
        t->setLocalPosition(p);
        if (arrangement == Arrangement::Horizontal) {
            // A maxPerLine of zero or less keeps this from wrapping, leaving one line.
            if (++x >= maxPerLine && maxPerLine > 0) {
                x = 0;
                ++y;
            }
        } else {
            if (++y >= maxPerLine && maxPerLine > 0) {
                y = 0;
                ++x;
            }
        }
    }
    onReposition();
}

void UIGrid::start() { reposition(); }

void UIGrid::lateUpdate() {
    if (repositionNow) reposition();
}

void UIGrid::fields(Fields& f) {
    uienum::field(f, "arrangement", arrangement, kArrangementNames);
    uienum::field(f, "sorting", sorting, kSortingNames);
    f("cellWidth", cellWidth);
    f("cellHeight", cellHeight);
    f("maxPerLine", maxPerLine);
    f("hideInactive", hideInactive);
    f("repositionNow", repositionNow);
}

HV_REGISTER_COMPONENT(UIGrid);

}  // namespace hv
