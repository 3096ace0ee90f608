// The display's markers: a plate over every enemy on screen (shield, health, distance), an edge
// arrow toward every enemy off screen, the overlays of the defended building, the escaping
// target and the boss, and the mission progress bar.
#include <algorithm>

#include "base/Log.h"
#include "battle_driver/GameController.h"
#include "battle_kit/PlayerRobotState.h"
#include "battle_ui/DisplayMath.h"
#include "battle_ui/DisplayNodes.h"
#include "battle_ui/UIPlay.h"
#include "core/GameObject.h"
#include "enemies/AIControl.h"
#include "enemies/BossControl.h"
#include "enemies/NPCDefense.h"
#include "enemies/NPCSnipe.h"
#include "foundation/data/AILevelData.h"
#include "foundation/data/PublicTools.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using namespace hv;
using displayMath::barWidth;
using displayMath::ratio;

namespace {
using displayNodes::show;

// A bar: shown at `width` when visible and not empty, else hidden.
void bar(UISprite* s, bool visible, int width) {
    if (!s) return;
    // An empty bar is switched off instead of being set to width 0, so setWidth only ever gets a
    // positive number.
    visible = visible && width > 0;
    show(&s->gameObject(), visible);
    if (visible) s->setWidth(width);
}

// A viewport point in the display's layout units, origin at the screen centre.
Vector2 centred(Vector2 v, Vector2 layout) { return {(v.x - 0.5f) * layout.x, (v.y - 0.5f) * layout.y}; }

// The comparison spares the label a setText call while the shown text stays the same.
void setLabel(UILabel* l, const std::string& text) {
    if (l && l->text() != text) l->setText(text);
}

// An enemy works out its distance in its own frame step; a lesson's target stands switched off,
// so its plate measures the distance itself.
float distanceShown(const AIControl& a) {
    if (a.isActiveAndEnabled()) return a.distanceToPlayer;
    // Without a player robot there is nothing to measure to, so the last stored distance is shown.
    const PlayerRobotState* robot = PlayerRobotState::instance();
    return robot ? Vector3::Distance(a.transform().position(), robot->thisPosition) : a.distanceToPlayer;
}
}  // namespace

// Enemy arrows differ from the overlay arrows in two ways: they have their own inset, and they set
// pinToEdge, which the overlays leave at its default.
EdgeArrowRules UIPlay::enemyArrowRules() const {
    EdgeArrowRules r;
    r.inset = directionSpriteScreenOffset;
    r.pinToEdge = true;
    r.skipLastInBottom = true;
    return r;
}

// The defended building passes false here; the escaping target and the boss pass true.
EdgeArrowRules UIPlay::overlayArrowRules(bool skipLastInBottom) const {
    EdgeArrowRules r;
    r.inset = directionSpriteScreenOffsetDefense;
    r.skipLastInBottom = skipLastInBottom;
    return r;
}

// Only places and shows the arrow. Callers must hide it themselves once their target is back on
// screen or no longer standing. The arrow keeps its own z, so its depth in the layout is not
// disturbed.
void UIPlay::placeArrow(Transform* arrow, Vector2 v, const EdgeArrowRules& rules) {
    if (!arrow) return;
    show(&arrow->gameObject(), true);
    const EdgeArrowPlace p = edgeArrows::place(v, bands, rules);
    arrow->setLocalPosition({p.position.x, p.position.y, arrow->localPosition().z});
    arrow->setLocalEulerAngles({0.0f, 0.0f, p.rotation});
}

// ---- enemies

void UIPlay::setAIHealthUI() {
    // Enemy i uses entry i of each plate array. The loop is bounded by aiInfo alone, so
    // aiBloodParent, distance, aiShield and aiBlood must be at least as long. With 7 enemies and 5
    // plates the last two enemies get none.
    GameController* g = GameController::instance();
    const size_t live = g ? g->aiCtrl.size() : 0;
    const size_t n = std::min(live, aiInfo.size());
    NPCSnipe* target = snipeControl.get();
    const Vector2 layout = layoutSize();
    for (size_t i = 0; i < n; ++i) {
        AIControl* a = g->aiCtrl[i].get();
        GameObject* plate = aiInfo[i].get();
        // standing comes first because the slot may be empty and the next test dereferences it.
        // The escaping target is left out since it has its own overlay, and the cast compares both
        // pointers as their common base.
        const bool shown = displayNodes::standing(a) && a->isVisible && static_cast<NPCControl*>(a) != target;
        show(plate, shown);
        if (!shown) continue;
        // In a layout 1280 wide, a viewport x of 0.75 becomes (0.75 - 0.5) * 1280 = 320 units
        // right of the centre.
        const Vector2 at = centred(a->getThisAiScreenViewPos(), layout);
        const Vector2 size = a->getThisAiWidthAndHeight();
        if (Transform* group = aiBloodParent[i].get()) {
            // The plate is raised by half the enemy's height on screen, so 80 units give 40. A
            // height that is not finite would send the plate to an unusable position, so it counts
            // as no lift.
            const float lift = std::isfinite(size.y) ? size.y * 0.5f : 0.0f;
            group->setLocalPosition({at.x, at.y + lift, group->localPosition().z});
        }
        setLabel(distance[i].get(), displayMath::metres(distanceShown(*a)));
        // A shield or health of 0.5 or less counts as empty here, while the overlays further down
        // use limits at or near zero. A shield of 30 out of 120 fills a quarter of
        // aiShieldMaxWidth.
        bar(aiShield[i].get(), a->currentShieldNum > 0.5f,
            barWidth(ratio(a->currentShieldNum, a->maxShieldNum) * aiShieldMaxWidth, aiShieldMaxWidth));
        bar(aiBlood[i].get(), a->currentBloodNum > 0.5f,
            barWidth(ratio(a->currentBloodNum, a->maxBloodNum) * aiBloodMaxWidth, aiBloodMaxWidth));
    }
    // Plates beyond the live enemies are hidden too; otherwise a list that got shorter would leave
    // old plates on screen.
    for (size_t i = n; i < aiInfo.size(); ++i) show(aiInfo[i].get(), false);
}

