#pragma once
// A sound recipe: instruments, the notes they play and the effects over the mix. Loaded from
// assets/sounds/NAME.json; every value is checked, and a bad one is a RecipeError that names the
// member ("/tracks/1/notes/0/pitch: unknown pitch \"H4\"").
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Wave { SINE, TRIANGLE, SQUARE, FM, NOISE };
enum class FilterType { NONE, LOWPASS, HIGHPASS, BANDPASS };
enum class SweepCurve { EXPONENTIAL, LINEAR };
enum class ChordStyle { HOLD, STRUM, ARP };

// Times in seconds, sustain as a level from 0 to 1.
struct EnvelopeSettings {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.0;
    double release = 0.05;
};

// The cutoff glides from cutoff to cutoffEnd over the whole note when cutoffEnd is set.
struct FilterSettings {
    FilterType type = FilterType::NONE;
    double cutoff = 1000.0;
    std::optional<double> cutoffEnd;
    double q = 0.707;
};

struct Instrument {
    std::string name;
    Wave wave = Wave::SINE;
    double hardness = 3.0;   // square: how close to a hard square the rounded wave gets
    double ratio = 1.0;      // fm: modulator frequency over carrier frequency
    double index = 0.0;      // fm: modulation depth at the note's start
    double indexDecay = 0.0; // fm: per second, the depth falls as exp(-indexDecay * t)
    double detune = 0.0;     // cents between two slightly detuned copies (0: one oscillator)
    double vibratoRate = 0.0;  // Hz
    double vibratoDepth = 0.0; // cents
    EnvelopeSettings envelope;
    FilterSettings filter;
    double gain = 1.0;
};

struct Sweep {
    double toHz = 0.0;
    double time = 0.0; // seconds
    SweepCurve curve = SweepCurve::EXPONENTIAL;
};

// One note of a track; at and length in beats relative to the track's start.
struct NoteEvent {
    double at = 0.0;
    double hz = 440.0;
    double length = 0.1;
    double velocity = 1.0;
    std::optional<Sweep> sweep;
};

struct Chord {
    std::vector<double> tones; // Hz, lowest first as written
    double beats = 4.0;
};

struct ChordPattern {
    ChordStyle style = ChordStyle::HOLD;
    std::vector<int> pattern; // arp: chord tone indices (past the last tone: an octave up), -1 rests
    double step = 0.5;        // arp: beats per pattern entry
    int octave = 0;           // shift of every tone in octaves
    double spread = 0.0;      // strum: seconds between successive tones
};

struct Track {
    std::size_t instrument = 0;
    double at = 0.0;       // beats
    int repeat = 1;
    double span = 0.0;     // beats one repetition lasts
    double velocity = 1.0; // scales every note
    double legato = 1.0;   // fraction of each written length that is held
    std::vector<NoteEvent> notes;       // notes and lines
    std::optional<ChordPattern> chords; // plays the recipe's progression
};

struct EchoSettings {
    double delay = 0.2; // seconds
    double feedback = 0.3;
    double mix = 0.3;
    double damp = 0.3;
};

struct ReverbSettings {
    double room = 0.5;
    double damp = 0.5;
    double mix = 0.2;
};

struct LimiterSettings {
    double threshold = -3.0; // dB below the mix's peak where limiting starts
    double release = 0.1;    // seconds
};

struct Recipe {
    int sampleRate = 44100;
    double tempo = 60.0; // beats per minute; at 60 a beat is a second
    bool loop = false;
    std::optional<double> length; // beats; required for a loop
    double level = -3.0;          // peak of the result in dBFS
    double trim = -60.0;          // one-shots end where they fall this far below their peak (dB)
    std::uint64_t seed = 1;
    std::vector<Instrument> instruments;
    std::vector<Chord> progression;
    std::vector<Track> tracks;
    std::optional<EchoSettings> echo;
    std::optional<ReverbSettings> reverb;
    std::optional<LimiterSettings> limiter;

    double SecondsPerBeat() const { return 60.0 / tempo; }
};

// The longest sound a recipe may describe, in seconds.
constexpr double kMaxSoundSeconds = 600.0;

Recipe ParseRecipe(std::string_view text);
Recipe LoadRecipe(const std::filesystem::path& file);

} // namespace soundgen
