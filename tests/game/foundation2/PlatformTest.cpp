/*
 * Checks the daily bonus counter, the single bridge object, the store links and the settings
 * parser. The bonus lives in two preferences, a count and the time of the last claim. Tests reach
 * a state either by claiming on days set through the fake clock, or by writing the preferences and
 * calling restart(), since values already held in memory would otherwise hide the change.
 */
#include "Fixture.h"

#include <limits>

#include "core/GameObject.h"
#include "foundation/platform/DateTimeControl.h"
#include "foundation/platform/Platform.h"
#include "foundation/state/Globals.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

using PlatformTest = Foundation2Test;

TEST_F(PlatformTest, BonusCounterAcrossDays) {
    // The result has three meanings: 0 before the first claim, -1 while today's bonus is taken,
    // and otherwise the stored count plus one. The first claim stores 0, not 1.
    EXPECT_EQ(Platform::GetBonusCount(), 0);  // never claimed
    Platform::SetBonusCount();
    EXPECT_EQ(Platform::GetBonusAlreadyGot(), 0);
    EXPECT_EQ(Platform::GetBonusCount(), -1);  // claimed today
    Platform::SetBonusCount();                 // a second claim the same day does nothing
    EXPECT_EQ(Platform::GetBonusAlreadyGot(), 0);

    // Noon plus 43199 seconds is 23:59:59. The lock follows the calendar day, not a span of 24
    // hours.
    now_ += 86400 - 43200 - 1;  // last second of day 0
    EXPECT_EQ(Platform::GetBonusCount(), -1);
    setDay(1);
    EXPECT_EQ(Platform::GetBonusCount(), 1);
    Platform::SetBonusCount();
    EXPECT_EQ(Platform::GetBonusCount(), -1);
    setDay(2);
    EXPECT_EQ(Platform::GetBonusCount(), 2);

    // Skipped days do not reset the counter; the state survives a restart.
    setDay(5);
    restart();
    // Day 1 stored 1 and days 2 to 4 passed without a claim, so day 5 still offers 2.
    EXPECT_EQ(Platform::GetBonusCount(), 2);
    Platform::SetBonusCount();
    EXPECT_EQ(PlayerPrefs::getInt("BonusCount"), 2);
    // The claim time is saved as decimal text holding the full number of seconds.
    EXPECT_EQ(PlayerPrefs::getString("BonusTime"), std::to_string(noonOfDay(5)));
}

TEST_F(PlatformTest, BonusTimeBeyondThirtyTwoBitsAndUnparsable) {
    // Times are 64-bit seconds since year 1, far beyond 32 bits.
    PlayerPrefs::setInt("BonusCount", 3);
    // Noon of the day before, so the bonus is open and a stored 3 offers 4.
    PlayerPrefs::setString("BonusTime", std::to_string(noonOfDay(-1)));
    restart();
    EXPECT_EQ(Platform::GetBonusCount(), 4);

    // A damaged BonusTime counts as the time it was found: locked for the rest of that day only.
    PlayerPrefs::setString("BonusTime", "12x");
    restart();
    EXPECT_EQ(Platform::GetBonusCount(), -1);
    EXPECT_TRUE(h().log().contains("BonusTime"));
    // The damaged text is replaced with the current time, so the next start can read it. The count
    // of 3 is kept, which is why the following day offers 4.
    EXPECT_EQ(PlayerPrefs::getString("BonusTime"), std::to_string(noonOfDay(0)));
    setDay(1);
    restart();
    EXPECT_EQ(Platform::GetBonusCount(), 4);
}

TEST_F(PlatformTest, OneBridgeCreatedOnDemand) {
    // Shows that nothing has created the bridge before the first Instance() call.
    EXPECT_EQ(GameObject::find("Platform"), nullptr);
    Platform* p = Platform::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Platform::Instance(), p);
    EXPECT_TRUE(p->gameObject().isPersistent());
    EXPECT_TRUE(h().log().contains("Platform Awake========"));

    GameObject* second = GameObject::create("Bridge2");
    second->addComponent<Platform>();
    // The second component destroys its own object when it finds the first. The frame lets that
    // take effect before the lookup by name.
    h().stepFrames(1);
    EXPECT_TRUE(h().log().contains("There is already an instance created (Platform). Destroying new one."));
    EXPECT_EQ(GameObject::find("Bridge2"), nullptr);
    EXPECT_EQ(Platform::Instance(), p);
}

