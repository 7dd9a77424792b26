#pragma once
// The desktop build as a device: language and country from the system locale (or --locale), the
// network taken as available. Network changes are not reported.
#include "services/native/INative.h"

class DeviceNative : public INative {
public:
    void Init() override { isEnableNetwork = true; }
    bool GetIsEnableNetwork() const override { return isEnableNetwork; }
    int AddEventChangeNetwork(NetworkListener) override { return 0; }
    void RemoveEventChangeNetwork(int) override {}
    std::string GetLanguageCode() const override;
    std::string GetCountryCode() const override;

private:
    bool isEnableNetwork = true;
};
