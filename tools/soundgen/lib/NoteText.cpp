/*
 * Turns the compact strings for melodies and chord progressions into note and chord values. The
 * text is cut at blanks into tokens and each token at its colons into parts, which are then
 * checked and converted; the first bad token ends the parse with an error that gives its number
 * and text. The pieces are views into the caller's text, which must stay alive during the call,
 * while the returned values hold their own data.
 */
#include "NoteText.h"

#include <charconv>
#include <string>

#include "Pitch.h"

namespace soundgen {

namespace {

// N separators give N + 1 parts, empty ones included: "C5:" gives "C5" and "". The result is never
// empty, so callers may read the first part unchecked, and an empty part fails later in the pitch
// or number reader.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::vector<std::string_view> Tokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
            ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n')
            ++end;
        // A bar is skipped only when it stands alone between blanks; in "|C5:1" it stays part of
        // the token. Trailing blanks leave end equal to i and add nothing.
        if (end > i && text.substr(i, end - i) != "|")
            tokens.push_back(text.substr(i, end - i));
        i = end;
    }
    return tokens;
}

bool ReadNumber(std::string_view text, double& value)
{
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1.5x" fails, although value has been set to 1.5 by
    // then.
    return ec == std::errc() && end == text.data() + text.size();
}

[[noreturn]] void FailToken(const JsonField& field, std::size_t index, std::string_view token, std::string_view why)
{
    // Tokens are numbered from 1 and bars are not counted: in "A5:2 | C5" the bad token is number
    // 2.
    field.Fail("token " + std::to_string(index + 1) + " \"" + std::string(token) + "\": " + std::string(why));
}

double ReadTokenPitch(const JsonField& field, std::size_t index, std::string_view token, std::string_view name,
                      int sampleRate)
{
    const auto hz = ParsePitch(name);
    if (!hz)
        FailToken(field, index, token, "unknown pitch \"" + std::string(name) + "\"");
    if (*hz >= 0.5 * sampleRate)
        FailToken(field, index, token, "pitch above half the sample rate");
    return *hz;
}

double ReadTokenBeats(const JsonField& field, std::size_t index, std::string_view token, std::string_view text)
{
    double beats = 0.0;
    if (!ReadNumber(text, beats) || beats <= 0.0 || beats > 1000.0)
        FailToken(field, index, token, "beats must be a number above 0");
    return beats;
}

} // namespace

std::vector<NoteEvent> ParseLine(const JsonField& field, std::string_view text, int sampleRate)
{
    std::vector<NoteEvent> notes;
    const auto tokens = Tokens(text);
    if (tokens.empty())
        field.Fail("an empty line");
    double at = 0.0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto parts = Split(tokens[i], ':');
        if (parts.size() < 2 || parts.size() > 3)
            FailToken(field, i, tokens[i], "expected pitch:beats or pitch:beats:velocity");
        const double beats = ReadTokenBeats(field, i, tokens[i], parts[1]);
        // Pitch names start with a letter from A to G, so neither rest mark can hide a pitch.
        if (parts[0] != "r" && parts[0] != "-") {
            NoteEvent note;
            note.at = at;
            note.hz = ReadTokenPitch(field, i, tokens[i], parts[0], sampleRate);
            note.length = beats;
            if (parts.size() == 3 && (!ReadNumber(parts[2], note.velocity) || note.velocity < 0.0 || note.velocity > 1.0))
                FailToken(field, i, tokens[i], "velocity must be a number from 0 to 1");
            notes.push_back(note);
        } else if (parts.size() == 3) {
            FailToken(field, i, tokens[i], "a rest has no velocity");
        }
        // Rests move the position too: "A5:2 r:1 C5:1" puts its notes at beats 0 and 3.
        at += beats;
    }
    if (notes.empty())
        field.Fail("a line of rests only");
    return notes;
}

double LineBeats(std::string_view text)
{
    double beats = 0.0;
    for (std::string_view token : Tokens(text)) {
        const auto parts = Split(token, ':');
        double value = 0.0;
        // Malformed tokens are passed over in silence, so ParseLine has to run on the same text
        // first to report them, as ReadTrack does.
        if (parts.size() >= 2 && ReadNumber(parts[1], value))
            beats += value;
    }
    return beats;
}

std::vector<Chord> ParseProgression(const JsonField& field, std::string_view text, int sampleRate)
{
    std::vector<Chord> chords;
    const auto tokens = Tokens(text);
    if (tokens.empty())
        field.Fail("an empty progression");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto parts = Split(tokens[i], ':');
        if (parts.size() != 2)
            FailToken(field, i, tokens[i], "expected tone+tone+...:beats");
        Chord chord;
        // An empty name, as in "F3++A3:4", fails as an unknown pitch.
        for (std::string_view name : Split(parts[0], '+'))
            chord.tones.push_back(ReadTokenPitch(field, i, tokens[i], name, sampleRate));
        chord.beats = ReadTokenBeats(field, i, tokens[i], parts[1]);
        chords.push_back(chord);
    }
    return chords;
}

} // namespace soundgen
