#pragma once
// A feedback delay: each repeat comes back quieter and a little darker.
#include <vector>

#include "Recipe.h"

namespace soundgen {

class Echo {
public:
    Echo(const EchoSettings& settings, int sampleRate);

    void Process(std::vector<double>& buffer);
    double TailSeconds() const; // until the repeats have fallen by 60 dB

private:
    EchoSettings m_settings;
    std::vector<double> m_line;
    std::size_t m_index = 0;
    double m_store = 0.0;
};

} // namespace soundgen
