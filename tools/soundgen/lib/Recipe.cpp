/*
 * Reads a JSON recipe into plain structs and checks types, ranges and references between its parts
 * on the way. LoadRecipe hands a file's text to ParseRecipe, which works in order of dependency:
 * sample rate and tempo, then instruments, then the progression, then the tracks that refer to
 * both, and the effects last. The readers for objects refuse unknown members and start from the
 * struct defaults, which the members present overwrite. A failed check throws, so a caller never
 * receives a half-read recipe.
 */
#include "Recipe.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "JsonField.h"
#include "NoteText.h"
#include "Pitch.h"

namespace soundgen {

namespace {

// Bounds positions, note lengths, spans and the recipe's length, all in beats. The limit in
// seconds depends on the tempo and is checked apart in ParseRecipe.
constexpr double kMaxBeats = 10000.0;

// An object of optional numbers, each with its range; a missing one keeps the default.
template <typename Settings>
struct NumberMember {
    std::string_view key;
    // Points to the struct member that the key fills, so one table drives both the list of allowed
    // names and the reading.
    double Settings::*value;
    double min;
    double max;
};

template <typename Settings>
Settings ReadNumbers(const JsonField& field, std::initializer_list<NumberMember<Settings>> members)
{
    std::vector<std::string_view> keys;
    for (const auto& member : members)
        keys.push_back(member.key);
    field.ExpectObject(keys);
    Settings settings;
    // The default already in the struct serves as the fallback: an echo of {"mix": 0.5} keeps its
    // delay of 0.2.
    for (const auto& member : members)
        settings.*member.value = field.Number(member.key, settings.*member.value, member.min, member.max);
    return settings;
}

double ReadPitch(const JsonField& field, int sampleRate)
{
    if (field.IsString()) {
        const std::string name = field.String();
        const auto hz = ParsePitch(name);
        if (!hz)
            field.Fail("unknown pitch \"" + name + "\"");
        // A tone at or above half the sample rate cannot be represented and would fold back to a
        // lower one. At 44100 Hz the limit is 22050.
        if (*hz >= 0.5 * sampleRate)
            field.Fail("pitch \"" + name + "\" is above half the sample rate");
        return *hz;
    }
    // A plain number is a frequency in Hz, not a key number; at a sample rate of 44100 it may run
    // from 1 to 22049.
    return field.Number(1.0, 0.5 * sampleRate - 1.0);
}

template <typename E>
E ReadChoice(const JsonField& field, std::initializer_list<std::pair<std::string_view, E>> choices)
{
    const std::string text = field.String();
    std::string names;
    for (const auto& [name, value] : choices) {
        if (text == name)
            return value;
        names += names.empty() ? "" : ", ";
        names += name;
    }
    field.Fail("unknown value \"" + text + "\" (expected one of " + names + ")");
}

EnvelopeSettings ReadEnvelope(const JsonField& field)
{
    return ReadNumbers<EnvelopeSettings>(field, {{"attack", &EnvelopeSettings::attack, 0.0, 10.0},
                                             {"decay", &EnvelopeSettings::decay, 0.0, 30.0},
                                             {"sustain", &EnvelopeSettings::sustain, 0.0, 1.0},
                                             {"release", &EnvelopeSettings::release, 0.0, 30.0}});
}

FilterSettings ReadFilter(const JsonField& field, int sampleRate)
{
    field.ExpectObject({"type", "cutoff", "cutoffEnd", "q"});
    FilterSettings filter;
    // A filter object must name its type. NONE is not among the choices; it remains when the
    // instrument has no "filter" member.
    filter.type = ReadChoice<FilterType>(field.Member("type"), {{"lowpass", FilterType::LOWPASS},
                                                                {"highpass", FilterType::HIGHPASS},
                                                                {"bandpass", FilterType::BANDPASS}});
    // Both ends of a glide stay clear of half the sample rate: at 44100 Hz the top is 19845
    // against 22050.
    const double top = 0.45 * sampleRate;
    filter.cutoff = field.Member("cutoff").Number(10.0, top);
    if (field.Has("cutoffEnd"))
        filter.cutoffEnd = field.Member("cutoffEnd").Number(10.0, top);
    filter.q = field.Number("q", filter.q, 0.1, 30.0);
    return filter;
}

Instrument ReadInstrument(const JsonField& field, std::string name, int sampleRate)
{
    field.ExpectObject({"wave", "hardness", "ratio", "index", "indexDecay", "detune", "vibrato", "envelope",
                        "filter", "gain"});
    Instrument inst;
    inst.name = std::move(name);
    inst.wave = ReadChoice<Wave>(field.Member("wave"), {{"sine", Wave::SINE},
                                                        {"triangle", Wave::TRIANGLE},
                                                        {"square", Wave::SQUARE},
                                                        {"fm", Wave::FM},
                                                        {"noise", Wave::NOISE}});
    // The lower bound matters because Oscillator divides by tanh(hardness), which is 0 at 0. These
    // members are accepted with any wave, so a sine may carry a "ratio" that Oscillator does not
    // use.
    inst.hardness = field.Number("hardness", inst.hardness, 0.1, 20.0);
    inst.ratio = field.Number("ratio", inst.ratio, 0.01, 32.0);
    inst.index = field.Number("index", inst.index, 0.0, 50.0);
    inst.indexDecay = field.Number("indexDecay", inst.indexDecay, 0.0, 500.0);
    inst.detune = field.Number("detune", inst.detune, 0.0, 100.0);
    if (field.Has("vibrato")) {
        // Unlike the numbers above, these two have no fallback: a vibrato must give both rate and
        // depth.
        const JsonField vib = field.Member("vibrato");
        vib.ExpectObject({"rate", "depth"});
        inst.vibratoRate = vib.Member("rate").Number(0.0, 30.0);
        inst.vibratoDepth = vib.Member("depth").Number(0.0, 200.0);
    }
    if (field.Has("envelope"))
        inst.envelope = ReadEnvelope(field.Member("envelope"));
    if (field.Has("filter"))
        inst.filter = ReadFilter(field.Member("filter"), sampleRate);
    inst.gain = field.Number("gain", inst.gain, 0.0, 4.0);
    return inst;
}

NoteEvent ReadNote(const JsonField& field, const Instrument& inst, int sampleRate)
{
    field.ExpectObject({"at", "pitch", "length", "velocity", "sweep"});
    NoteEvent note;
    note.at = field.Number("at", 0.0, 0.0, kMaxBeats);
    // Only noise may leave out the pitch, since Oscillator ignores hz for it; the note then keeps
    // the default of 440.
    if (field.Has("pitch"))
        note.hz = ReadPitch(field.Member("pitch"), sampleRate);
    else if (inst.wave != Wave::NOISE)
        field.Fail("missing member \"pitch\"");
    note.length = field.Member("length").Number(1e-4, kMaxBeats);
    note.velocity = field.Number("velocity", note.velocity, 0.0, 1.0);
    if (field.Has("sweep")) {
        const JsonField sw = field.Member("sweep");
        sw.ExpectObject({"to", "time", "curve"});
        Sweep sweep;
        // The target may be a name or a number in Hz, as for the note itself, but the time is in
        // seconds while the note's position and length are in beats.
        sweep.toHz = ReadPitch(sw.Member("to"), sampleRate);
        sweep.time = sw.Member("time").Number(1e-4, 60.0);
        if (sw.Has("curve"))
            sweep.curve = ReadChoice<SweepCurve>(sw.Member("curve"), {{"exp", SweepCurve::EXPONENTIAL},
                                                                      {"linear", SweepCurve::LINEAR}});
        note.sweep = sweep;
    }
    return note;
}

ChordPattern ReadChordPattern(const JsonField& field)
{
    field.ExpectObject({"style", "pattern", "step", "octave", "spread"});
    ChordPattern chords;
    chords.style = ReadChoice<ChordStyle>(field.Member("style"), {{"hold", ChordStyle::HOLD},
                                                                  {"strum", ChordStyle::STRUM},
                                                                  {"arp", ChordStyle::ARP}});
    if (field.Has("pattern")) {
        const JsonField list = field.Member("pattern");
        // The entries are not compared with the chords' sizes, because an index past the last tone
        // has a meaning of its own.
        for (std::size_t i = 0; i < list.Size(); ++i)
            chords.pattern.push_back(list.Element(i).Integer(-1, 64));
    }
    // Testing the result covers both a missing and an empty pattern; hold and strum may go without
    // one.
    if (chords.style == ChordStyle::ARP && chords.pattern.empty())
        field.Fail("an arp needs a non-empty \"pattern\"");
    chords.step = field.Number("step", chords.step, 1e-3, 64.0);
    chords.octave = field.Integer("octave", chords.octave, -4, 4);
    chords.spread = field.Number("spread", chords.spread, 0.0, 1.0);
    return chords;
}

double Beats(const std::vector<Chord>& progression)
{
    double beats = 0.0;
    for (const Chord& chord : progression)
        beats += chord.beats;
    return beats;
}

// The recipe must already hold its sample rate, instruments and progression: notes are checked
// against the first, the instrument's name is looked up in the second, and "chords" is refused
// when the third is empty.
Track ReadTrack(const JsonField& field, const Recipe& recipe)
{
    field.ExpectObject({"instrument", "notes", "line", "chords", "at", "repeat", "span", "velocity", "legato"});
    Track track;
    const JsonField instField = field.Member("instrument");
    const std::string instName = instField.String();
    const auto found = std::find_if(recipe.instruments.begin(), recipe.instruments.end(),
                                    [&](const Instrument& inst) { return inst.name == instName; });
    if (found == recipe.instruments.end())
        instField.Fail("no instrument named \"" + instName + "\"");
    // An index, unlike a pointer or iterator, stays valid when the recipe is copied or moved.
    track.instrument = static_cast<std::size_t>(found - recipe.instruments.begin());

    const int kinds = int(field.Has("notes")) + int(field.Has("line")) + int(field.Has("chords"));
    if (kinds != 1)
        field.Fail("a track needs exactly one of \"notes\", \"line\" and \"chords\"");
    double span = 0.0;
    if (field.Has("notes")) {
        const JsonField list = field.Member("notes");
        if (list.Size() == 0)
            list.Fail("no notes");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            track.notes.push_back(ReadNote(list.Element(i), *found, recipe.sampleRate));
            // Notes may overlap or be out of order, so the span is the latest end, not the end of
            // the last one listed: a note at 0 of length 4 and one at 1 of length 1 give 4.
            span = std::max(span, track.notes.back().at + track.notes.back().length);
        }
    } else if (field.Has("line")) {
        const JsonField line = field.Member("line");
        track.notes = ParseLine(line, line.Text(), recipe.sampleRate);
        // Counted from the text and not from the notes, so that a closing rest is kept: "C5:1 r:1"
        // spans 2 beats although its last note ends at 1.
        span = LineBeats(line.Text());
    } else {
        if (recipe.progression.empty())
            field.Fail("\"chords\" needs the recipe's \"progression\"");
        track.chords = ReadChordPattern(field.Member("chords"));
        span = Beats(recipe.progression);
    }
    track.at = field.Number("at", 0.0, 0.0, kMaxBeats);
    track.repeat = field.Integer("repeat", 1, 1, 1000);
    // The span worked out above is only the fallback; a given one replaces it even when it is
    // shorter than the notes.
    track.span = field.Number("span", span, 1e-3, kMaxBeats);
    track.velocity = field.Number("velocity", 1.0, 0.0, 1.0);
    track.legato = field.Number("legato", 1.0, 0.05, 4.0);
    return track;
}

// The presence of a member switches its effect on: "echo": {} gives an echo with the default
// settings, while no "echo" leaves the optional empty.
void ReadEffects(const JsonField& root, Recipe& recipe)
{
    if (root.Has("echo"))
        recipe.echo = ReadNumbers<EchoSettings>(root.Member("echo"), {{"delay", &EchoSettings::delay, 0.005, 2.0},
                                                                  {"feedback", &EchoSettings::feedback, 0.0, 0.95},
                                                                  {"mix", &EchoSettings::mix, 0.0, 1.0},
                                                                  {"damp", &EchoSettings::damp, 0.0, 0.99}});
    if (root.Has("reverb"))
        recipe.reverb = ReadNumbers<ReverbSettings>(root.Member("reverb"), {{"room", &ReverbSettings::room, 0.0, 1.0},
                                                                        {"damp", &ReverbSettings::damp, 0.0, 1.0},
                                                                        {"mix", &ReverbSettings::mix, 0.0, 1.0}});
    // Limit turns the threshold into a fraction of the mix's peak: -6 dB is about 0.5, and at 0 dB
    // nothing is reduced. The release must stay above 0 because Limit divides by it.
    if (root.Has("limiter"))
        recipe.limiter = ReadNumbers<LimiterSettings>(root.Member("limiter"),
                                                  {{"threshold", &LimiterSettings::threshold, -24.0, 0.0},
                                                   {"release", &LimiterSettings::release, 0.001, 5.0}});
}

} // namespace

