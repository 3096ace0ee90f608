// Audio clips: sample data, and the library of clips by name.
//
// The game's clips come from the recipes in resources/audio/ (see resources/audio/README.md for
// the format): AudioModule reads every recipe under that folder once per process, naming each clip
// by its path without ".json" ("GunFire", "music/Menu"). Reading checks a recipe and fixes the
// clip's length; its samples are made later, when first needed (data()), or ahead of time by the
// audio module's worker thread when a device plays them. Headless runs never make them.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hv {

class AudioClip {
public:
    using Render = std::function<std::vector<float>()>;
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    // A clip of `frames` sample frames whose samples render() makes when first needed.
    AudioClip(std::string name, int frequency, int channels, int frames, Render render);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // sample frames per second
    int channels() const { return channels_; }
    int samples() const { return frames_; }  // sample frames (per channel)
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
    // Interleaved samples in -1..1, samples() * channels() of them; made now if not yet.
    const std::vector<float>& data() const {
        prepare();
        return data_;
    }
    // The samples exist (the mixer plays only such clips; any thread).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Makes the samples if they are not yet made (any thread; a second caller waits for the first).
    void prepare() const;
    // Root mean square and peak of all samples: a silent clip has 0 for both.
    float rms() const;
    float peak() const;

private:
    std::string name_;
    int frequency_;
    int channels_;
    int frames_;
    mutable std::vector<float> data_;
    mutable Render render_;
    mutable std::mutex making_;
    mutable std::atomic<bool> ready_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
public:
    // The clip of that name; null (logged once per name) when there is none.
    static AudioClipPtr get(const std::string& name);
    static bool has(const std::string& name);
    static void add(AudioClipPtr clip);  // replaces a clip of the same name
    static std::vector<std::string> names();
    // Synthesizes every *.json recipe under dir (recursively). A recipe already loaded from the
    // same file is not made again. A bad recipe is refused (logged with the file and the field)
    // and the others still load. Returns the number of clips made.
    static int loadDirectory(const std::string& dir);
    // One recipe file; on failure returns null and sets error (file and field named).
    static AudioClipPtr loadRecipe(const std::string& file, const std::string& clipName, std::string* error);
    static void clear();
};

// Builds a clip from recipe JSON text: the recipe is checked and the length fixed now, the samples
// are made when first needed. fileLabel names the recipe in error messages. Null on failure with
// error set to "<fileLabel>: <field path>: <problem>".
AudioClipPtr synthesizeRecipe(const std::string& jsonText, const std::string& clipName, const std::string& fileLabel,
                              std::string* error);

}  // namespace hv