void UIPlay::setAiDirection() {
    GameController* g = GameController::instance();
    // The counterpart of setAIHealthUI, with the same pairing by index and the same exclusion of
    // the escaping target. The visibility test is reversed, so a standing enemy has either a plate
    // or an arrow, never both.
    const size_t live = g ? g->aiCtrl.size() : 0;
    const size_t n = std::min(live, aiDirection.size());
    NPCSnipe* target = snipeControl.get();
    const EdgeArrowRules rules = enemyArrowRules();
    for (size_t i = 0; i < n; ++i) {
        AIControl* a = g->aiCtrl[i].get();
        if (displayNodes::standing(a) && !a->isVisible && static_cast<NPCControl*>(a) != target)
            placeArrow(aiDirection[i].get(), a->getThisAiScreenPos(), rules);
        else
            show(aiDirection[i], false);
    }
    for (size_t i = n; i < aiDirection.size(); ++i) show(aiDirection[i], false);
}

// ---- the defended building

void UIPlay::setDefenseHealthUI() {
    NPCDefense* d = npcDefense.get();
    // Visibility is not tested: the building's bars stay up even while it is off screen and its
    // arrow is showing.
    if (!displayNodes::standing(d)) {
        show(defenseInfo.get(), false);
        return;
    }
    show(defenseInfo.get(), true);
    const int base = displayMath::wholePart(baseBloodWidth);
    const float shieldRatio = ratio(d->currentShieldNum, d->maxShieldNum);
    bar(defenseShield.get(), d->currentShieldNum > 0.000001f,
        barWidth(static_cast<float>(base) + static_cast<float>(displayMath::wholePart(shieldRatio * defenseBloodMaxWidth - baseBloodWidth)),
                 defenseBloodMaxWidth));
    // Health fills only the part above the base width, so a nearly destroyed building still shows
    // a readable stub. With a base of 20 and a maximum of 200, half health gives 20 + 0.5 * 180 =
    // 110.
    const float bloodRatio = ratio(d->currentBloodNum, d->maxBloodNum);
    bar(defenseBlood.get(), d->currentBloodNum > 0.0f,
        barWidth(static_cast<float>(base) +
                     static_cast<float>(displayMath::wholePart(bloodRatio * (defenseBloodMaxWidth - baseBloodWidth))),
                 defenseBloodMaxWidth));
}

void UIPlay::setDefenseDirection() {
    NPCDefense* d = npcDefense.get();
    if (displayNodes::standing(d) && !d->isVisible) {
        // The arrow aims at the building's centre node if there is one, otherwise at its own
        // origin.
        Transform* c = d->center.get();
        placeArrow(defenseDirection.get(), NPCControl::foldedViewportPoint(c ? c->position() : d->transform().position()),
                   overlayArrowRules(false));
    } else {
        show(defenseDirection, false);
    }
}

// ---- the escaping target

void UIPlay::setSnipeDirection() {
    NPCSnipe* s = snipeControl.get();
    if (displayNodes::standing(s) && !s->isVisible)
        placeArrow(snipeDirection.get(), s->getThisAiScreenPos(), overlayArrowRules(true));
    else
        show(snipeDirection, false);
}

