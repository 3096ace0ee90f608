// Lays out its children in cells: from the grid's origin, rightward then downward (Horizontal)
// or downward then rightward (Vertical), maxPerLine cells per line (0: one line).
#pragma once

#include <vector>

#include "core/Behaviour.h"
#include "ui/UIEvents.h"

namespace hv {

class UIGrid final : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    UIGrid() = default;
    UIGrid(const UIGrid& o);

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    bool hideInactive = true;
    // Set to lay the children out again at the end of this frame's late updates.
    bool repositionNow = false;

    // The children in layout order (active ones only when hideInactive).
    std::vector<Transform*> getChildList() const;
    // Places the children now.
    void reposition();

    UIEventList<> onReposition;

    void start() override;
    void lateUpdate() override;
    void fields(Fields& f) override;
};

}  // namespace hv
