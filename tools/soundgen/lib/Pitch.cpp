#include "Pitch.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace soundgen {

std::optional<double> ParsePitch(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    // Semitones of the natural notes above C.
    static constexpr int kNatural[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    int semitone = kNatural[letter - 'A'];
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i)
        semitone += name[i] == '#' ? 1 : -1;
    int octave = 0;
    const char* first = name.data() + i;
    const char* last = name.data() + name.size();
    if (first == last)
        return std::nullopt;
    const auto [end, ec] = std::from_chars(first, last, octave);
    if (ec != std::errc() || end != last || octave < -1 || octave > 9)
        return std::nullopt;
    // MIDI numbering: C4 is key 60, A4 is key 69.
    const int key = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

double ShiftCents(double hz, double cents)
{
    return hz * std::pow(2.0, cents / 1200.0);
}

} // namespace soundgen
