// Small helpers the menu screens share: binding click handlers and their sounds, switching
// buttons and nodes on and off, and reaching a screen's named children. Every helper accepts an
// unset widget and then does nothing, so a template without an optional part still works.
#pragma once

#include <functional>
#include <string>

#include "core/GameObject.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

namespace menu {

// The click sounds of the interface (PlaySoundControl): button, tab, change.
enum class ClickSound { Button, Tag, Change };

// Appends a click handler; it receives the clicked button's object.
void bind(hv::UIButton* button, std::function<void(hv::GameObject*)> handler);
// Plays a click sound on the live sound service now (nothing without one).
void playClick(ClickSound sound, hv::GameObject* pressed);
// Appends the click sound, played through the live sound service at click time.
void addSound(hv::UIButton* button, ClickSound sound = ClickSound::Button);
// The usual pair: a handler that ignores the clicked object, then the click sound.
void bindWithSound(hv::UIButton* button, std::function<void()> handler, ClickSound sound = ClickSound::Button);
void setEnabled(hv::UIButton* button, bool on);
bool isEnabled(const hv::UIButton* button);

void setActive(hv::GameObject* node, bool on);
inline void setActive(hv::Component* c, bool on) { setActive(c ? &c->gameObject() : nullptr, on); }
// The node and every node below it (as an editor's "set active recursively").
void setTreeActive(hv::GameObject* node, bool on);

// The child at path below node (for example "Background"), or nullptr.
hv::GameObject* child(const hv::Component* node, const std::string& path);
hv::UISprite* childSprite(const hv::Component* node, const std::string& path);
hv::UILabel* childLabel(const hv::Component* node, const std::string& path);
// The first label anywhere below node (a button's caption), or nullptr.
hv::UILabel* firstLabel(const hv::Component* node);

void setText(hv::UILabel* label, const std::string& text);
// Sets a sprite's picture; with natural true the widget takes the picture's natural size.
void setSprite(hv::UISprite* sprite, const std::string& name, bool natural = false);

// A grant that no purchase, claim or video pays for (the handlers no button is bound to) goes
// through here: one log line names the handler and what it gives, so such a grant is never
// silent. freeGrant also pays the gold and diamonds.
void logFreeGrant(const char* handler, const std::string& what);
void freeGrant(const char* handler, int gold, int diamonds);

// The decimal text of a price: the float's shortest form (4.99 reads 4.99, 100 reads 100).
std::string priceText(float price);
// A price as the whole number that is both checked and charged (the fraction is dropped);
// a price that is not a finite number from 0 to the largest int counts as -1 (never payable).
int wholePrice(float price);

}  // namespace menu
