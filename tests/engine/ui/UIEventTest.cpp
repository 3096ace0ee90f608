/*
 * Feeds scripted taps, drags and mouse moves into a small UI and checks which widget gets the
 * press, drag, release and click. A test builds its panels and buttons, steps a frame, queues
 * input, steps enough frames for it to play out, and then reads counters that the handlers filled
 * in. Input positions are given in layout units around the screen centre and turned into pixels by
 * the fixture. The last test builds its own engines, because it needs a finger to stay down from
 * one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "UITestUtil.h"

using namespace hv;
using hv::test::UIFixture;

namespace {

// Each test gets a fresh fixture, and so its own engine and root, with held touches and overlay
// batches cleared before and after.
class UIEvents : public ::testing::Test, public UIFixture {};

// Logs what the listeners of one or more objects receive, in order of arrival, as strings such as
// "a:press". The handlers hold a pointer to the recorder, so it must stay at its address for as
// long as input is delivered.
struct Recorder {
    std::vector<std::string> events;
    // The tag is copied into each handler, so a temporary string is fine. Attaching one recorder
    // to several objects under different tags lets a test compare what each of them got.
    void attach(GameObject* go, const std::string& tag) {
        auto* l = UIEventListener::get(go);
        l->onPress.add([this, tag](GameObject*, bool down) { events.push_back(tag + (down ? ":press" : ":release")); });
        l->onClick.add([this, tag](GameObject*) { events.push_back(tag + ":click"); });
        l->onDrag.add([this, tag](GameObject*, Vector2) { ++drags[tag]; });
    }
    // Drags are counted and kept out of the event list, since their number depends on how many
    // frames a drag takes. Reading a tag that was never dragged adds it with 0.
    std::map<std::string, int> drags;
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

}  // namespace

TEST_F(UIEvents, TheTopmostOfOverlappingButtonsGetsTheClick) {
    // Same panel: the higher widget depth is on top. Different panels: the panel depth decides,
    // whatever the widget depths.
    GameObject* low = panel("Low", 0);
    // The panel depth has to beat the widget depth below: C has widget depth 0 against B's 7, but
    // panel depth 5 against 0.
    GameObject* high = panel("High", 5);
    int a = 0, b = 0, c = 0;
    button("A", {0, 0}, 200, 80, 3, low, &a);
    button("B", {0, 0}, 200, 80, 7, low, &b);
    frames(1);
    // The point lies inside both A and B, which cover x -100 to 100 and y -40 to 40.
    ScriptedInput::tap(px({10, 5}));
    frames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    button("C", {0, 0}, 200, 80, 0, high, &c);
    frames(1);
    ScriptedInput::tap(px({-20, 0}));
    frames(3);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);

    // Outside every button nothing is clicked.
    ScriptedInput::tap(px({300, 200}));
    frames(3);
    // The sum is still 2: one click for B and one for C.
    EXPECT_EQ(a + b + c, 2);
}

TEST_F(UIEvents, ADisabledButtonGetsNothingAndShowsItsDisabledLook) {
    GameObject* p = panel("Panel", 0);
    int below = 0, clicks = 0;
    // Lies under the whole of the button on the same panel, so a touch that the button refuses has
    // somewhere to land.
    button("Below", {0, 0}, 300, 120, 0, p, &below);
    UIButton* btn = button("Button", {0, 0}, 200, 80, 5, p, &clicks);
    Recorder rec;
    rec.attach(&btn->gameObject(), "btn");
    frames(1);

    btn->setIsEnabled(false);
    frames(30);  // past the colour transition
    auto* sprite = btn->gameObject().getComponent<UISprite>();
    // An exact comparison works because the transition has ended by now; during it the colour
    // would be a mix.
    EXPECT_EQ(sprite->color(), btn->disabledColor());

    ScriptedInput::tap(px({0, 0}));
    frames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(rec.events.empty()) << "no press reaches the switched-off button";
    EXPECT_EQ(below, 1) << "the touch passes to the button beneath";

    btn->setIsEnabled(true);
    frames(30);
    EXPECT_EQ(sprite->color(), Color::white);
    ScriptedInput::tap(px({0, 0}));
    frames(3);
    EXPECT_EQ(clicks, 1);
    // The count stays at 1 because the button takes the touch again once it is switched on.
    EXPECT_EQ(below, 1);
}

TEST_F(UIEvents, ADragPastTheThresholdIsNoClickButPressDragAndReleaseStillArrive) {
    GameObject* p = panel("Panel", 0);
    int clicks = 0;
    UIButton* btn = button("Wide", {0, 0}, 600, 200, 0, p, &clicks);
    Recorder rec;
    rec.attach(&btn->gameObject(), "w");
    frames(1);
    const float threshold = UICamera::dragThresholdPixels();
    // With a threshold of 0 both cases below would move by nothing and could not differ.
    ASSERT_GT(threshold, 0.0f);

    struct Case {
        float distance;
        int clicks;
    };
    // Half the threshold must still click; three times the threshold must not. The distances
    // derive from the camera's own value, so they follow it if it changes.
    for (Case c : {Case{threshold * 0.5f, 1}, Case{threshold * 3.0f, 0}}) {
        rec.events.clear();
        clicks = 0;
        // The button spans x -300 to 300, so a press at -100 leaves 400 units to its right edge.
        Vector2 from = px({-100, 0});
        ScriptedInput::drag(from, from + Vector2{c.distance, 0}, 4);
        frames(8);
        EXPECT_EQ(clicks, c.clicks) << "moved " << c.distance << " px";
        EXPECT_EQ(rec.count("w:press"), 1);
        EXPECT_EQ(rec.count("w:release"), 1);
        EXPECT_EQ(rec.count("w:click"), c.clicks);
        // Drag calls arrive in both cases: the threshold decides about the click, not about the
        // drag.
        EXPECT_GT(rec.drags["w"], 0);
        // Both records must be emptied between the cases, the events at the top of the loop and
        // the drags here, or the second case would count the first one's.
        rec.drags.clear();
    }
}

TEST_F(UIEvents, PressDragAndReleaseGoToThePressedObjectPerFinger) {
    GameObject* p = panel("Panel", 0);
    int ca = 0, cb = 0;
    UIButton* a = button("A", {-200, 0}, 120, 80, 0, p, &ca);
    UIButton* b = button("B", {200, 0}, 120, 80, 0, p, &cb);
    Recorder rec;
    rec.attach(&a->gameObject(), "a");
    rec.attach(&b->gameObject(), "b");
    frames(1);

    // Finger 0 presses A and slides over B: A keeps the finger, nobody is clicked.
    ScriptedInput::drag(px({-200, 0}), px({200, 0}), 5);
    // Finger 1 taps B meanwhile: B gets its own press and click.
    ScriptedInput::at(2, [&] { Input::feedTouch(1, TouchPhase::Began, px({210, 10})); });
    // Finger 1 goes down and up while finger 0 is still on its five-frame way, so both are handled
    // side by side.
    ScriptedInput::at(3, [&] { Input::feedTouch(1, TouchPhase::Ended, px({210, 10})); });
    frames(10);
    // Finger 0 went down on A but came up over B, so it clicks neither; the single click on B is
    // finger 1's.
    EXPECT_EQ(ca, 0);
    EXPECT_EQ(cb, 1);
    EXPECT_EQ(rec.count("a:press"), 1);
    EXPECT_EQ(rec.count("a:release"), 1);
    EXPECT_GT(rec.drags["a"], 0);
    EXPECT_EQ(rec.count("b:press"), 1);
    // Sliding over B with a finger that pressed A gives B no drag.
    EXPECT_EQ(rec.drags["b"], 0);
    EXPECT_FALSE(UICamera::isPressed(&a->gameObject()));
}

TEST_F(UIEvents, ButtonColoursFollowHoverPressAndTheDefaultColour) {
    GameObject* p = panel("Panel", 0);
    UIButton* btn = button("Btn", {0, 0}, 200, 80, 0, p);
    auto* sprite = btn->gameObject().getComponent<UISprite>();
    frames(1);

    Input::feedMouseMove(px({0, 0}));
    frames(30);
    // The state and the colour are checked apart, as the colour reaches its target only after the
    // transition.
    EXPECT_EQ(btn->state(), UIButton::State::Hover);
    EXPECT_EQ(sprite->color(), btn->hoverColor());
    Input::feedMouseMove(px({350, 200}));
    frames(30);
    EXPECT_EQ(btn->state(), UIButton::State::Normal);

    // A new normal colour shows at once, or through the transition.
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    btn->setDefaultColor(grey);
    // With true the colour is there before any frame has run.
    btn->updateColor(true);
    EXPECT_EQ(sprite->color(), grey);
    btn->setDefaultColor(Color::white);
    btn->updateColor(false);
    frames(2);
    // Two frames into the transition the colour is neither the old one nor the new one.
    EXPECT_NE(sprite->color(), grey);
    EXPECT_NE(sprite->color(), Color::white);
    frames(30);
    EXPECT_EQ(sprite->color(), Color::white);

    // The click handler list: add appends, set replaces.
    int first = 0, second = 0;
    btn->onClick.add([&](GameObject*) { ++first; });
    btn->onClick.add([&](GameObject* go) {
        ++second;
        EXPECT_EQ(go, &btn->gameObject());
        // The button being clicked can be read from a static member while its handlers run.
        EXPECT_EQ(UIButton::current, btn);
    });
    ScriptedInput::tap(px({0, 0}));
    frames(3);
    btn->onClick.set([&](GameObject*) { second += 10; });
    ScriptedInput::tap(px({0, 0}));
    frames(3);
    EXPECT_EQ(first, 1);
    // The first tap adds 1 to both counters. After set only the new handler is left, so the second
    // tap adds 10 here and nothing to the other.
    EXPECT_EQ(second, 11);
}

TEST_F(UIEvents, ASliderFollowsPressAndDragAlongItsBar) {
    GameObject* p = panel("Panel", 0);
    GameObject* g = make("Slider", {0, 0}, p);
    auto* bg = g->addComponent<UISprite>();
    bg->setSpriteName("bar_bg");
    bg->setDimensions(400, 30);
    // The fill is pivoted on its left and placed at -200, the left edge of the 400 wide bar, so it
    // grows to the right from there.
    GameObject* fg = make("Fill", {-200, 0}, g);
    auto* fill = fg->addComponent<UISprite>();
    fill->setSpriteName("bar_fill");
    fill->setType(UISpriteType::Filled);
    fill->setPivot(UIPivot::Left);
    fill->setDimensions(400, 30);
    auto* slider = g->addComponent<UISlider>();
    slider->setForeground(fill);
    std::vector<float> changes;
    slider->onChange.add([&](float v) { changes.push_back(v); });
    frames(1);

    // The bar runs from -200 to 200: a press at -100 gives (-100 + 200) / 400 = 0.25, and the end
    // at 100 gives 300 / 400 = 0.75.
    ScriptedInput::drag(px({-100, 0}), px({100, 0}), 4);
    frames(8);
    ASSERT_FALSE(changes.empty());
    // The first change is already at the pressed point, so the press moves the slider before any
    // drag does.
    EXPECT_NEAR(changes.front(), 0.25f, 0.01f);
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    EXPECT_NEAR(fill->fillAmount(), 0.75f, 0.01f);
}

TEST_F(UIEvents, ACollidingWidgetBlocksWhatLiesBelowIt) {
    GameObject* base = panel("Base", 0);
    GameObject* dialog = panel("Dialog", 10);
    int clicks = 0;
    button("Under", {0, 0}, 200, 80, 0, base, &clicks);
    GameObject* blocker = make("Blocker", {}, dialog);
    auto* w = blocker->addComponent<UIWidget>();
    w->setDimensions(2000, 2000);
    // The blocker has no picture and no handler; being a collider is enough to catch the touch.
    w->setCollider(true);
    frames(1);
    ScriptedInput::tap(px({0, 0}));
    frames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UICamera::raycast(px({0, 0})), blocker);

    // Switching the panel off takes its blocker out of the way, and the same tap now reaches the
    // button below.
    dialog->setActive(false);
    frames(1);
    ScriptedInput::tap(px({0, 0}));
    frames(3);
    EXPECT_EQ(clicks, 1);
}

// The fingers down belong to one engine: a finger still held when its engine ends is up for the
// next, whose first press of it reaches the widget under it (no fixture here: it would clear them).
TEST(UIEventsAcrossEngines, AFingerHeldWhenAnEngineEndsPressesAfreshInTheNext) {
    for (int engine = 0; engine < 2; ++engine) {
        hv::testing::Harness h;
        h.engine().addModule(std::make_unique<InputModule>());
        h.engine().addModule(std::make_unique<UIModule>());
        auto* root = GameObject::create("UI Root")->addComponent<UIRoot>();
        GameObject* go = GameObject::create("Button");
        go->transform().setParent(&root->transform(), false);
        auto* sprite = go->addComponent<UISprite>();
        sprite->setSpriteName("button");
        sprite->setDimensions(200, 80);
        go->addComponent<UIButton>();
        int presses = 0;
        // Adding the flag counts the presses only, since a release adds 0.
        UIEventListener::get(go)->onPress.add([&](GameObject*, bool down) { presses += down; });
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Overlay::clear();
                h.stepFrames(1);
            }
        };
        frames(1);
        ScriptedInput::press(root->layoutToScreen({0, 0}), 3);
        frames(2);
        // The second round gets its press only if the finger held in the first round has been
        // forgotten.
        EXPECT_EQ(presses, 1) << "engine " << engine;
        Overlay::clear();
    }
}
