// Process-wide application services: data folder, platform, quit, URL opening.
#pragma once

#include <functional>
#include <string>

namespace hv {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    // The persistent-data folder: set by the command line (--data-dir), else $HALVASTER_DATA_DIR,
    // else $XDG_DATA_HOME/halvaster, else ~/.local/share/halvaster. Created when first set.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(const std::string& path);
    static std::string defaultPersistentDataPath();

    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform p);  // tests switch it
    static bool isMobilePlatform();

    // Asks the main loop to stop after the current frame.
    static void quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void resetQuit();

    // Frames per second a real-time run is held to; -1 (the default) or 0: 60. Virtual clocks
    // (headless, offscreen) do not wait.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Opens a link with the platform handler (the window backend installs one); always logged.
    static void openURL(const std::string& url);
    static void setURLHandler(std::function<bool(const std::string&)> handler);
    static const std::string& lastOpenedURL();

    static bool isFocused();
    static void setFocused(bool f);
};

}  // namespace hv