void UIPlay::setSnipeHealthUI() {
    NPCSnipe* s = snipeControl.get();
    // Off screen the whole overlay goes away and setSnipeDirection shows the arrow instead, unlike
    // the building, whose bars stay.
    if (!displayNodes::standing(s) || !s->isVisible) {
        show(snipeInfo.get(), false);
        return;
    }
    show(snipeInfo.get(), true);
    const Vector2 at = centred(s->getThisAiScreenViewPos(), layoutSize());
    const Vector2 size = s->getThisAiWidthAndHeight();
    if (Transform* group = snipeBloodParent.get()) {
        const float lift = std::isfinite(size.y) ? size.y * 0.5f : 0.0f;
        // Same lift as an enemy plate, plus bloodOffsetToDefense as an extra vertical shift.
        group->setLocalPosition({at.x, bloodOffsetToDefense + at.y + lift, group->localPosition().z});
    }
    setLabel(snipeDistance.get(), displayMath::metres(s->distanceToPlayer));
    bar(snipeShield.get(), s->currentShieldNum > 0.0f,
        barWidth(ratio(s->currentShieldNum, s->maxShieldNum) * snipeShieldMaxWidth, snipeShieldMaxWidth));
    bar(snipeBlood.get(), s->currentBloodNum > 0.0f,
        barWidth(ratio(s->currentBloodNum, s->maxBloodNum) * snipeBloodMaxWidth, snipeBloodMaxWidth));
}

// ---- the boss

void UIPlay::setBossDirection() {
    GameController* g = GameController::instance();
    // The arrow follows the controller's boss, while setBossHealthUI decides by the display's own
    // bossControl whether the bars show.
    BossControl* b = g ? g->bossControl.get() : nullptr;
    if (displayNodes::standing(b) && !b->isVisible)
        placeArrow(bossDirection.get(), b->getThisAiScreenPos(), overlayArrowRules(true));
    else
        show(bossDirection, false);
}

void UIPlay::setBossHealthUI() {
    BossControl* mine = bossControl.get();
    // The bars depend on the boss object being active, not on it being on screen or standing.
    if (!mine || !mine->gameObject().activeInHierarchy()) {
        show(bossInfo.get(), false);
        return;
    }
    show(bossInfo.get(), true);
    GameController* g = GameController::instance();
    // The numbers come from the controller's boss when it has one, and from the display's own
    // reference otherwise.
    BossControl* b = g && g->bossControl ? g->bossControl.get() : mine;
    bar(bossShield.get(), b->currentShieldNum > 0.000001f,
        barWidth(ratio(b->currentShieldNum, b->maxShieldNum) * bossBloodMaxWidth, bossBloodMaxWidth));
    bar(bossBlood.get(), b->currentBloodNum > 0.000001f,
        barWidth(ratio(b->currentBloodNum, b->maxBloodNum) * bossBloodMaxWidth, bossBloodMaxWidth));
}

// ---- mission progress

void UIPlay::setProgressSlider() {
    GameController* g = GameController::instance();
    if (!g) return;
    const int n = AILevelData::m_aiCount;
    const int k = g->seaCount;
    const float full = static_cast<float>(maxProgressLength);
    std::string text;
    int centreWidth = MAXPROGRESSLABELLENGTH - 2;
    float left = 0.0f;
    switch (g->currentLevelMode) {
        case LevelMode::WipeOut:
        case LevelMode::Defense: {
            // Defense counts one fewer than m_aiCount. With a total of 10 and a seaCount of 4 the
            // bar is 0.6 full and the label reads "6/10".
            const int total = g->currentLevelMode == LevelMode::Defense ? n - 1 : n;
            left = 1.0f - ratio(static_cast<float>(k), static_cast<float>(total));
            text = str(total - k, "/", total, "  ");
            break;
        }
        case LevelMode::Snipe: {
            NPCSnipe* s = snipeControl.get();
            const float length = s ? s->snipePathLength : 0.0f;
            // The bar shows the path still to walk: 50 walked out of 200 leaves 0.75 and "150/200
            // m".
            const float walked = s ? s->currentWalkPathLength : 0.0f;
            left = 1.0f - ratio(walked, length);
            text = str(displayMath::wholePart(length - walked), "/", displayMath::wholePart(length), " m");
            centreWidth = MAXPROGRESSLABELLENGTH;
            break;
        }
        // A boss level has no progress bar, so this returns before the shared drawing below. An
        // unlisted mode also returns, but leaves the bar as it is.
        case LevelMode::Boss: show(progressParent.get(), false); return;
        default: return;
    }
    if (UISprite* p = progress.get()) {
        const int w = barWidth(left * full, full);
        show(&p->gameObject(), w > 0);
        if (w > 0) p->setWidth(w);
    }
    // If the centring gives no result, the plain text is shown instead.
    setLabel(progressLabel.get(), PublicTools::completionStringCenter(text, centreWidth).value_or(text));
}

void UIPlay::initProgressSlider() {
    GameController* g = GameController::instance();
    // Without a controller the mode counts as WipeOut, for which nothing is hidden.
    const LevelMode mode = g ? g->currentLevelMode : LevelMode::WipeOut;
    if (mode == LevelMode::Boss) show(progressParent.get(), false);
    if (mode == LevelMode::Snipe)
        if (UISprite* caption = progressInfo.get()) show(&caption->gameObject(), false);
}

void UIPlay::initLevelMode() {
    // One pass over the overlays at the start. Each call hides its node when its target is absent,
    // so overlays this level does not use are not left showing.
    setDefenseHealthUI();
    setDefenseDirection();
    setSnipeDirection();
    setSnipeHealthUI();
    setBossDirection();
    setBossHealthUI();
}
