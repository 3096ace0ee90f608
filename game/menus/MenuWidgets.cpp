/*
 * Small helpers through which menu screens wire buttons, find child widgets and change what they
 * show. The widget helpers accept null and then do nothing or return null or false, so a lookup's
 * result can be passed straight on without a test. The rest log and apply free grants and turn
 * prices into text or whole numbers.
 */
#include "menus/MenuWidgets.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "core/Transform.h"
#include "foundation/scene/PlaySoundControl.h"
#include "foundation/state/GameData.h"
#include "platform/Commit.h"

using namespace hv;

namespace menu {

// Adds to the button's handlers rather than replacing them, so binding the same handler twice runs
// it twice per click.
void bind(UIButton* button, std::function<void(GameObject*)> handler) {
    if (button) button->onClick.add(std::move(handler));
}

void playClick(ClickSound sound, GameObject* pressed) {
    PlaySoundControl* s = PlaySoundControl::Instance();
    if (!s) return;
    switch (sound) {
        case ClickSound::Button: s->OnButtonPlaySound(pressed); break;
        case ClickSound::Tag: s->OnUITagPlaySound(pressed); break;
        case ClickSound::Change: s->OnUIChangePlaySound(pressed); break;
    }
}

void addSound(UIButton* button, ClickSound sound) {
    if (button) button->onClick.add([sound](GameObject* go) { playClick(sound, go); });
}

// Registers two separate click handlers, the action first and the sound second; the wrapper drops
// the pressed object, which the action does not take.
void bindWithSound(UIButton* button, std::function<void()> handler, ClickSound sound) {
    if (!button) return;
    bind(button, [h = std::move(handler)](GameObject*) { h(); });
    addSound(button, sound);
}

void setEnabled(UIButton* button, bool on) {
    if (button) button->setIsEnabled(on);
}

bool isEnabled(const UIButton* button) { return button && button->isEnabled(); }

void setActive(GameObject* node, bool on) {
    // Compares the node's own flag, not whether its parents are active, and skips the call when
    // nothing would change.
    if (node && node->activeSelf() != on) node->setActive(on);
}

// Sets the flag on the node and then on every descendant, so children that were switched off
// individually come on as well.
void setTreeActive(GameObject* node, bool on) {
    if (!node) return;
    node->setActive(on);
    for (Transform* c : node->transform().children()) setTreeActive(&c->gameObject(), on);
}

GameObject* child(const Component* node, const std::string& path) {
    if (!node) return nullptr;
    Transform* t = node->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

UISprite* childSprite(const Component* node, const std::string& path) {
    GameObject* g = child(node, path);
    return g ? g->getComponent<UISprite>() : nullptr;
}

UILabel* childLabel(const Component* node, const std::string& path) {
    GameObject* g = child(node, path);
    return g ? g->getComponent<UILabel>() : nullptr;
}

UILabel* firstLabel(const Component* node) {
    return node ? node->gameObject().getComponentInChildren<UILabel>(true) : nullptr;
}

void setText(UILabel* label, const std::string& text) {
    if (label) label->setText(text);
}

void setSprite(UISprite* sprite, const std::string& name, bool natural) {
    if (!sprite) return;
    // The name goes first because the natural size is that of the picture now chosen.
    sprite->setSpriteName(name);
    if (natural) sprite->makePixelPerfect();
}

void logFreeGrant(const char* handler, const std::string& what) { Log::info(str("free grant by ", handler, ": ", what)); }

void freeGrant(const char* handler, int gold, int diamonds) {
    logFreeGrant(handler, str(gold, " gold, ", diamonds, " diamonds"));
    // Opened before both additions and held until return, so gold and diamonds fall within the
    // same scope; a zero amount is skipped.
    hv::Commit::Scope change;
    if (gold) GameData::AddGold(gold);
    if (diamonds) GameData::AddDiamond(diamonds);
}

std::string priceText(float price) {
    // Gives the shortest digits that read back as the same float, whatever the locale: 4.99f
    // yields "4.99" and 5.0f yields "5". No terminator is written, hence the string is built from
    // the end pointer.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, price);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

int wholePrice(float price) {
    // Converting a float that int cannot hold is undefined, so such values return -1, as do
    // negatives, NaN and infinity. The int maximum rounds up to 2147483648 as a float, which is
    // why the test is >=. A price of 4.99 gives 4.
    if (!std::isfinite(price) || price < 0.0f || price >= static_cast<float>(std::numeric_limits<int>::max())) return -1;
    return static_cast<int>(price);
}

}  // namespace menu
