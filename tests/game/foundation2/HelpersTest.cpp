/*
 * Checks the small helpers with known vectors and round trips: digests, Base64, scrambled strings,
 * screen shape tests, preference seeding, an integer wrapper and the data folder tools. Each test
 * runs on its own engine and data folder from the fixture, because several helpers write
 * preferences, files or log lines. No test depends on another.
 */
#include "Fixture.h"

#include "core/Screen.h"
#include "foundation/data/LxMD5.h"
#include "foundation/data/PublicTools.h"
#include "foundation/devtools/PlayerDateDelete.h"
#include "foundation/platform/EncryptBytes.h"
#include "foundation/state/Globals.h"
#include "foundation/state/LxGlobals.h"
#include "foundation/state/SafeInt.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"

using namespace hv;

using HelpersTest = Foundation2Test;

TEST_F(HelpersTest, MD5Vectors) {
    struct {
        const char* in;
        const char* digest;
    } rfc1321[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The quotes in the failure message keep the empty input visible.
    for (auto v : rfc1321) EXPECT_EQ(LxMD5::MD5Sum(v.in), v.digest) << '"' << v.in << '"';
    EXPECT_EQ(LxMD5::MD5Sum(std::vector<std::uint8_t>{'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
    // UTF-8 bytes: "é" is C3 A9.
    EXPECT_EQ(LxMD5::MD5Sum("\xC3\xA9"), LxMD5::MD5Sum(std::vector<std::uint8_t>{0xC3, 0xA9}));

    // The reversal works on characters, not bytes: E6 88 91 moves to the front as one unit.
    // Reversing bytes would give 91 88 E6, which is not valid UTF-8.
    EXPECT_EQ(LxMD5::Reverse("abc\xE6\x88\x91"), "\xE6\x88\x91" "cba");
    // The digest is taken over the text, its reverse and a fixed suffix, so "ab" contributes "ab"
    // and then "ba". Another order would give another digest.
    EXPECT_EQ(LxMD5::MD5Encode(std::string("ab")), LxMD5::MD5Sum("abba_tomplarix"));
    // No text gives no digest, which differs from the digest of an empty text.
    EXPECT_FALSE(LxMD5::MD5Encode(std::nullopt).has_value());
}

TEST_F(HelpersTest, Base64) {
    struct {
        const char* plain;
        const char* encoded;
    } rfc4648[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    // Lengths 0 to 6 go through each padding case: "f" and "foob" end in two padding signs, "fo"
    // and "fooba" in one, "foo" and "foobar" in none.
    for (auto v : rfc4648) {
        EXPECT_EQ(LxGlobals::StringToBase64(v.plain), v.encoded);
        EXPECT_EQ(LxGlobals::Base64ToString(v.encoded), v.plain);
    }
    // The first text has a character outside the alphabet, the second a padding sign before the
    // last character. Both give an empty string, which is also the valid result for empty input,
    // so the log line is what tells them apart.
    EXPECT_EQ(LxGlobals::Base64ToString("Zm9v!"), "");
    EXPECT_EQ(LxGlobals::Base64ToString("Zg=a"), "");
    EXPECT_TRUE(h().log().contains("not a Base64 text"));

    EncryptBytes e(EncryptBytes::scramble("halvaster"));
    EXPECT_NE(std::string(e.mEncryptVal.begin(), e.mEncryptVal.end()), "halvaster");
    EXPECT_EQ(e.RawValue(), "halvaster");
    EXPECT_EQ(EncryptBytes().RawValue(), "");
    std::vector<std::uint8_t> b = EncryptBytes::scramble("key");
    // The text form goes through two layers: Base64 is decoded first, then the bytes are
    // unscrambled.
    EXPECT_EQ(EncryptVal(LxGlobals::StringToBase64(std::string(b.begin(), b.end()))).RawValue(), "key");
    EXPECT_EQ(ConstStringConf::Instance().sample.RawValue(), "sample");
}

TEST_F(HelpersTest, ScreenRatiosAndPreferenceSeeding) {
    // The helpers follow the current size, so it is set before each group of checks. Width over
    // height is about 2.17 here, 1.78 for 1920x1080 and 1280x720, and 1.33 for 1024x768.
    Screen::setSize(2436, 1125);
    EXPECT_TRUE(LxGlobals::isiPhone8());
    Screen::setSize(1920, 1080);
    EXPECT_FALSE(LxGlobals::isiPhone8());
    EXPECT_TRUE(Globals::isiPhone5());
    Screen::setSize(1024, 768);
    EXPECT_TRUE(LxGlobals::isIPad());
    Screen::setSize(1280, 720);
    EXPECT_FALSE(LxGlobals::isIPad());

    // The last argument picks the stored type: 0 an integer, 1 a float, 2 a string.
    LxGlobals::InitLine("A", "12", 0);
    LxGlobals::InitLine("A", "99", 0);  // never overwrites
    LxGlobals::InitLine("B", "0.25", 1);
    LxGlobals::InitLine("C", "text", 2);
    LxGlobals::InitLine("D", "x", 7);
    EXPECT_EQ(PlayerPrefs::getInt("A"), 12);
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("B"), 0.25f);
    EXPECT_EQ(PlayerPrefs::getString("C"), "text");
    EXPECT_TRUE(PlayerPrefs::hasKey("D"));
    // Type 7 is none of the three used above. The key is still created, so the read gives 0 and
    // not the fallback 5.
    EXPECT_EQ(PlayerPrefs::getInt("D", 5), 0);

    SafeInt s(41);
    ++s;
    EXPECT_EQ(s.GetValue(), 42);
    EXPECT_EQ((s + SafeInt(8)).ToString(), "50");
}

TEST_F(HelpersTest, ToolsStayInsideTheDataFolder) {
    const std::string& data = Application::persistentDataPath();
    std::string local = LxGlobals::GetLocalDataPath();
    EXPECT_EQ(local, data + "/quarnet.data/");
    // The folder is there as soon as the path has been handed out, so a caller can write into it
    // directly.
    EXPECT_TRUE(File::exists(local));
    EXPECT_EQ(Globals::GetLocalDataPath(), data + "/app.data/");

    // The wipe removes the preferences and the saved files, and nothing else.
    PlayerPrefs::setInt("GOLDNUM", 3);
    // Fatal, because the later check that the file is gone would pass for nothing if it had never
    // been saved.
    ASSERT_TRUE(PublicTools::saveFileData("PlayerRobotData", "header\n1,1,1,1,1,0,0,1"));
    // A file the tools know nothing about, as witness that the wipe does not empty the whole
    // folder.
    File::writeAllTextAtomic(File::join(data, "keep.txt"), "x");
    PlayerDateDelete().DeleteAllData();
    EXPECT_FALSE(PlayerPrefs::hasKey("GOLDNUM"));
    EXPECT_FALSE(File::exists(PublicTools::getFileDataPathTxt("PlayerRobotData")));
    EXPECT_TRUE(File::exists(File::join(data, "keep.txt")));
    EXPECT_TRUE(h().log().contains("DeleteAll"));
}
