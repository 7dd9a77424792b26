// Entry point: reads the command line and runs the program (see Program.h for exit statuses).
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const App::OptionsResult parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ballpour: %s\n", parsed.error.c_str());
        return 3;
    }
    if (parsed.options.help) {
        std::fputs(App::UsageText(), stdout);
        return 0;
    }
    return App::RunProgram(parsed.options);
}
