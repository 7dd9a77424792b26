#pragma once
// The small value types of the local ad network's interface.
#include <cstdint>
#include <string>
#include <vector>

namespace LocalAds {

// A load request. The network serves every request alike; the game sends empty ones.
struct AdRequest {};

struct AdError {
    enum Code : int32_t {
        INTERNAL_ERROR = 0,
        INVALID_REQUEST = 1,
        NO_FILL = 3,
        NOT_INITIALIZED = 4,
        AD_NOT_READY = 5,
        AD_ALREADY_SHOWING = 6,
        AD_EXPIRED = 7,
    };
    Code code = INTERNAL_ERROR;
    std::string message;
    // "No fill. (3)", the form written to the log.
    std::string ToString() const { return message + " (" + std::to_string(code) + ")"; }
};

// What an impression earned (paid event).
struct AdValue {
    std::string precision;
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// The standard banner: 320 × 50 density-independent points.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {}; }
};

enum class AdPosition { TOP, BOTTOM };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

} // namespace LocalAds
