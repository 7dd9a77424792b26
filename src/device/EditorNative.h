#pragma once
// The development environment (--dev): fixed Korean language and country.
#include "device/OnlineNative.h"

class EditorNative : public OnlineNative {
public:
    std::string GetLanguageCode() const override { return "KO"; }
    std::string GetCountryCode() const override { return "KR"; }
};
