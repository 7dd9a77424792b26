/*
 * Flattens tracks into a single list of notes, converting beats to seconds on the way. Sequence
 * walks the tracks and their repeats, handing chord tracks to AddChordNotes, and then sorts
 * everything by start time. The sort is stable, so notes starting together keep the recipe's order
 * and with it their noise seeds.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

void AddChordNotes(const Recipe& recipe, const Track& track, double offset, std::vector<ScheduledNote>& out)
{
    const ChordPattern& pattern = *track.chords;
    const double spb = recipe.SecondsPerBeat();
    double at = offset;
    for (const Chord& chord : recipe.progression) {
        const double shift = std::pow(2.0, pattern.octave);
        // Indexes past the chord's last tone wrap around an octave higher: in a three-note chord,
        // index 4 is tone 1 doubled in frequency. The index must not be negative; the arpeggio
        // branch filters those out.
        const auto tone = [&](int index) {
            const int n = static_cast<int>(chord.tones.size());
            return chord.tones[static_cast<std::size_t>(index % n)] * std::pow(2.0, index / n) * shift;
        };
        const auto add = [&](double beat, double beats, double hz, double delay) {
            ScheduledNote note;
            note.instrument = track.instrument;
            note.start = beat * spb + delay;
            // The strum delay is taken off the gate so that the chord's notes release together: a
            // 1 s chord delayed by 0.03 s is held 0.97 s. The minimum keeps a long delay from
            // making the gate zero or negative.
            note.gate = std::max(1e-3, beats * track.legato * spb - delay);
            note.hz = hz;
            note.velocity = track.velocity;
            out.push_back(note);
        };
        if (pattern.style == ChordStyle::ARP) {
            // The small addend guards against division falling just short: 0.3 / 0.1 comes out
            // slightly under 3 and would lose a step. A chord shorter than one step still gets
            // one.
            const int steps = std::max(1, static_cast<int>(std::floor(chord.beats / pattern.step + 1e-9)));
            for (int s = 0; s < steps; ++s) {
                // The pattern starts over with each chord, and a negative entry is a rest that
                // still takes up its step.
                const int index = pattern.pattern[static_cast<std::size_t>(s) % pattern.pattern.size()];
                if (index >= 0)
                    add(at + s * pattern.step, pattern.step, tone(index), 0.0);
            }
        } else {
            const double spread = pattern.style == ChordStyle::STRUM ? pattern.spread : 0.0;
            for (std::size_t k = 0; k < chord.tones.size(); ++k)
                add(at, chord.beats, tone(static_cast<int>(k)), spread * static_cast<double>(k));
        }
        at += chord.beats;
    }
}

} // namespace

std::vector<ScheduledNote> Sequence(const Recipe& recipe)
{
    std::vector<ScheduledNote> notes;
    const double spb = recipe.SecondsPerBeat();
    for (const Track& track : recipe.tracks) {
        for (int r = 0; r < track.repeat; ++r) {
            // A track at beat 4 with a span of 8 starts its third pass at beat 20.
            const double offset = track.at + r * track.span;
            if (track.chords) {
                AddChordNotes(recipe, track, offset, notes);
                continue;
            }
            for (const NoteEvent& event : track.notes) {
                ScheduledNote note;
                note.instrument = track.instrument;
                note.start = (offset + event.at) * spb;
                note.gate = event.length * track.legato * spb;
                note.hz = event.hz;
                note.velocity = event.velocity * track.velocity;
                note.sweep = event.sweep;
                notes.push_back(note);
            }
        }
    }
    // Time order; each note's noise seed is its place in this list.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ScheduledNote& a, const ScheduledNote& b) { return a.start < b.start; });
    return notes;
}

double SequenceEnd(const Recipe& recipe, const std::vector<ScheduledNote>& notes)
{
    // Every note is checked because the last to start need not be the last to end. An empty list
    // gives 0.
    double end = 0.0;
    for (const ScheduledNote& note : notes)
        end = std::max(end, note.start + note.gate + recipe.instruments[note.instrument].envelope.release);
    return end;
}

} // namespace soundgen
