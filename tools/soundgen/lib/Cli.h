#pragma once
// The command line of the sound tool:
//   soundgen RECIPE.json OUTPUT.wav    render one recipe (OUTPUT.ogg: to Ogg Vorbis)
//   soundgen --stats FILE.wav...       print level, length and spectrum figures of WAV files
// Returns the exit status: 0 done, 1 a bad recipe or file, 2 a wrong command line.
#include <ostream>
#include <string>
#include <vector>

namespace soundgen {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace soundgen
