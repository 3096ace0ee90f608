// Resource lookups against links in the resources folder: what a link resolves to must stay
// inside, whether the link is a file or a folder on the way, the first lookup or a later one.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/Harness.h"
#include "platform/File.h"
#include "platform/Resources.h"

using namespace hv;
using hv::testing::TempDir;
namespace fs = std::filesystem;

namespace {

enum class Outcome { Found, Refused, Invalid };

}  // namespace

TEST(ResourceLinks, EveryWayOutIsRefusedAndEveryWayInIsFound) {
    TempDir outside, res;
    const std::string root = res.path();
    ASSERT_TRUE(File::writeAllTextAtomic(outside.file("secret.txt"), "secret"));
    fs::create_directories(outside.file("back"));
    fs::create_directories(res.file("GameData"));
    fs::create_directories(res.file("Deep"));
    ASSERT_TRUE(File::writeAllTextAtomic(res.file("GameData/PlayerData.txt"), "inside"));
    fs::create_symlink(res.file("GameData/PlayerData.txt"), res.file("GameData/Alias.txt"));
    fs::create_symlink(outside.file("secret.txt"), res.file("GameData/Leak.txt"));
    fs::create_symlink("../../" + fs::path(outside.path()).filename().string() + "/secret.txt", res.file("GameData/Up.txt"));
    fs::create_symlink(outside.path(), res.file("Out"));
    fs::create_symlink(outside.path(), res.file("Deep/Out"));
    fs::create_symlink(res.file("GameData"), res.file("Mirror"));
    fs::create_symlink("GameData", res.file("Sibling"));
    fs::create_symlink(root, res.file("GameData/Self"));
    fs::create_symlink(res.file("GameData"), outside.file("back/in"));
    fs::create_symlink(outside.file("back"), res.file("Back"));
    ASSERT_TRUE(fs::exists(res.file("GameData/Up.txt"))) << "the relative link must reach the outside file";

    const struct {
        const char* name;
        Outcome outcome;
    } cases[] = {
        {"GameData/PlayerData", Outcome::Found},
        {"GameData/Alias", Outcome::Found},         // a file link that stays inside
        {"Mirror/PlayerData", Outcome::Found},      // a folder link that stays inside
        {"Sibling/Alias", Outcome::Found},          // a relative folder link, then a file link, inside
        {"Back/in/PlayerData", Outcome::Found},     // out through a link and back in through another
        {"GameData/Self/GameData/PlayerData", Outcome::Found},  // a link to the folder itself
        {"GameData/Leak", Outcome::Refused},        // a file link that leads out
        {"GameData/Up", Outcome::Refused},          // the same, by a relative target
        {"Out/secret", Outcome::Refused},           // a folder link that leads out
        {"Deep/Out/secret", Outcome::Refused},      // the same, one folder down
        {"Mirror/Leak", Outcome::Refused},          // a folder link inside, then a file link out
        {"GameData/../Out/secret", Outcome::Invalid},
        {"../resources/GameData/PlayerData", Outcome::Invalid},
        {"GameData/./PlayerData", Outcome::Invalid},
        {"/etc/passwd", Outcome::Invalid},
    };
    hv::testing::Harness h;
    Resources::setRoot(root);
    // The second round is served from the folders already resolved: the same answers.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            const std::string p = Resources::path(c.name);
            const std::string file = root + "/" + c.name + ".txt";
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            EXPECT_EQ(p.empty(), c.outcome != Outcome::Found) << p;
            EXPECT_EQ(Resources::loadText(c.name).has_value(), c.outcome == Outcome::Found);
            if (c.outcome == Outcome::Found) {
                EXPECT_EQ(p, file);
                EXPECT_TRUE(Resources::confined(file));
            } else if (c.outcome == Outcome::Refused) {
                EXPECT_TRUE(h.log().contains(file + ": leads outside the resources folder")) << h.log().text();
                EXPECT_FALSE(Resources::confined(file));
            }
        }
    // Any other spelling of a path is resolved whole.
    EXPECT_FALSE(Resources::confined(root + "/GameData/../Out/secret.txt"));
    EXPECT_TRUE(Resources::confined(root + "/Deep/../GameData/PlayerData.txt"));
    EXPECT_FALSE(Resources::confined(outside.file("secret.txt")));

    // A file link planted in a folder already met is still looked at.
    fs::create_symlink(outside.file("secret.txt"), res.file("GameData/Late.txt"));
    EXPECT_TRUE(Resources::path("GameData/Late").empty());
    EXPECT_TRUE(h.log().contains(res.file("GameData/Late.txt") + ": leads outside")) << h.log().text();
    // A folder, or a link to one, is no resource file.
    EXPECT_TRUE(Resources::path("GameData").empty());
    EXPECT_TRUE(Resources::path("Mirror").empty());
}
