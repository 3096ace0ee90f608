/*
 * Holds sample data that may be made late, and a process-wide library that finds clips by name.
 * loadDirectory() walks a folder, passes new recipes to loadRecipe() and so adds them under their
 * relative paths. A clip built with a render function knows its length at once but gets its
 * samples in prepare(), which rms() and peak() call first. Each clip has a lock for rendering, and
 * the library has one for its maps; the latter is not recursive and must be free when loadRecipe()
 * is called, since add() takes it.
 */
#include "audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "base/Log.h"
#include "platform/File.h"

namespace hv {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(std::max(1, frequency)),
      channels_(std::max(1, channels)),
      frames_(static_cast<int>(samples.size() / static_cast<size_t>(std::max(1, channels)))),
      data_(std::move(samples)) {
    // Drops a trailing partial frame: 7 samples in 2 channels make 3 frames and keep 6 samples.
    data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int frequency, int channels, int frames, Render render)
    : name_(std::move(name)),
      frequency_(std::max(1, frequency)),
      channels_(std::max(1, channels)),
      frames_(std::max(0, frames)),
      render_(std::move(render)) {}

void AudioClip::prepare() const {
    if (ready()) return;
    std::lock_guard<std::mutex> g(making_);
    // Catches a caller that waited while another one rendered. Should render_ throw, ready_ stays
    // false and render_ is kept, so a later call tries again.
    if (ready()) return;
    if (render_) data_ = render_();
    render_ = nullptr;
    // Holds the data to the length promised at construction, cutting extra samples and filling
    // missing ones with silence.
    data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
    // Pairs with the acquire load in ready(): a thread that sees true also sees the finished data_
    // without taking making_.
    ready_.store(true, std::memory_order_release);
}

float AudioClip::rms() const {
    prepare();
    if (data_.empty()) return 0;
    double sum = 0;
    for (float s : data_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())));
}

float AudioClip::peak() const {
    prepare();
    float p = 0;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

namespace {

struct Library {
    std::mutex mutex;
    std::map<std::string, AudioClipPtr> clips;
    std::set<std::string> loadedFiles;  // absolute paths already synthesized
    std::set<std::string> warned;
};

Library& lib() {
    static Library l;
    return l;
}

}  // namespace

AudioClipPtr AudioClips::get(const std::string& name) {
    Library& l = lib();
    std::lock_guard<std::mutex> g(l.mutex);
    if (auto it = l.clips.find(name); it != l.clips.end()) return it->second;
    if (l.warned.insert(name).second) Log::warning(str("no audio clip named '", name, "'"));
    return nullptr;
}

bool AudioClips::has(const std::string& name) {
    Library& l = lib();
    std::lock_guard<std::mutex> g(l.mutex);
    return l.clips.count(name) > 0;
}

void AudioClips::add(AudioClipPtr clip) {
    if (!clip) return;
    Library& l = lib();
    std::lock_guard<std::mutex> g(l.mutex);
    // std::move is only a cast, so the key is read before the assignment empties clip.
    l.clips[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioClips::names() {
    Library& l = lib();
    std::lock_guard<std::mutex> g(l.mutex);
    std::vector<std::string> out;
    for (auto& [n, c] : l.clips) out.push_back(n);
    return out;
}

AudioClipPtr AudioClips::loadRecipe(const std::string& file, const std::string& clipName, std::string* error) {
    ReadResult read = File::read(file, false, readLimit::kResource);
    std::optional<std::string> text;
    if (read.status == ReadStatus::Ok) text = std::move(read.text);
    if (!text) {
        if (error) *error = str(file, ": cannot read the recipe (", read.error, ")");
        return nullptr;
    }
    AudioClipPtr clip = synthesizeRecipe(*text, clipName, file, error);
    if (clip) add(clip);
    return clip;
}

int AudioClips::loadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return 0;
    struct Found {
        fs::path path;
        bool link;
        bool operator<(const Found& o) const { return path < o.path; }
    };
    std::vector<Found> files;
    // The walk does not enter linked folders, so a file that is no link itself lies in the folder:
    // only a linked recipe needs resolving.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back({it->path(), it->is_symlink()});
    // Directory order is unspecified; sorting makes the order of loading and of messages
    // repeatable.
    std::sort(files.begin(), files.end());
    // The folder may itself be reached through a link, so the inside check below compares resolved
    // paths on both sides.
    const fs::path realDir = fs::canonical(dir, ec);
    int made = 0;
    for (const auto& [f, link] : files) {
        // Normalized so that a file reached as audio/x.json or ./audio/x.json has one key.
        std::string abs = fs::absolute(f).lexically_normal().string();
        {
            std::lock_guard<std::mutex> g(lib().mutex);
            if (lib().loadedFiles.count(abs)) continue;
        }
        // With dir "res/audio", the file "res/audio/music/Menu.json" becomes "music/Menu".
        std::string name = f.lexically_relative(dir).replace_extension().generic_string();
        std::string error;
        // A recipe linked in from outside the folder is not the game's.
        if (link) {
            std::error_code linkError;
            const fs::path real = fs::canonical(f, linkError);
            if (linkError || !File::isInside(realDir.string(), real.string())) {
                Log::error(str(f.string(), ": leads outside ", dir, " through a link; it is refused"));
                continue;
            }
        }
        if (loadRecipe(f.string(), name, &error)) {
            ++made;
            // Only successes are recorded, so a later call tries a failed recipe again.
            std::lock_guard<std::mutex> g(lib().mutex);
            lib().loadedFiles.insert(abs);
        } else {
            Log::error(error);
        }
    }
    return made;
}

// Forgetting loadedFiles along with the clips lets a later loadDirectory() fill the library again.
// Clips still held elsewhere live on through their shared pointers.
void AudioClips::clear() {
    Library& l = lib();
    std::lock_guard<std::mutex> g(l.mutex);
    l.clips.clear();
    l.loadedFiles.clear();
    l.warned.clear();
}

}  // namespace hv
