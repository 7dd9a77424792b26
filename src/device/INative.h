#pragma once
// What the game asks of the device: network state, language and country.
#include <functional>
#include <string>

class INative {
public:
    using NetworkListener = std::function<void(bool)>;

    virtual ~INative() = default;
    virtual void Init() = 0;
    virtual bool GetIsEnableNetwork() const = 0;
    // Returns a handle for RemoveEventChangeNetwork (0 where network changes are not reported).
    virtual int AddEventChangeNetwork(NetworkListener listener) = 0;
    virtual void RemoveEventChangeNetwork(int handle) = 0;
    virtual std::string GetLanguageCode() const = 0;
    virtual std::string GetCountryCode() const = 0;
    // The script the device writes its language in ("Hant"); empty where it does not say.
    virtual std::string GetScriptCode() const { return {}; }
};