Recipe ParseRecipe(std::string_view text)
{
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw RecipeError(std::string("not valid JSON: ") + e.what());
    }
    // The wrappers refer into doc, which ends with this function, so what the recipe keeps has to
    // be copied out of it.
    const JsonField root(doc, "");
    root.ExpectObject({"about", "sampleRate", "tempo", "loop", "length", "level", "trim", "seed", "instruments",
                       "progression", "tracks", "echo", "reverb", "limiter"});
    if (root.Has("about"))
        root.Member("about").Text(); // for people only, but it must still be text

    Recipe recipe;
    recipe.sampleRate = root.Integer("sampleRate", recipe.sampleRate, 8000, 96000);
    recipe.tempo = root.Number("tempo", recipe.tempo, 20.0, 400.0);
    recipe.loop = root.Bool("loop", recipe.loop);
    if (root.Has("length"))
        recipe.length = root.Member("length").Number(1e-3, kMaxBeats);
    if (recipe.loop && !recipe.length)
        root.Fail("a loop needs a \"length\"");
    // Beats become seconds here, so the tempo must have been read before: at 120 a beat lasts 0.5
    // seconds, and a length of 1200 beats just passes. A recipe without a length skips this check.
    if (recipe.length && *recipe.length * recipe.SecondsPerBeat() > kMaxSoundSeconds)
        root.Member("length").Fail("longer than " + std::to_string(int(kMaxSoundSeconds)) + " seconds");
    recipe.level = root.Number("level", recipe.level, -60.0, -1.0);
    recipe.trim = root.Number("trim", recipe.trim, -120.0, -20.0);
    recipe.seed = static_cast<std::uint64_t>(root.Integer("seed", 1, 0, 2147483647));

    const JsonField instruments = root.Member("instruments");
    // nlohmann::json keeps an object's members sorted by key, so the instruments are stored by
    // name and not in the order of the file. Tracks find theirs by name, so they do not depend on
    // it.
    const std::vector<std::string> names = instruments.Keys();
    if (names.empty())
        instruments.Fail("no instruments");
    for (const std::string& name : names)
        recipe.instruments.push_back(ReadInstrument(instruments.Member(name), name, recipe.sampleRate));

    if (root.Has("progression")) {
        const JsonField progression = root.Member("progression");
        recipe.progression = ParseProgression(progression, progression.Text(), recipe.sampleRate);
    }

    const JsonField tracks = root.Member("tracks");
    if (tracks.Size() == 0)
        tracks.Fail("no tracks");
    for (std::size_t i = 0; i < tracks.Size(); ++i)
        recipe.tracks.push_back(ReadTrack(tracks.Element(i), recipe));
    ReadEffects(root, recipe);
    return recipe;
}

Recipe LoadRecipe(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw RecipeError("cannot read " + file.string());
    // An empty file gives an empty text, which ParseRecipe refuses as invalid JSON. Errors from
    // there tell the place in the document but not the file's name.
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecipe(text.str());
}

} // namespace soundgen