TEST_F(PlatformTest, StorePagesOpenOnlyBuiltLinks) {
    GameSettings s;
    s.bundleId = "com.example.halvaster";
    Globals::setSettings(s);
    Platform::Rating();
    // Just the last link is remembered, so each call is checked before the next one.
    EXPECT_EQ(Application::lastOpenedURL(), "market://details?id=com.example.halvaster");
    EXPECT_TRUE(h().log().contains("market://details?id=com.example.halvaster"));

    s.developerId = "Example_Dev";
    Globals::setSettings(s);
    Platform::ShowMoreGames();
    EXPECT_EQ(Application::lastOpenedURL(), "market://developer?id=Example_Dev");

    EXPECT_EQ(StoreView::rateLink("a.b", "amzn"), "amzn://apps/android?p=a.b");
    EXPECT_EQ(StoreView::moreGameLink("a.b", ""), "amzn://apps/android?p=a.b&showAll=1");
    // Without identifiers (the shipped settings) nothing opens.
    Globals::setSettings({});
    // The links opened above are still in the log. After clearing it, any "://" must come from the
    // two calls that follow.
    h().log().clear();
    Platform::Rating();
    Platform::ShowMoreGames();
    EXPECT_FALSE(h().log().contains("://"));
}

TEST_F(PlatformTest, SettingsFileIsCheckedKeyByKey) {
    std::string error;
    // The shipped file loads without complaint and holds no identifiers.
    Globals::reloadSettings();
    EXPECT_TRUE(Globals::BundleId().empty());
    EXPECT_EQ(h().log().count(LogLevel::Error), 0) << h().log().text();

    // Each rejected text breaks one rule: a key in the wrong letter case, a link with a script
    // scheme, an identifier that would add a parameter to a store link, a value of the wrong type,
    // and a top level that is no object. The script case uses the raw string delimiter j because
    // its text contains a parenthesis followed by a quote, which would end a plain raw string.
    struct Case {
        const char* text;
        const char* message;  // empty: accepted
    } cases[] = {
        {R"({"bundleId": "com.example.game", "adServer": "https://ads.example.com/v1"})", ""},
        {R"({"bundleID": "x"})", "settings.json: key 'bundleID': unknown setting"},
        {R"j({"adServer": "javascript:alert(1)"})j", "key 'adServer': malformed link"},
        {R"({"bundleId": "com.x&showAll=1"})", "key 'bundleId': malformed identifier"},
        {R"({"developerId": 5})", "key 'developerId': expected a string"},
        {R"([1, 2])", "settings.json: expected an object"},
    };
    for (const Case& c : cases) {
        auto s = GameSettings::parse(c.text, "resources/settings.json", &error);
        if (*c.message == 0) {
            ASSERT_TRUE(s.has_value()) << c.text << ": " << error;
            EXPECT_EQ(s->bundleId, "com.example.game");
        } else {
            EXPECT_FALSE(s.has_value()) << c.text;
            // The expected text is a part of the message, so the wording around the key and the
            // reason may vary.
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
}

TEST_F(PlatformTest, ABonusCounterAtItsLimitStaysThereThroughTheDayCheck) {
    PlayerPrefs::setInt("BonusCount", std::numeric_limits<int>::max());
    PlayerPrefs::setString("BonusTime", std::to_string(noonOfDay(-1)));
    // One below the limit, so that the capped bonus count still looks like a new day to the day
    // check.
    PlayerPrefs::setInt("CURRENTDAY", std::numeric_limits<int>::max() - 1);
    restart();
    EXPECT_EQ(Platform::GetBonusCount(), std::numeric_limits<int>::max());
    DateTimeControl::init();  // a new day against the stored one
    EXPECT_EQ(DateTimeControl::currentDay, std::numeric_limits<int>::max());
    Platform::SetBonusCount();
    // One more claim would overflow the integer; the count stays at its limit.
    EXPECT_EQ(PlayerPrefs::getInt("BonusCount"), std::numeric_limits<int>::max());
}
