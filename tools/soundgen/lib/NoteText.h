#pragma once
// The short text forms of a recipe, written one token per note or chord; "|" marks bars for the
// reader and is skipped.
//   line:        "A5:2 G5:1 F5:1 | C5:4 r:2 E5:1:0.6"   pitch:beats[:velocity], r or - rests
//   progression: "F3+A3+C4+E4:4 | G3+A3+C4+E4:4"          tones joined by +, then :beats
#include <string_view>
#include <vector>

#include "JsonField.h"
#include "Recipe.h"

namespace soundgen {

std::vector<NoteEvent> ParseLine(const JsonField& field, std::string_view text, int sampleRate);
double LineBeats(std::string_view text); // the beats a line spans, rests included
std::vector<Chord> ParseProgression(const JsonField& field, std::string_view text, int sampleRate);

} // namespace soundgen
