/*
 * Turns a recipe into finished samples. Render gets the timed notes from Sequence, then takes one
 * of two paths: a loop is folded to one period and run through the effects over several repeats,
 * while a one-shot gets room for its tails and is trimmed afterwards. Both paths share MixNotes
 * and ApplyEffects, and the level is set last, on what they return.
 */
#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Echo.h"
#include "Limiter.h"
#include "Reverb.h"
#include "Sequencer.h"
#include "Voice.h"

namespace soundgen {

namespace {

constexpr double kFadeOut = 0.005; // seconds of fade at a one-shot's end

void CheckLength(double seconds)
{
    if (seconds > kMaxSoundSeconds)
        throw RecipeError("the sound would last " + std::to_string(static_cast<long>(seconds)) +
                          " seconds, longer than " + std::to_string(static_cast<long>(kMaxSoundSeconds)));
}

std::vector<double> MixNotes(const Recipe& recipe, const std::vector<ScheduledNote>& notes, std::size_t length)
{
    std::vector<double> mix(length, 0.0);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const ScheduledNote& note = notes[i];
        // The seed mixes the recipe's seed with the note's place in the sorted list, so a recipe
        // renders the same way each time while its notes differ: seed 2 and note 5 give 2000011.
        // Reordering the list changes the noise.
        RenderNote(recipe.instruments[note.instrument], note, recipe.sampleRate, recipe.seed * 1000003u + i, mix);
    }
    return mix;
}

// The tails add up because the reverb is fed the echo's output, so it is still ringing after the
// last repeat. The effects are built here just to be asked for their tails.
double EffectsTail(const Recipe& recipe)
{
    double tail = 0.0;
    if (recipe.echo)
        tail += Echo(*recipe.echo, recipe.sampleRate).TailSeconds();
    if (recipe.reverb)
        tail += Reverb(*recipe.reverb, recipe.sampleRate).TailSeconds();
    return tail;
}

void ApplyEffects(const Recipe& recipe, std::vector<double>& buffer)
{
    if (recipe.echo)
        Echo(*recipe.echo, recipe.sampleRate).Process(buffer);
    if (recipe.reverb)
        Reverb(*recipe.reverb, recipe.sampleRate).Process(buffer);
    if (recipe.limiter)
        Limit(buffer, *recipe.limiter, recipe.sampleRate);
}

std::vector<double> RenderLoop(const Recipe& recipe, const std::vector<ScheduledNote>& notes)
{
    const int rate = recipe.sampleRate;
    // Needs recipe.length to be set. Rounding to whole samples fixes the loop point: 4 beats of
    // 0.5 s at 44100 Hz give 88200.
    const auto period = static_cast<std::size_t>(std::llround(*recipe.length * recipe.SecondsPerBeat() * rate));
    CheckLength(SequenceEnd(recipe, notes));
    // RenderNote stops at the end of the mix, so the mix must hold the last release; the extra
    // sample covers start and duration being rounded separately.
    const auto end = static_cast<std::size_t>(std::ceil(SequenceEnd(recipe, notes) * rate)) + 1;
    const std::vector<double> mix = MixNotes(recipe, notes, std::max(period, end));
    // Fold everything past the end back onto the start: the loop's own tail plays over its start.
    std::vector<double> cycle(period, 0.0);
    // With a period of 1000, mix sample 2300 is added to cycle sample 300.
    for (std::size_t i = 0; i < mix.size(); ++i)
        cycle[i % period] += mix[i];
    // Run the effects over enough repeats that they settle into the repeating state, and keep one
    // repeat that has a repeat on either side (the limiter looks ahead).
    const double periodSeconds = static_cast<double>(period) / rate;
    // A 2.5 s tail over a 1 s period gives 3 settling repeats and 5 in all, of which the fourth is
    // kept.
    const auto settle = static_cast<std::size_t>(std::ceil(EffectsTail(recipe) / periodSeconds));
    const std::size_t repeats = settle + 2;
    std::vector<double> tiled;
    tiled.reserve(period * repeats);
    for (std::size_t r = 0; r < repeats; ++r)
        tiled.insert(tiled.end(), cycle.begin(), cycle.end());
    ApplyEffects(recipe, tiled);
    const auto keep = tiled.begin() + static_cast<std::ptrdiff_t>(period * (repeats - 2));
    return std::vector<double>(keep, keep + static_cast<std::ptrdiff_t>(period));
}

std::vector<double> RenderOneShot(const Recipe& recipe, const std::vector<ScheduledNote>& notes)
{
    const int rate = recipe.sampleRate;
    const double seconds = recipe.length ? *recipe.length * recipe.SecondsPerBeat()
                                         : SequenceEnd(recipe, notes) + EffectsTail(recipe);
    CheckLength(seconds);
    std::vector<double> buffer = MixNotes(recipe, notes, static_cast<std::size_t>(std::ceil(seconds * rate)));
    ApplyEffects(recipe, buffer);
    // The floor is relative to the peak. In a silent buffer it is 0 and nothing lies below it, so
    // nothing is trimmed and Render reports the silence.
    if (!recipe.length) {
        // End where the sound has fallen below the trim level for good.
        const double floor = PeakOf(buffer) * DbToGain(recipe.trim);
        std::size_t last = buffer.size();
        while (last > 0 && std::abs(buffer[last - 1]) < floor)
            --last;
        buffer.resize(last);
    }
    // At 44100 Hz the fade is 220 samples, but at most a quarter of a short sound. It counts back
    // from the last sample, which is multiplied by 0, so the sound ends without a click.
    const std::size_t fade = std::min(buffer.size() / 4, static_cast<std::size_t>(kFadeOut * rate));
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(fade);
        buffer[buffer.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    }
    return buffer;
}

} // namespace

Rendered Render(const Recipe& recipe)
{
    const std::vector<ScheduledNote> notes = Sequence(recipe);
    Rendered out;
    out.sampleRate = recipe.sampleRate;
    out.samples = recipe.loop ? RenderLoop(recipe, notes) : RenderOneShot(recipe, notes);
    if (Normalize(out.samples, recipe.level) == 0.0)
        throw RecipeError("the recipe renders only silence");
    return out;
}

} // namespace soundgen
