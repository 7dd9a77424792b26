#pragma once
// The device bridge: forwards to the implementation chosen on first use (the development
// environment or this device) and gives language and country codes in upper case.
#include <memory>
#include <string>

#include "device/INative.h"

namespace NativeManager {

// Chooses the development environment (fixed "KO"/"KR"; terms checks ignore the country) or the
// device. Set from the command line before first use; changing it replaces the implementation.
void SetDevelopment(bool isDevelopment);
bool IsDevelopment();

void Init();
bool GetIsEnableNetwork();
int AddEventChangeNetwork(INative::NetworkListener listener);
void RemoveEventChangeNetwork(int handle);
std::string GetLanguageCode();
std::string GetCountryCode();
// Upper case ("HANT"); empty where the device does not say.
std::string GetScriptCode();

} // namespace NativeManager
