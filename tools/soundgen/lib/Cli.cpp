/*
 * Turns the command line into one of two jobs, measuring WAV files or rendering a recipe, and
 * gives back the exit status. RunCli picks the job by argument count and first argument, and both
 * jobs catch exceptions themselves, turning them into a line on err and status 1. Results go to
 * out, errors and usage to err.
 */
#include "Cli.h"

#include <cstdio>
#include <exception>

#include "Analysis.h"
#include "Recipe.h"
#include "Renderer.h"
#include "OggVorbis.h"
#include "Wav.h"

namespace soundgen {

namespace {

constexpr const char* kUsage = "usage: soundgen RECIPE.json OUTPUT.wav|OUTPUT.ogg\n"
                               "       soundgen --stats FILE.wav...\n";

std::string Fixed(double value, int decimals)
{
    // snprintf cuts text that does not fit, so a huge value is shortened rather than overrunning
    // the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int PrintStats(const std::vector<std::string>& files, std::ostream& out, std::ostream& err)
{
    int status = 0;
    for (const std::string& file : files) {
        // The try sits inside the loop so that one bad file does not stop the rest: if the second
        // of three throws, the other two are still printed and the status is 1.
        try {
            const WavData wav = ReadWav(file);
            const SoundStats s = Analyze(wav);
            out << file << ": " << Fixed(s.seconds, 3) << " s, " << wav.sampleRate << " Hz, peak "
                << Fixed(s.peakDb, 2) << " dBFS, rms " << Fixed(s.rmsDb, 2) << " dBFS, zero crossings "
                << Fixed(s.zeroCrossingRate, 0) << "/s, dominant " << Fixed(s.dominantHz, 0) << " Hz, centroid "
                << Fixed(s.centroidHz, 0) << " Hz\n";
        } catch (const std::exception& e) {
            err << "soundgen: " << file << ": " << e.what() << '\n';
            status = 1;
        }
    }
    return status;
}

int RenderFile(const std::string& recipeFile, const std::string& wavFile, std::ostream& out, std::ostream& err)
{
    try {
        const Recipe recipe = LoadRecipe(recipeFile);
        const Rendered rendered = Render(recipe);
        // The match is case-sensitive, and every other name gets a WAV. Only the WAV path converts
        // to 16 bits; the Vorbis encoder takes the samples as rendered.
        if (wavFile.ends_with(".ogg"))
            WriteOggVorbis(wavFile, rendered.sampleRate, rendered.samples);
        else
            WriteWav(wavFile, rendered.sampleRate, ToPcm16(rendered.samples));
        out << "soundgen: " << wavFile << " (" << Fixed(rendered.Seconds(), 3) << " s)\n";
        return 0;
    } catch (const std::exception& e) {
        err << "soundgen: " << recipeFile << ": " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // args[0] is the program name, so the files start at index 2. The size is tested first, which
    // keeps args[1] in range.
    if (args.size() >= 3 && args[1] == "--stats")
        return PrintStats(std::vector<std::string>(args.begin() + 2, args.end()), out, err);
    if (args.size() == 3 && !args[1].starts_with("--"))
        return RenderFile(args[1], args[2], out, err);
    err << kUsage;
    return 2;
}

} // namespace soundgen
