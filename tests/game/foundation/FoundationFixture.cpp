/*
 * Builds the surroundings of a foundation test and takes them down again. SetUp makes a temporary
 * folder, points the persistent data path into it, redirects the log into a list, unhooks the
 * game's services and resets GameData; TearDown reverses this in an order that closes the
 * preferences before their folder is deleted. The hooks, the resource root and the log sink are
 * process-wide, so whatever a test changes there has to be put back. The second half generates the
 * synthetic resource tables, whose values are simple formulas of the row number so that tests can
 * work out expected results by hand.
 */
#include "FoundationFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/state/FoundationHooks.h"
#include "foundation/state/GameData.h"
#include "foundation/state/GlobalData.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"

using namespace hv;
namespace fs = std::filesystem;

namespace {
// The services the game's own files installed, kept while the foundation's tests run without
// them.
struct Services {
    // The default initialisers read the hooks at the moment of construction, so a plain Services
    // object is a snapshot, while one built from explicit values ignores the current hooks. A new
    // hook needs a line here, one in install() and one more nullptr in clearGameServices().
    decltype(FoundationHooks::taskControlInit) taskControlInit = FoundationHooks::taskControlInit;
    decltype(FoundationHooks::flurryInit) flurryInit = FoundationHooks::flurryInit;
    decltype(FoundationHooks::dateTimeInit) dateTimeInit = FoundationHooks::dateTimeInit;
    decltype(FoundationHooks::flurryRecord) flurryRecord = FoundationHooks::flurryRecord;
    decltype(FoundationHooks::setNotificationStatus) setNotificationStatus = FoundationHooks::setNotificationStatus;
    decltype(FoundationHooks::setNotificationAlarm) setNotificationAlarm = FoundationHooks::setNotificationAlarm;
    decltype(FoundationHooks::playMusic) playMusic = FoundationHooks::playMusic;
    decltype(FoundationHooks::stopMusic) stopMusic = FoundationHooks::stopMusic;
    decltype(FoundationHooks::sceneEffectInit) sceneEffectInit = FoundationHooks::sceneEffectInit;
    void install() const {
        FoundationHooks::taskControlInit = taskControlInit;
        FoundationHooks::flurryInit = flurryInit;
        FoundationHooks::dateTimeInit = dateTimeInit;
        FoundationHooks::flurryRecord = flurryRecord;
        FoundationHooks::setNotificationStatus = setNotificationStatus;
        FoundationHooks::setNotificationAlarm = setNotificationAlarm;
        FoundationHooks::playMusic = playMusic;
        FoundationHooks::stopMusic = stopMusic;
        FoundationHooks::sceneEffectInit = sceneEffectInit;
    }
};
// The snapshot is taken on the first call and never again, so that call has to come before the
// hooks are cleared; otherwise the saved set would be nine nulls.
const Services& installedServices() {
    static const Services saved;
    return saved;
}
}  // namespace

void installGameServices() { installedServices().install(); }
// There must be one nullptr per field: a field left out would fall back to its default
// initialiser, which is the hook installed now, and would stay set.
void clearGameServices() { Services{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}.install(); }

namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// globals of different source files are initialised.
std::string& gameResourceRoot() {
    static std::string root = HV_RESOURCE_DIR;
    return root;
}
}  // namespace

const std::string& gameResourceDir() { return gameResourceRoot(); }

// A file that cannot be opened gives an empty string, so a caller cannot tell it from an empty
// file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
    // The stream creates the file but not its folders. An existing file is replaced.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void FoundationTest::SetUp() {
    gameResourceRoot();
    std::string tmpl = (fs::temp_directory_path() / "hv-foundation-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer and
    // not a copy.
    char* made = mkdtemp(tmpl.data());
    ASSERT_NE(made, nullptr);
    root_ = made;
    // This just names the folder without creating it, which makes the next initGame() a first
    // start.
    dataDir = root_ + "/data";
    // Closed before the path changes, so that a store opened for an earlier folder is not carried
    // into this test.
    PlayerPrefs::close();
    Application::setPersistentDataPath(dataDir);
    // The sink holds a pointer to this fixture, so TearDown has to replace it before the object is
    // destroyed.
    Log::setSink([this](LogLevel level, const std::string& m) { log_.emplace_back(level, m); });
    Log::setMinLevel(LogLevel::Debug);
    installedServices();  // kept before the first test clears them
    clearGameServices();
    GameData::resetState();
    GlobalData::qualityLevel = Quality::High;
    useGameResources();
}

