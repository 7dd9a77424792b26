#pragma once
// The player's settings. A new record takes the device's language.
#include "data/translate/TranslateManager.h"

struct SaveSetting {
    bool EnableSound = true;
    bool EnableVibrator = true;
    bool EnablePush = false; // reserved
    TranslateManager::LANGUAGE_TYPE language;

    SaveSetting();
};
