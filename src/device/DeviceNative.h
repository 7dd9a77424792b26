#pragma once
// The desktop build as a device: language and country from the system locale (or --locale).
#include "device/OnlineNative.h"

class DeviceNative : public OnlineNative {
public:
    std::string GetLanguageCode() const override;
    std::string GetCountryCode() const override;
    std::string GetScriptCode() const override;
};