void FoundationTest::TearDown() {
    installGameServices();
    PlayerPrefs::close();
    // From here on nothing may log into log_, which dies with the fixture.
    Log::setSink({});
    Resources::setRoot(gameResourceRoot());
    // With an error code, a failed removal does not throw out of TearDown; the result is ignored
    // on purpose.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void FoundationTest::useSyntheticResources() {
    resourceDir = root_ + "/resources";
    writeSyntheticResources(resourceDir);
    Resources::setRoot(resourceDir);
}

void FoundationTest::useGameResources() { Resources::setRoot(gameResourceRoot()); }

void FoundationTest::writeResource(const std::string& name, const std::string& text) {
    // Writes below whichever root is current, so useSyntheticResources() comes first when the file
    // belongs in the temporary folder. The unload makes the next load read the new text.
    writeFile(Resources::root() + "/" + name + ".txt", text);
    Resources::unloadUnusedAssets();
}

bool FoundationTest::initGame() { return GameData::init(); }

void FoundationTest::restartProcess() {
    GameData::resetState();
    PlayerPrefs::close();
    Resources::unloadUnusedAssets();
}

bool FoundationTest::logContains(const std::string& part) const { return logCount(part) > 0; }

// Counts messages, not occurrences: a message that holds the text twice adds one. The level name
// is not searched.
int FoundationTest::logCount(const std::string& part) const {
    int n = 0;
    for (const auto& [level, m] : log_)
        if (m.find(part) != std::string::npos) ++n;
    return n;
}

std::string FoundationTest::logText() const {
    std::string all;
    for (const auto& [level, m] : log_) all += std::string(Log::levelName(level)) + ": " + m + "\n";
    return all;
}

