// Renders a sound recipe to a WAV file (see lib/Cli.h for the command line).
#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"

int main(int argc, char** argv)
{
    return soundgen::RunCli(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
