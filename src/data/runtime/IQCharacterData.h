#pragma once
// One step of the IQ scale: the character of a band and the IQ of one second of over-time.
#include <cstdint>
#include <string>

struct IQCharacterData {
    int32_t characterIndex = 0; // character number of the band; picks its picture
    std::string name;           // translation key of the character's name
    int32_t iq = 0;

    IQCharacterData() = default;
    IQCharacterData(int32_t characterIndex_, std::string name_, int32_t iq_)
        : characterIndex(characterIndex_), name(std::move(name_)), iq(iq_)
    {
    }
};
