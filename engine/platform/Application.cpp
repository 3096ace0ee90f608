/*
 * Keeps the process-wide settings in one static state object that every function here reads or
 * writes through app(). Nothing is locked, and most calls only record a value for other code to
 * poll, such as the quit flag and the frame rate. The data folder is the exception: it is resolved
 * and created on first use unless a path was set earlier.
 */
#include "platform/Application.h"

#include <cstdlib>

#include "base/Log.h"
#include "platform/File.h"

namespace hv {

namespace {
struct AppState {
    std::string dataPath;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quit = false;
    int exitCode = 0;
    int targetFps = -1;
    std::function<bool(const std::string&)> urlHandler;
    std::string lastURL;
    bool focused = true;
};
// Built on the first call, so it is ready even for callers that run during static initialisation.
AppState& app() {
    static AppState s;
    return s;
}
}  // namespace

std::string Application::defaultPersistentDataPath() {
    // A variable set to an empty string counts as unset and falls through to the next. With only
    // HOME=/home/u the result is /home/u/.local/share/halvaster.
    if (const char* d = std::getenv("HALVASTER_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return File::join(x, "halvaster");
    if (const char* h = std::getenv("HOME"); h && *h) return File::join(File::join(h, ".local/share"), "halvaster");
    return "halvaster-data";
}

const std::string& Application::persistentDataPath() {
    AppState& s = app();
    if (s.dataPath.empty()) setPersistentDataPath(defaultPersistentDataPath());
    return s.dataPath;
}

void Application::setPersistentDataPath(const std::string& path) {
    // Absolute, so that no file of the folder is ever renamed relative to the working directory.
    app().dataPath = File::absolute(path);
    // A failure is only logged; the path stays set and is still returned.
    if (!File::createDirectories(app().dataPath)) Log::error(str("cannot create the data folder ", app().dataPath));
}

RuntimePlatform Application::platform() { return app().platform; }
void Application::setPlatform(RuntimePlatform p) { app().platform = p; }
bool Application::isMobilePlatform() {
    return app().platform == RuntimePlatform::Android || app().platform == RuntimePlatform::IPhonePlayer;
}

// Only records the request, and a later call replaces the exit code.
void Application::quit(int code) {
    app().quit = true;
    app().exitCode = code;
}
bool Application::quitRequested() { return app().quit; }
int Application::exitCode() { return app().exitCode; }
void Application::resetQuit() {
    app().quit = false;
    app().exitCode = 0;
}

int Application::targetFrameRate() { return app().targetFps; }
void Application::setTargetFrameRate(int fps) { app().targetFps = fps; }

void Application::openURL(const std::string& url) {
    AppState& s = app();
    // Stored before the handler runs, so lastOpenedURL reports the link even when no handler is
    // installed or it returns false.
    s.lastURL = url;
    Log::info(str("open URL ", url));
    if (s.urlHandler && !s.urlHandler(url)) Log::warning(str("could not open ", url));
}
void Application::setURLHandler(std::function<bool(const std::string&)> handler) { app().urlHandler = std::move(handler); }
const std::string& Application::lastOpenedURL() { return app().lastURL; }

bool Application::isFocused() { return app().focused; }
void Application::setFocused(bool f) { app().focused = f; }

}  // namespace hv
