#pragma once
// The development environment (--dev): fixed Korean language and country, network available.
#include "services/native/INative.h"

class EditorNative : public INative {
public:
    void Init() override { isEnableNetwork = true; }
    bool GetIsEnableNetwork() const override { return isEnableNetwork; }
    int AddEventChangeNetwork(NetworkListener) override { return 0; }
    void RemoveEventChangeNetwork(int) override {}
    std::string GetLanguageCode() const override { return "KO"; }
    std::string GetCountryCode() const override { return "KR"; }

private:
    bool isEnableNetwork = true;
};
