#pragma once
// A device whose network counts as always available and reports no network changes.
#include "device/INative.h"

class OnlineNative : public INative {
public:
    void Init() override { isEnableNetwork = true; }
    bool GetIsEnableNetwork() const override { return isEnableNetwork; }
    int AddEventChangeNetwork(NetworkListener) override { return 0; }
    void RemoveEventChangeNetwork(int) override {}

private:
    bool isEnableNetwork = true;
};
