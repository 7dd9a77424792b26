#pragma once
// Note names to frequencies: "A4" is 440 Hz, "C#5" and "Db5" are the same key, octaves may be
// negative ("C-1"). Equal temperament.
#include <optional>
#include <string_view>

namespace soundgen {

std::optional<double> ParsePitch(std::string_view name);

// The frequency a number of cents above (or below, when negative) the given one.
double ShiftCents(double hz, double cents);

} // namespace soundgen
