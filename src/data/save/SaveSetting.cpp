/*
 * Picks a new record's first language from NativeManager's upper-case codes, as language names
 * match case-sensitively.
 */
#include "data/save/SaveSetting.h"

#include "device/NativeManager.h"

SaveSetting::SaveSetting() : language(TranslateManager::GetDeviceLanguage(NativeManager::GetLanguageCode(), NativeManager::GetScriptCode(),
                                                 NativeManager::GetCountryCode())) {}
