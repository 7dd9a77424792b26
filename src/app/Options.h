#pragma once
// The command line of the program (see README.md, "Options").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace App {

struct Options {
    bool headless = false;
    int width = 450;
    int height = 800;
    std::optional<Engine::Rect> safeArea; // pixels, bottom-left origin
    std::string prefDir;                  // empty: the user's data folder for the game
    std::string assetsDir;                // empty: next to the program, else the source tree's
    std::optional<std::uint64_t> seed;
    std::string language;                 // --locale ll_CC
    std::string country;
    std::string writingScript;            // --locale ll_Ssss_CC (zh_Hant_HK)
    bool dev = false;
    double fixedDt = 0.0;                 // 0: real frame time
    std::string script;
    int autoplay = 0;
    int frames = 0;                       // 0: no limit
    std::string logFile;
    std::string screenshotDir;
    std::string exportProgress;           // write the progress payload to this file and exit
    std::string importProgress;           // replace the progress by this file's payload and exit
    bool force = false;                   // the import replaces a profile with cleared levels by one without
    bool gallery = false;
    bool help = false;
};

struct OptionsResult {
    Options options;
    std::string error; // empty when the command line is good
};

// Reads the arguments after the program name. Never exits; an error names the option.
OptionsResult ParseOptions(const std::vector<std::string>& args);

// The usage text printed by --help.
const char* UsageText();

} // namespace App
