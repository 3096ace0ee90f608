// Audio clips: sample data, and the library of clips by name.
//
// The game's clips are synthesized at start-up from the recipes in resources/audio/ (see
// resources/audio/README.md for the format): AudioModule loads every recipe under that folder
// once per process, naming each clip by its path without ".json" ("GunFire", "music/Menu").
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace hv {

class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // sample frames per second
    int channels() const { return channels_; }
    int samples() const { return frames_; }  // sample frames (per channel)
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
    // Interleaved samples in -1..1, samples() * channels() of them.
    const std::vector<float>& data() const { return data_; }
    // Root mean square and peak of all samples: a silent clip has 0 for both.
    float rms() const;
    float peak() const;

private:
    std::string name_;
    int frequency_;
    int channels_;
    int frames_;
    std::vector<float> data_;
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

// Builds a clip from recipe JSON text. fileLabel names the recipe in error messages. Null on
// failure with error set to "<fileLabel>: <field path>: <problem>".
AudioClipPtr synthesizeRecipe(const std::string& jsonText, const std::string& clipName, const std::string& fileLabel,
                              std::string* error);

}  // namespace hv