void writeSyntheticResources(const std::string& root) {
    auto put = [&](const std::string& name, const std::string& text) { writeFile(root + "/" + name + ".txt", text); };
    std::ostringstream s;

    // The value rows below must follow this column order. Robot group 2, grade 3 becomes row 13
    // with blood 1300 and price 6000; group 1 has two mounts, the others three.
    s << "id,grade,group,describe,mounts,walk,blood,armour,shield,shieldBack,energy,energyBack,unlock,money,price,w1,w2,w3\n";
    for (int g = 1; g <= 6; ++g)
        for (int r = 1; r <= 10; ++r)
            s << (g - 1) * 10 + r << "," << r << "," << g << ",robot " << g << "," << (g == 1 ? 2 : 3) << ",10,"
              << 1000 + 100 * r << ",10,500,20,0,0," << g << ",1," << 1000 * g * r << ",1,15,9\n";
    put("GameData/PlayerData", s.str());

    s.str("");
    s << "id,model,name,describe,group,grade,type,damageType,damage,speed,rate,magazine,x,reload,range,energy,unlock,money,"
         "price,emit\n";
    for (int n = 1; n <= 20; ++n)
        for (int r = 1; r <= 5; ++r) {
            // Natures 1 to 8 are type 1, 9 to 14 type 2 and 15 to 20 type 3. The seed save for
            // weapons further down repeats this split and has to agree with it.
            int type = n <= 8 ? 1 : (n <= 14 ? 2 : 3);
            s << (n - 1) * 5 + r << "," << (n % 8) + 1 << ",weapon " << n << ",text," << n << "," << r << "," << type
              << ",1," << 10 * r << ",100,8,30,x,1.5,150,0," << r << ",1," << 500 * r << ",1\n";
        }
    put("GameData/WeaponData", s.str());

    s.str("");
    // Modes run from 1 to 4: level 5 gets 4 because it divides by five, level 6 gets 1, level 7
    // gets 2 and level 8 gets 3.
    s << "id,x,mode,map,name,intro,gold,e1t,e1n,e2t,e2n,exp\n";
    for (int l = 1; l <= 60; ++l)
        s << l << ",x," << (l % 5 == 0 ? 4 : 1 + (l % 3)) << ",Map" << l << ",Level " << l << ",intro," << 100 * l
          << ",1,60,2,50," << 10 * l << "\n";
    put("GameData/LevelData", s.str());

    s.str("");
    s << "id,type,num\n";
    for (int d = 1; d <= 7; ++d) s << d << "," << (d == 7 ? 2 : 1) << "," << 100 * d << "\n";
    put("GameData/SevenDayData", s.str());

    s.str("");
    s << "id,name,describe,grade,group,effect,unlock,price\n";
    for (int f = 1; f <= 8; ++f)
        for (int r = 1; r <= 5; ++r) s << (f - 1) * 5 + r << ",chip " << f << ",text," << r << "," << f << "," << 2.5 * r << "," << r << "," << 300 * r << "\n";
    put("GameData/SpecialEquipData", s.str());

    s.str("");
    s << "grade,experience\n";
    // The table goes past the grade cap of 40 because the experience tests also use the thresholds
    // of rows 41 (4100) and 46 (4600).
    for (int k = 1; k <= 50; ++k) s << k << "," << 100 * k << "\n";
    put("GameData/levelExperience", s.str());

    s.str("");
    s << "id,describe,nature,template,shield,shieldBack,blood,armour,walk,w1,w2,w3,type,elude,eludeCD\n";
    for (int a = 1; a <= 200; ++a) s << a << ",enemy," << 1 + (a % 5) << ",1,100,5,500,10,8,1,2,0," << 1 + (a % 5) << ",150,5\n";
    put("GameData/AIData", s.str());

    s.str("");
    s << "id,attack,ready,interval,speed,magazine,cd,distance,radius,damage,spare\n";
    for (int b = 1; b <= 27; ++b) s << b << "," << 1 + (b % 9) << ",0.5,0.2,40,3,4.5,80,3,50,0\n";
    put("GameData/BossWeaponData", s.str());

    s.str("");
    s << "id,price,diamonds\n";
    for (int p = 1; p <= 6; ++p) s << p << "," << p << ".99," << 10 * p << "\n";
    put("GameData/PriceDiamondData", s.str());

    s.str("");
    s << "id,price,gold\n";
    for (int p = 1; p <= 6; ++p) s << p << "," << 10 * p << "," << 1000 * p << "\n";
    put("GameData/PriceGoldData", s.str());

    s.str("");
    s << "id,info,type,num,reward\n";
    // Eight kinds of five steps give the 40 missions that the start-up test counts.
    for (int k = 1; k <= 8; ++k)
        for (int t = 1; t <= 5; ++t) s << (k - 1) * 5 + t << ",mission," << k << "," << 5 * t << "," << 10 * t << "\n";
    put("GameData/dailyMission", s.str());

    s.str("");
    s << "id,type,num\n";
    // One row for each of the 36 chapter reward keys; every third row has type 2.
    for (int i = 1; i <= 36; ++i) s << i << "," << (i % 3 == 0 ? 2 : 1) << "," << 50 * i << "\n";
    put("GameData/StarAward", s.str());

    for (int l = 1; l <= 60; ++l) {
        s.str("");
        // The 3 on the third line matches the three blocks of seven lines that follow it. Every
        // level gets the same layout.
        s << "0,0,-20\n0,0,0\n3\n"
          << "1\n1\n1\n0\n-10,0,10\n0,180,0\n0\n"
          << "2\n2\n1\n0\n10,0,10\n0,180,0\n0\n"
          << "3\n3\n2\n1\n0,0,30\n0,180,0\n0\n";
        put("GameData/LevelInfo/level" + std::to_string(l), s.str());
    }

    s.str("");
    s << "关卡ID,是否解锁,等级,第二颗星, 第三颗星\n";
    // In this seed save, level 1 alone starts unlocked.
    for (int l = 1; l <= 60; ++l) s << l << "," << (l == 1 ? 1 : 0) << ",0,0,0\n";
    put("GameData/PlayerLevelData", s.str());

    s.str("");
    s << "robots\n";
    // The third column is the id of the group's grade 1 row in PlayerData: group 3 points at row
    // 21.
    for (int g = 1; g <= 6; ++g) s << g << ",1," << (g - 1) * 10 + 1 << "," << (g == 1 ? 2 : 3) << ",1,15,9," << (g == 1 ? 1 : 0) << ",\n";
    put("GameData/PlayerRobotData", s.str());

    s.str("");
    s << "武器组别ID, 武器ID, 武器类型, 武器装备ID,武器等级,是否购买\n";
    for (int n = 1; n <= 20; ++n) {
        int type = n <= 8 ? 1 : (n <= 14 ? 2 : 3);
        // Natures 1 and 15 start bought, which are also the default left and right weapons. Nature
        // 9 is not, so a test can buy it.
        s << n << "," << (n - 1) * 5 + 1 << "," << type << ",1,1," << (n == 1 || n == 15 ? 1 : 0) << "\n";
    }
    put("GameData/PlayerWeaponData", s.str());

    s.str("");
    s << "芯片组ID, 芯片ID,等级ID,是否购买\n";
    for (int f = 1; f <= 8; ++f) s << f << "," << (f - 1) * 5 + 1 << ",1," << (f == 1 ? 1 : 0) << "\n";
    put("GameData/PlayerSpecialEquipData", s.str());
}
