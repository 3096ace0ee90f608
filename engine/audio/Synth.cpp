// Recipe synthesis: parts (tones, sweeps, noise, note lines) with envelopes, mixed into a mono
// clip. The format is described in resources/audio/README.md.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "audio/AudioClip.h"
#include "base/Log.h"

namespace hv {

namespace {

using json = nlohmann::json;

// Upper bound of the time fields in a recipe, and again of the whole clip, since fields within
// bounds can add up to more.
constexpr float kMaxLength = 600.0f;  // seconds
constexpr float kTwoPi = 6.28318530717958647692f;

// Thrown by the readers with the path of the bad field in its text; synthesizeRecipe catches it
// and hands the text to its caller.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one JSON object, remembering the keys it asked for so unknown ones can be refused.
class Reader {
public:
    Reader(const json& node, std::string path) : node_(node), path_(std::move(path)) {
        if (!node_.is_object()) throw RecipeError(where() + "expected an object");
    }
    // Dotted path for messages: key "freq" under "parts[0]" gives "parts[0].freq".
    std::string at(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    // The key is noted even when absent, so asking for a field is what makes it a known one for
    // finish().
    bool has(const std::string& key) {
        seen_.push_back(key);
        return node_.contains(key);
    }
    const json& get(const std::string& key) {
        seen_.push_back(key);
        return node_.at(key);
    }
    float number(const std::string& key, float def, float lo, float hi) {
        if (!has(key)) return def;
        return checkedNumber(node_.at(key), at(key), lo, hi);
    }
    int whole(const std::string& key, int def, int lo, int hi) {
        if (!has(key)) return def;
        const json& j = node_.at(key);
        if (!j.is_number_integer()) throw RecipeError(at(key) + ": expected a whole number");
        // Read wide and range-checked before narrowing, so 4294967297 is refused rather than
        // wrapping to 1 in an int.
        long long v = j.get<long long>();
        if (v < lo || v > hi) throw RecipeError(str(at(key), ": ", v, " is outside ", lo, " to ", hi));
        return static_cast<int>(v);
    }
    bool flag(const std::string& key, bool def) {
        if (!has(key)) return def;
        const json& j = node_.at(key);
        if (!j.is_boolean()) throw RecipeError(at(key) + ": expected true or false");
        return j.get<bool>();
    }
    std::string text(const std::string& key, const std::string& def) {
        if (!has(key)) return def;
        const json& j = node_.at(key);
        if (!j.is_string()) throw RecipeError(at(key) + ": expected text");
        return j.get<std::string>();
    }
    // Call it after the last read: a key not asked for by then counts as unknown. Keys that begin
    // with "//" are let through as comments in the recipe.
    void finish() const {
        for (auto& [k, v] : node_.items()) {
            if (k.rfind("//", 0) == 0) continue;
            if (std::find(seen_.begin(), seen_.end(), k) == seen_.end())
                throw RecipeError(str(at(k), ": unknown field '", k, "'"));
        }
    }
    static float checkedNumber(const json& j, const std::string& where, float lo, float hi) {
        if (!j.is_number()) throw RecipeError(where + ": expected a number");
        double v = j.get<double>();
        if (!std::isfinite(v)) throw RecipeError(where + ": not a finite number");
        if (v < lo && lo == 0.0f) throw RecipeError(str(where, ": ", v, " is negative"));
        if (v < lo || v > hi) throw RecipeError(str(where, ": ", v, " is outside ", lo, " to ", hi));
        return static_cast<float>(v);
    }

private:
    std::string where() const { return path_.empty() ? std::string() : path_ + ": "; }
    // A reference, not a copy: the JSON document has to outlive the reader.
    const json& node_;
    std::string path_;
    std::vector<std::string> seen_;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// A value that moves over one event, used for pitch and for the low-pass cutoff. f is the share of
// the event that has passed, from 0 to 1.
struct Sweep {
    float from = 0, to = 0;
    bool exponential = true;
    float at(float f) const {
        if (from == to) return from;
        // Equal time gives equal ratios: from 100 to 400, the halfway value is 200, where the
        // linear curve gives 250. A ratio needs both ends above 0, otherwise the linear line below
        // is used.
        if (exponential && from > 0 && to > 0) return from * std::pow(to / from, f);
        return from + (to - from) * f;
    }
};

// Attack, decay and release are in seconds; sustain is the level, 0 to 1, held between decay and
// release. The short default attack and release keep an event from starting or stopping with a
// click.
struct Envelope {
    float attack = 0.005f, decay = 0, sustain = 1, release = 0.01f;
};

struct Note {
    float freq = 0;  // 0: rest
    int steps = 1;
};

// One entry of "parts" after checking. Either notes is filled and step and gate apply, or it is
// empty and freq applies. Noise may have neither, which hasFreq tells apart from a pitch.
struct Part {
    float at = 0;
    int repeat = 1;
    float every = 0;  // 0: one part length
    Wave wave = Wave::Sine;
    bool hasFreq = false;
    Sweep freq;
    std::vector<Note> notes;
    float step = 0;
    float gate = 1;
    float duration = 0;  // of one repetition
    Envelope env;
    float volume = 1;
    float duty = 0.5f;
    bool hasLowpass = false;
    Sweep lowpass;
    float vibRate = 0, vibDepth = 0;
    float tremRate = 0, tremDepth = 0;
    std::uint32_t seed = 1;
};

struct Recipe {
    int sampleRate = 22050;
    float volume = 1;
    float length = 0;  // 0: from the parts
    bool normalize = false;
    std::vector<Part> parts;
};

// Accepts a bare number as a constant value, or an object with "from", "to" and "curve". Without
// "to" the value stays at "from".
Sweep readSweep(Reader& r, const std::string& key, float lo, float hi) {
    const json& j = r.get(key);
    Sweep s;
    if (j.is_number()) {
        s.from = s.to = Reader::checkedNumber(j, r.at(key), lo, hi);
        return s;
    }
    Reader o(j, r.at(key));
    if (!o.has("from")) throw RecipeError(r.at(key) + ": a sweep needs \"from\" and \"to\"");
    s.from = o.number("from", 0, lo, hi);
    s.to = o.has("to") ? o.number("to", 0, lo, hi) : s.from;
    std::string curve = o.text("curve", "exponential");
    if (curve == "linear") s.exponential = false;
    else if (curve != "exponential")
        throw RecipeError(str(o.at("curve"), ": unknown curve '", curve, "' (linear, exponential)"));
    o.finish();
    return s;
}

// Parses a letter A to G, an optional # or b, and one octave digit from 0 to 8.
float noteFrequency(const std::string& tok, const std::string& where) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (tok.size() < 2 || tok[0] < 'A' || tok[0] > 'G') throw RecipeError(str(where, ": bad note '", tok, "'"));
    int semi = semis[tok[0] - 'A'];
    size_t i = 1;
    if (tok[i] == '#') {
        ++semi;
        ++i;
    } else if (tok[i] == 'b') {
        --semi;
        ++i;
    }
    // Exactly one character, the octave digit, may remain here. This also catches "C#", where i
    // already stands at the end of the token.
    if (i + 1 != tok.size() || tok[i] < '0' || tok[i] > '8') throw RecipeError(str(where, ": bad note '", tok, "'"));
    // Counts semitones with A4 at 69: (4 + 1) * 12 + 9 = 69, which gives 440 Hz, and C4 gives 60,
    // about 261.6 Hz. A flat may cross the octave: Cb4 is 59, the same pitch as B3.
    int midi = (tok[i] - '0' + 1) * 12 + semi;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::vector<Note> readNotes(const json& j, const std::string& where) {
    if (!j.is_string()) throw RecipeError(where + ": expected text such as \"C4 E4 G4*2 - C5\"");
    std::vector<Note> out;
    std::string s = j.get<std::string>();
    size_t pos = 0;
    while (pos < s.size()) {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
        // Trailing spaces bring the scan to the end with no token left.
        if (pos >= s.size()) break;
        size_t end = pos;
        while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
        std::string tok = s.substr(pos, end - pos);
        pos = end;
        Note n;
        if (size_t star = tok.find('*'); star != std::string::npos) {
            std::string count = tok.substr(star + 1);
            // The limit of three digits comes before stoi, so the count cannot overflow; lengths
            // run from 1 to 999 steps.
            if (count.empty() || count.size() > 3 || !std::all_of(count.begin(), count.end(), ::isdigit) ||
                std::stoi(count) < 1)
                throw RecipeError(str(where, ": bad length in '", tok, "'"));
            n.steps = std::stoi(count);
            tok = tok.substr(0, star);
        }
        // The length suffix is already cut off, so "-*2" is a rest of two steps.
        n.freq = tok == "-" ? 0.0f : noteFrequency(tok, where);
        out.push_back(n);
    }
    if (out.empty()) throw RecipeError(where + ": no notes");
    return out;
}

Part readPart(const json& j, const std::string& where, int sampleRate, size_t index) {
    Reader r(j, where);
    Part p;
    // Half the sample rate, the highest frequency the clip can hold, caps pitches and cutoffs:
    // 11025 Hz at a rate of 22050.
    float nyquist = static_cast<float>(sampleRate) / 2.0f;
    p.at = r.number("at", 0, 0, kMaxLength);
    std::string wave = r.text("wave", "sine");
    if (wave == "sine") p.wave = Wave::Sine;
    else if (wave == "square") p.wave = Wave::Square;
    else if (wave == "saw") p.wave = Wave::Saw;
    else if (wave == "triangle") p.wave = Wave::Triangle;
    else if (wave == "noise") p.wave = Wave::Noise;
    else throw RecipeError(str(r.at("wave"), ": unknown wave '", wave, "' (sine, square, saw, triangle, noise)"));
    bool hasNotes = r.has("notes");
    p.hasFreq = r.has("freq");
    if (hasNotes && p.hasFreq) throw RecipeError(where + ": give either \"freq\" or \"notes\", not both");
    if (p.hasFreq) p.freq = readSweep(r, "freq", 1.0f, nyquist);
    if (hasNotes) {
        p.notes = readNotes(r.get("notes"), r.at("notes"));
        if (!r.has("step")) throw RecipeError(where + ": \"notes\" needs \"step\" (seconds per step)");
        p.step = r.number("step", 0, 0, kMaxLength);
        // The range check in number() lets its lower bound through, so zero is refused separately,
        // here and for the other fields that must be positive.
        if (p.step <= 0) throw RecipeError(r.at("step") + ": must be more than 0");
        p.gate = r.number("gate", 1, 0, 1);
        if (p.gate <= 0) throw RecipeError(r.at("gate") + ": must be more than 0");
        int steps = 0;
        for (const Note& n : p.notes) steps += n.steps;
        // Rests count too: "C4 E4*2 -" with a step of 0.25 is 4 steps, or 1 second.
        p.duration = static_cast<float>(steps) * p.step;
        if (r.has("duration")) throw RecipeError(r.at("duration") + ": a note line's length comes from its notes");
    } else {
        if (!p.hasFreq && p.wave != Wave::Noise) throw RecipeError(where + ": a tone needs \"freq\" (or \"notes\")");
        if (!r.has("duration")) throw RecipeError(where + ": missing \"duration\"");
        p.duration = r.number("duration", 0, 0, kMaxLength);
        if (p.duration <= 0) throw RecipeError(r.at("duration") + ": must be more than 0");
        // Asking for these keys here gives a message that says where they belong, instead of
        // finish() calling them unknown.
        if (r.has("step") || r.has("gate")) throw RecipeError(where + ": \"step\" and \"gate\" belong to \"notes\"");
    }
    p.volume = r.number("volume", 1, 0, 4);
    p.duty = r.number("duty", 0.5f, 0, 1);
    if (p.duty <= 0 || p.duty >= 1) throw RecipeError(r.at("duty") + ": must be between 0 and 1");
    if (r.has("envelope")) {
        Reader e(r.get("envelope"), r.at("envelope"));
        p.env.attack = e.number("attack", p.env.attack, 0, kMaxLength);
        p.env.decay = e.number("decay", p.env.decay, 0, kMaxLength);
        p.env.sustain = e.number("sustain", p.env.sustain, 0, 1);
        p.env.release = e.number("release", p.env.release, 0, kMaxLength);
        e.finish();
    }
    if (r.has("lowpass")) {
        p.hasLowpass = true;
        p.lowpass = readSweep(r, "lowpass", 1.0f, nyquist);
    }
    if (r.has("vibrato")) {
        // An empty object is enough to turn vibrato on: 5 cycles a second, half a semitone each
        // way. Tremolo below has defaults in the same way.
        Reader v(r.get("vibrato"), r.at("vibrato"));
        p.vibRate = v.number("rate", 5, 0, 100);
        p.vibDepth = v.number("depth", 0.5f, 0, 24);
        v.finish();
    }
    if (r.has("tremolo")) {
        Reader v(r.get("tremolo"), r.at("tremolo"));
        p.tremRate = v.number("rate", 5, 0, 100);
        p.tremDepth = v.number("depth", 0.5f, 0, 1);
        v.finish();
    }
    p.repeat = r.whole("repeat", 1, 1, 100000);
    p.every = r.number("every", 0, 0, kMaxLength);
    // Zero is the internal mark for "one part length apart", so a written zero is refused rather
    // than taken as that default.
    if (r.has("every") && p.every <= 0) throw RecipeError(r.at("every") + ": must be more than 0");
    // The default seed is the part's position plus one, so noise parts without a seed differ from
    // each other yet come out the same on each render. The unsigned arithmetic wraps on
    // purpose-safe terms: it is defined modulo 2^32.
    p.seed = static_cast<std::uint32_t>(r.whole("seed", static_cast<int>(index) + 1, 0, 1 << 30)) * 2654435761u + 1u;
    r.finish();
    return p;
}

// The sample rate is read before the parts because it sets their frequency limit.
Recipe readRecipe(const json& doc) {
    Reader r(doc, "");
    Recipe rec;
    rec.sampleRate = r.whole("sampleRate", rec.sampleRate, 8000, 96000);
    rec.volume = r.number("volume", 1, 0, 4);
    if (r.has("length")) {
        rec.length = r.number("length", 0, 0, kMaxLength);
        if (rec.length <= 0) throw RecipeError("length: must be more than 0");
    }
    rec.normalize = r.flag("normalize", false);
    if (!r.has("parts")) throw RecipeError("parts: missing (a list of tones, sweeps, noise or note lines)");
    const json& parts = r.get("parts");
    if (!parts.is_array() || parts.empty()) throw RecipeError("parts: expected a list with at least one part");
    for (size_t i = 0; i < parts.size(); ++i)
        rec.parts.push_back(readPart(parts[i], str("parts[", i, "]"), rec.sampleRate, i));
    r.finish();
    return rec;
}

// The last repetition starts repeat - 1 intervals after the first: at 1, every 0.5, repeat 3 and
// duration 0.2 end at 1 + 1 + 0.2 = 2.2 seconds.
float partEnd(const Part& p) {
    float every = p.every > 0 ? p.every : p.duration;
    return p.at + every * static_cast<float>(p.repeat - 1) + p.duration;
}

float envelopeAt(const Envelope& e0, float t, float d) {
    Envelope e = e0;
    float sum = e.attack + e.decay + e.release;
    // An event shorter than its envelope squeezes the stages in proportion. Attack 0.1, decay 0.1
    // and release 0.2 in 0.2 seconds are halved to 0.05, 0.05 and 0.1, so the release still ends
    // at silence.
    if (sum > d && sum > 0) {
        float k = d / sum;
        e.attack *= k;
        e.decay *= k;
        e.release *= k;
    }
    float level;
    // A stage of zero length is never entered, so neither division below can be by zero.
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else level = e.sustain;
    float relStart = d - e.release;
    // The release scales the level reached so far down to 0 at d.
    if (t > relStart && e.release > 0) level *= std::max(0.0f, (d - t) / e.release);
    return level;
}

// A xorshift generator with values from -1 to 1. The state must not be 0, since shifts and xors
// would keep it there; the same seed repeats the same sequence.
struct Noise {
    std::uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// One sounding event: a tone of duration d starting at frame start, with frequency sweep f.
void renderEvent(std::vector<float>& out, int sampleRate, const Part& p, long start, float d, const Sweep& f,
                 bool hasFreq, Noise& noise) {
    long frames = static_cast<long>(std::ceil(d * static_cast<float>(sampleRate)));
    float sr = static_cast<float>(sampleRate);
    double phase = 0;
    // Drawn for tones as well, and the first value that pitched noise holds until its cycle wraps.
    float held = noise.next();
    // The filter starts from silence in each event, so a note does not inherit the tail of the one
    // before.
    float lp = 0;
    for (long i = 0; i < frames; ++i) {
        long o = start + i;
        if (o < 0) continue;
        // A recipe "length" shorter than its parts cuts them off here.
        if (o >= static_cast<long>(out.size())) break;
        float t = static_cast<float>(i) / sr;
        float frac = d > 0 ? t / d : 0;
        float freq = hasFreq ? f.at(frac) : 0;
        // Depth is in semitones, so 12 swings the pitch between half and double.
        if (p.vibDepth > 0 && p.vibRate > 0)
            freq *= std::pow(2.0f, p.vibDepth / 12.0f * std::sin(kTwoPi * p.vibRate * t));
        double prev = phase;
        // The phase is summed frame by frame rather than computed as freq * t, so the wave stays
        // continuous while a sweep or vibrato changes the pitch. Only the fraction of a cycle is
        // kept, and for pitched noise a drop below prev marks a new cycle.
        phase += static_cast<double>(freq) / sr;
        phase -= std::floor(phase);
        float ph = static_cast<float>(phase);
        float s;
        switch (p.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * ph); break;
            case Wave::Square: s = ph < p.duty ? 1.0f : -1.0f; break;
            case Wave::Saw: s = 2.0f * ph - 1.0f; break;
            case Wave::Triangle: s = ph < 0.5f ? 4.0f * ph - 1.0f : 3.0f - 4.0f * ph; break;
            case Wave::Noise:
            default:
                // White noise, or noise held per cycle of freq (a rougher, lower rumble).
                if (!hasFreq || phase < prev) held = noise.next();
                s = held;
                break;
        }
        if (p.hasLowpass) {
            // One-pole low-pass: a is the share of the gap to the input closed per frame. A cutoff
            // of 1000 Hz at a rate of 22050 gives about 0.25; a lower cutoff gives a smaller share
            // and a duller sound.
            float a = 1.0f - std::exp(-kTwoPi * p.lowpass.at(frac) / sr);
            lp += a * (s - lp);
            s = lp;
        }
        float level = envelopeAt(p.env, t, d) * p.volume;
        // The factor starts at 1 and dips to 1 - tremDepth halfway through each cycle, so tremolo
        // only ever lowers the level.
        if (p.tremDepth > 0) level *= 1.0f - p.tremDepth * 0.5f * (1.0f - std::cos(kTwoPi * p.tremRate * t));
        // Added, not assigned: parts and overlapping repetitions sum here and are limited once the
        // whole clip is rendered.
        out[static_cast<size_t>(o)] += s * level;
    }
}

void renderPart(std::vector<float>& out, int sampleRate, const Part& p) {
    // One generator runs through all repetitions, so repeated noise bursts are not identical
    // copies. The fallback keeps its state off 0.
    Noise noise{p.seed ? p.seed : 1u};
    float every = p.every > 0 ? p.every : p.duration;
    float sr = static_cast<float>(sampleRate);
    for (int r = 0; r < p.repeat; ++r) {
        float base = p.at + every * static_cast<float>(r);
        if (p.notes.empty()) {
            renderEvent(out, sampleRate, p, std::lround(base * sr), p.duration, p.freq, p.hasFreq, noise);
            continue;
        }
        float t = base;
        for (const Note& n : p.notes) {
            float len = static_cast<float>(n.steps) * p.step;
            if (n.freq > 0) {
                // Each note is a constant sweep with a pitch of its own, so a noise wave in a note
                // line is held per cycle.
                Sweep f;
                f.from = f.to = n.freq;
                // The gate shortens the sound but not the time to the next note: a 0.25 second
                // step at gate 0.5 sounds for 0.125 and is silent for 0.125. Envelope, cutoff
                // sweep and vibrato start over with each note.
                renderEvent(out, sampleRate, p, std::lround(t * sr), len * p.gate, f, true, noise);
            }
            t += len;
        }
    }
}

}  // namespace

// Parses and checks the whole recipe now but leaves the rendering to the clip, so a bad recipe
// fails here with a null clip and a message in error, if given.
AudioClipPtr synthesizeRecipe(const std::string& jsonText, const std::string& clipName, const std::string& fileLabel,
                              std::string* error) {
    auto fail = [&](const std::string& msg) -> AudioClipPtr {
        if (error) *error = str(fileLabel, ": ", msg);
        return nullptr;
    };
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers too large for a double (1e999).
        return fail(str("not valid JSON (", e.what(), ")"));
    }
    Recipe rec;
    try {
        rec = readRecipe(doc);
    } catch (const RecipeError& e) {
        return fail(e.what());
    } catch (const json::exception& e) {
        return fail(e.what());
    }
    float length = rec.length;
    // Without a "length" the clip ends with the part that ends last.
    if (length <= 0)
        for (const Part& p : rec.parts) length = std::max(length, partEnd(p));
    // A part at 500 seconds lasting 200 passes the field checks but ends at 700, so the sum is
    // checked again.
    if (length > kMaxLength) return fail(str("length: the parts end at ", length, " s, more than ", kMaxLength, " s"));
    size_t frames = static_cast<size_t>(std::ceil(length * static_cast<float>(rec.sampleRate)));
    if (frames == 0) return fail("length: the clip would be empty");
    // Copied out first, because the lambda below moves rec away and the clip still needs the rate.
    const int sampleRate = rec.sampleRate;
    // Owns the recipe and the frame count by value, so it can run after this function has
    // returned.
    auto render = [rec = std::move(rec), frames]() {
        std::vector<float> data(frames, 0.0f);
        for (const Part& p : rec.parts) renderPart(data, rec.sampleRate, p);
        float gain = rec.volume;
        if (rec.normalize) {
            float peak = 0;
            for (float s : data) peak = std::max(peak, std::fabs(s));
            // Scales the loudest sample to the recipe's volume: peak 0.4 and volume 0.8 give a
            // gain of 2. A silent clip keeps the plain volume, which avoids dividing by 0.
            if (peak > 0) gain = rec.volume / peak;
        }
        // Sums beyond full scale are flattened here, also after normalizing when the volume is
        // above 1.
        for (float& s : data) s = std::clamp(s * gain, -1.0f, 1.0f);
        return data;
    };
    return std::make_shared<AudioClip>(clipName, sampleRate, 1, static_cast<int>(frames), std::move(render));
}

}  // namespace hv
