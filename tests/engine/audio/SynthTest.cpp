/*
 * Turns audio recipes, small JSON descriptions of tones, into clips and checks their length, rate
 * and loudness, or the error text when a recipe is refused. Clips come by two routes:
 * AudioClips::loadDirectory reads a folder into a static registry that get, has and names then
 * query, while synthesizeRecipe takes JSON text and hands a clip straight back. Because the
 * registry outlives a test, the tests that load a folder clear it first. A LogCapture has to exist
 * before the load or lookup whose messages are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/AudioClip.h"
#include "harness/Harness.h"

using namespace hv;

namespace {
const std::string kData = HV_AUDIO_TEST_DATA;

// RMS of the samples between two times.
float rmsBetween(const AudioClip& c, float from, float to) {
    // Time becomes an index as seconds times frequency, so data() is read as a single channel. At
    // 22050 Hz, 0.35 s is index 7717, the fraction dropped.
    size_t a = static_cast<size_t>(from * static_cast<float>(c.frequency()));
    // Clamped to the clip's end, so a window that reaches or passes the last sample reads nothing
    // beyond it.
    size_t b = std::min(c.data().size(), static_cast<size_t>(to * static_cast<float>(c.frequency())));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += c.data()[i] * c.data()[i];
    // An empty window, or one that starts past the end, gives 0 instead of a division by zero; b -
    // a would also wrap round if a were the larger.
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}
}  // namespace

TEST(Synth, RecipesGiveTheExpectedLengthAndSound) {
    // Without this, clips from an earlier test could change both the count of new clips and the
    // list of names.
    AudioClips::clear();
    hv::testing::LogCapture log;
    EXPECT_EQ(AudioClips::loadDirectory(kData + "/audio"), 2);
    EXPECT_EQ(AudioClips::names(), (std::vector<std::string>{"Beep", "sub/Tune"}));
    AudioClipPtr beep = AudioClips::get("Beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->frequency(), 22050);
    EXPECT_EQ(beep->channels(), 1);
    EXPECT_NEAR(beep->length(), 0.5f, 1e-4);  // the sweep ends last: 0.1 + 0.4
    EXPECT_GT(beep->rms(), 0.05f);
    EXPECT_LE(beep->peak(), 1.0f);
    EXPECT_GT(rmsBetween(*beep, 0.35f, 0.45f), 0.01f);   // the sweep alone still sounds
    EXPECT_LT(rmsBetween(*beep, 0.499f, 0.5f), 0.02f);   // and has released at the end

    AudioClipPtr tune = AudioClips::get("sub/Tune");
    ASSERT_TRUE(tune);
    EXPECT_EQ(tune->frequency(), 22050);  // the default rate
    EXPECT_NEAR(tune->length(), 2.0f, 1e-3);
    EXPECT_GT(tune->rms(), 0.05f);
    // The rest (step 6 of each pass) is nearly silent; the notes around it are not.
    EXPECT_LT(rmsBetween(*tune, 0.635f, 0.745f), 0.02f);
    EXPECT_GT(rmsBetween(*tune, 0.80f, 0.85f), 0.1f);

    // Loading again makes nothing new; the same recipe always gives the same samples.
    EXPECT_EQ(AudioClips::loadDirectory(kData + "/audio"), 0);
    std::string error;
    // Another name and a direct load give a second synthesis to set against the registered clip.
    // The vectors are compared exactly, so a single differing sample fails.
    AudioClipPtr again = AudioClips::loadRecipe(kData + "/audio/sub/Tune.json", "Tune2", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->data(), tune->data());
    // This has to come before the lookup of a missing name below, which writes to the log itself.
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    EXPECT_FALSE(AudioClips::get("Nothing"));
    EXPECT_TRUE(log.contains("no audio clip named 'Nothing'"));
}

TEST(Synth, ExplicitLengthAndRepeats) {
    std::string error;
    AudioClipPtr c = synthesizeRecipe(
        R"({"length": 1.5, "sampleRate": 8000, "parts": [{"wave": "saw", "freq": 100, "duration": 0.1, "repeat": 3, "every": 0.5}]})",
        "Ticks", "ticks.json", &error);
    ASSERT_TRUE(c) << error;
    // 1.5 s at 8000 samples a second is 12000; the explicit length wins over the parts, which end
    // at 1.1 s.
    EXPECT_EQ(c->samples(), 12000);
    // Repeats start at 0, 0.5 and 1.0 s and last 0.1 s each.
    EXPECT_GT(rmsBetween(*c, 1.0f, 1.1f), 0.1f);  // third tick
    EXPECT_EQ(rmsBetween(*c, 1.2f, 1.5f), 0.0f);  // padded silence
}

TEST(Synth, BadRecipesAreRefusedNamingFileAndField) {
    // The message is a part of the expected error, enough to tell the field and the reason; the
    // file prefix is checked apart from it.
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"parts": [{"wave": "sine", "freq": 440, "duration": -1}]})", "parts[0].duration: -1 is negative"},
        {R"({"length": -2, "parts": [{"freq": 440, "duration": 1}]})", "length: -2 is negative"},
        {R"({"parts": [{"freq": 440, "duration": 1e999}]})", "1e999"},  // too large for a number
        {R"({"parts": [{"freq": 440, "duration": 1, "envelope": {"atack": 0.1}}]})",
         "parts[0].envelope.atack: unknown field 'atack'"},
        {R"({"parts": [{"freq": 440, "duration": 1}], "loop": true})", "loop: unknown field 'loop'"},
        {R"({"parts": [{"wave": "buzz", "freq": 440, "duration": 1}]})", "parts[0].wave: unknown wave 'buzz'"},
        {R"({"parts": [{"freq": 20000, "duration": 1}]})", "parts[0].freq: 20000 is outside"},
        {R"({"parts": [{"freq": {"from": 400, "to": 0}, "duration": 1}]})", "parts[0].freq.to: 0 is outside"},
        {R"({"parts": [{"notes": "C4 H4", "step": 0.1}]})", "parts[0].notes: bad note 'H4'"},
        {R"({"parts": [{"notes": "C4", "step": 0.1, "freq": 300}]})", "parts[0]: give either"},
        {R"({"parts": [{"wave": "sine", "duration": 1}]})", "parts[0]: a tone needs \"freq\""},
        {R"({"parts": [{"freq": 440}]})", "parts[0]: missing \"duration\""},
        {R"({"parts": [{"freq": 440, "duration": 1, "envelope": {"sustain": 2}}]})", "parts[0].envelope.sustain: 2 is outside"},
        {R"({"parts": []})", "parts: expected a list"},
        {R"({"sampleRate": 100, "parts": [{"freq": 40, "duration": 1}]})", "sampleRate: 100 is outside"},
        {R"({"parts": [{"freq": 440, "duration": 400, "repeat": 3}]})", "length: the parts end at"},
        {R"({"parts": [{"freq": 440, "duration": 1,}]})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(synthesizeRecipe(c.json, "X", "audio/X.json", &error)) << c.json;
        // rfind with position 0 can match only at the very start, so this demands that the error
        // begins with the given file path.
        EXPECT_EQ(error.rfind("audio/X.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n -> " << error;
    }

    // In a folder, a bad recipe is logged with its file and the others still load.
    AudioClips::clear();
    hv::testing::LogCapture log;
    EXPECT_EQ(AudioClips::loadDirectory(kData + "/bad"), 0);
    EXPECT_TRUE(log.contains("Broken.json: parts[0].duration: -0.5 is negative")) << log.text();
    EXPECT_FALSE(AudioClips::has("Broken"));
}

// A recipe linked in from outside the folder is refused; one linked from inside loads, and a
// linked folder is not walked into.
TEST(Synth, RecipeLinksMustStayInsideTheFolder) {
    namespace fs = std::filesystem;
    hv::testing::TempDir dir, outside;
    fs::create_directories(dir.file("sub"));
    fs::copy_file(kData + "/audio/Beep.json", dir.file("Beep.json"));
    fs::copy_file(kData + "/audio/Beep.json", outside.file("Stolen.json"));
    // The target lies in the same folder tree, so this link counts as a clip of its own, named
    // after the link.
    fs::create_symlink(dir.file("Beep.json"), dir.file("sub/Alias.json"));
    fs::create_symlink(outside.file("Stolen.json"), dir.file("Stolen.json"));
    fs::create_symlink(outside.path(), dir.file("Away"));
    AudioClips::clear();
    hv::testing::LogCapture log;
    // Beep and the alias make 2. The link to the outside file is refused, and nothing is found
    // through Away, which would otherwise add a third name.
    EXPECT_EQ(AudioClips::loadDirectory(dir.path()), 2);
    EXPECT_EQ(AudioClips::names(), (std::vector<std::string>{"Beep", "sub/Alias"}));
    EXPECT_TRUE(log.contains(dir.file("Stolen.json") + ": leads outside")) << log.text();
    // The registry would keep these clips after the temporary folders are gone, so they are
    // dropped for the tests that follow.
    AudioClips::clear();
}
