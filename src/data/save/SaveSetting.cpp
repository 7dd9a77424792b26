#include "data/save/SaveSetting.h"

#include "services/native/NativeManager.h"

SaveSetting::SaveSetting() : language(TranslateManager::GetDeviceLanguage(NativeManager::GetLanguageCode(), NativeManager::GetScriptCode(),
                                                 NativeManager::GetCountryCode())) {}
