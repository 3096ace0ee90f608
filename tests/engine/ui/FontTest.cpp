// The UI font: a truncated, foreign or escaping font file is refused before the rasteriser sees
// it, and stops the start with a message naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/Harness.h"
#include "platform/Application.h"
#include "platform/File.h"
#include "platform/Resources.h"
#include "ui/FontCheck.h"
#include "ui/UIAtlas.h"
#include "ui/UIModule.h"

using namespace hv;
namespace fs = std::filesystem;

namespace {

const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The whole font file as raw bytes. The string is only a container here: zero bytes inside it are
// kept, and the tests cut and patch copies of it.
std::string systemFont() {
    auto bytes = File::readAllText(kSystemFont);
    return bytes.value_or("");
}

// Runs the check alone, without a UIFont, passing data and length together so that the check knows
// where a cut file ends. On refusal the reason is left in why.
bool accepted(const std::string& bytes, std::string& why) {
    return checkTrueTypeFont(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), why);
}

// A resources folder like the game's whose atlas names `font` (and holds `file` under ui/).
std::unique_ptr<hv::testing::TempDir> resourcesWithFont(const std::string& font, const std::string& file,
                                                        const std::string& bytes) {
    auto dir = std::make_unique<hv::testing::TempDir>();
    // Everything except ui is hard-linked, which avoids copying file contents. A linked file is
    // the same file as the real resource, so writing to it here would change the original; ui is
    // left out because it is written below.
    for (const auto& e : fs::directory_iterator(HV_RESOURCE_DIR))
        if (e.path().filename() != "ui")
            fs::copy(e.path(), fs::path(dir->path()) / e.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::create_hard_links);
    fs::create_directories(dir->file("ui"));
    // The font name goes into the JSON unescaped, so it must not hold quotes or backslashes. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // folder is returned.
    std::ofstream(dir->file("ui/atlas.json")) << R"({"font": ")" << font << R"(", "sprites": {}})";
    // With no file name no font is written, which is how the missing font and the paths outside
    // the folder are set up.
    if (!file.empty()) std::ofstream(dir->file("ui/" + file), std::ios::binary) << bytes;
    return dir;
}

}  // namespace

TEST(Font, TheSystemFontPassesTheCheckAndDrawsGlyphs) {
    const std::string bytes = systemFont();
    ASSERT_FALSE(bytes.empty()) << kSystemFont;
    std::string why;
    EXPECT_TRUE(accepted(bytes, why)) << why;
    UIFont font;
    ASSERT_TRUE(font.loadFromMemory(bytes, "DejaVuSans.ttf", &why)) << why;
    std::vector<std::uint8_t> bitmap;
    int w, h, x, y;
    ASSERT_TRUE(font.rasterize(U'g', 48, bitmap, w, h, x, y));
    EXPECT_GT(w, 10);
    EXPECT_GT(h, 20);
    int inked = 0;
    for (auto b : bitmap) inked += b > 128;
    // More than a tenth of the bitmap must be over half covered: a 20 x 30 glyph needs at least 61
    // such pixels. An empty or barely marked bitmap fails.
    EXPECT_GT(inked, w * h / 10);
    EXPECT_NE(font.kerning(U'A', U'V', 48), 0.0f);  // the pair kerning is still read
}

TEST(Font, TruncatedAndForeignFilesAreRefused) {
    const std::string bytes = systemFont();
    ASSERT_FALSE(bytes.empty());
    struct Case {
        const char* what;
        std::string data;
        const char* why;
    };
    std::string noGlyphTable = bytes;
    // A TrueType file opens with a 12-byte header, then 16-byte table records holding tag,
    // checksum, offset and length, 4 bytes each. Byte 20 is therefore the high byte of the first
    // table's offset. In a font under 16 MB it is 0, and 0x55 there moves the table more than a
    // gigabyte past the end of the file.
    noGlyphTable[12 + 8] ^= 0x55;  // the first table's offset goes astray
    // The CFF case replaces only the first four bytes, so the tag by itself has to lead to the
    // refusal. The cuts run from the bare header to a single missing byte.
    const Case cases[] = {
        {"empty", "", "too short"},
        {"the header only", bytes.substr(0, 12), "cut short"},
        {"cut in the table directory", bytes.substr(0, 100), "cut short"},
        {"cut at a tenth", bytes.substr(0, bytes.size() / 10), "cut short"},
        {"cut at half", bytes.substr(0, bytes.size() / 2), "cut short"},
        {"one byte short", bytes.substr(0, bytes.size() - 1), "cut short"},
        {"a JSON file", "{\"sprites\": {}}", "not a TrueType font"},
        {"an OpenType CFF font", std::string("OTTO") + bytes.substr(4), "CFF"},
        {"a scrambled directory", noGlyphTable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(accepted(c.data, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        UIFont font;
        std::string error;
        // The same bytes go through the loader, which must refuse them as well and put the name it
        // was given into the error.
        EXPECT_FALSE(font.loadFromMemory(c.data, "ui/Cut.ttf", &error));
        EXPECT_NE(error.find("ui/Cut.ttf"), std::string::npos) << error;
        std::vector<std::uint8_t> bitmap;
        int w, h, x, y;
        // After a failed load the font object still exists, and asking it for a glyph must return
        // false.
        EXPECT_FALSE(font.rasterize(U'A', 32, bitmap, w, h, x, y));
    }
}

TEST(Font, ABadFontStopsTheStartNamingTheFile) {
    const std::string bytes = systemFont();
    struct Case {
        const char* what;
        std::string font, file, data, message;
    };
    // font is the path written into atlas.json, while file and data are what is really placed
    // under ui.
    const Case cases[] = {
        {"a truncated font", "ui/Cut.ttf", "Cut.ttf", bytes.substr(0, bytes.size() / 3), "/ui/Cut.ttf is not a usable TrueType font"},
        {"a font outside the resources folder", "../DejaVuSans.ttf", "", "", "must name a file inside the resources folder"},
        {"an absolute font path", kSystemFont, "", "", "must name a file inside the resources folder"},
        {"a missing font", "ui/None.ttf", "", "", "cannot read the font file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the harness, so the folder is deleted only after the harness that reads
        // from it is gone.
        auto dir = resourcesWithFont(c.font, c.file, c.data);
        hv::testing::HarnessOptions options;
        options.resourceDir = dir->path();
        hv::testing::Harness h(options);
        // The atlas is shared by the whole process, so it is reset before each boot and again
        // after the checks; otherwise state from one case could reach the next or a later test.
        UIAtlas::reset();
        h.engine().addModule(std::make_unique<UIModule>());
        EXPECT_FALSE(h.engine().boot(0));
        EXPECT_EQ(Application::exitCode(), 2);
        // The log has to name the atlas.json that asked for the font, and the next check looks for
        // the reason itself.
        EXPECT_TRUE(h.log().contains("start-up stopped: " + dir->path() + "/ui/atlas.json: ")) << h.log().text();
        EXPECT_TRUE(h.log().contains(c.message)) << h.log().text();
        UIAtlas::reset();
        Application::resetQuit();
    }
}
