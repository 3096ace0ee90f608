// Shared helpers of the UI tests: an engine with input and the UI module, a root, and widgets.
#pragma once

#include <memory>
#include <string>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "harness/Harness.h"
#include "input/Input.h"
#include "render/Overlay.h"
#include "ui/UI.h"

namespace hv::test {

class UIFixture {
public:
    UIFixture() {
        h.engine().addModule(std::make_unique<InputModule>());
        h.engine().addModule(std::make_unique<UIModule>());
        UICamera::cancelAll();
        Overlay::clear();
        root = GameObject::create("UI Root")->addComponent<UIRoot>();
    }
    ~UIFixture() {
        ScriptedInput::clear();
        UICamera::cancelAll();
        Overlay::clear();
    }

    GameObject* make(const std::string& name, Vector2 pos = {}, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(name);
        g->transform().setParent(parent ? &parent->transform() : &root->transform(), false);
        g->transform().setLocalPosition({pos.x, pos.y, 0});
        return g;
    }
    GameObject* panel(const std::string& name, int depth, GameObject* parent = nullptr) {
        GameObject* g = make(name, {}, parent);
        g->addComponent<UIPanel>()->setDepth(depth);
        return g;
    }
    // A button with a sprite background that counts its clicks.
    UIButton* button(const std::string& name, Vector2 pos, int w, int h, int depth, GameObject* parent,
                     int* clicks = nullptr) {
        GameObject* g = make(name, pos, parent);
        auto* s = g->addComponent<UISprite>();
        s->setSpriteName("button");
        s->setDimensions(w, h);
        s->setDepth(depth);
        auto* b = g->addComponent<UIButton>();
        if (clicks) b->onClick.add([clicks](GameObject*) { ++*clicks; });
        return b;
    }
    // Layout point (centre origin) to screen pixels.
    Vector2 px(Vector2 layout) const { return root->layoutToScreen(layout); }
    // Steps frames with Overlay batches cleared before each (no render module clears them here).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Overlay::clear();
            h.stepFrames(1);
        }
    }

    hv::testing::Harness h;
    UIRoot* root = nullptr;
};

}  // namespace hv::test
