/*
 * A new settings record starts in the language named by the device's code, or in EN when that code
 * matches no listed language.
 */
#include "data/save/SaveSetting.h"

#include "services/native/NativeManager.h"

SaveSetting::SaveSetting() : language(TranslateManager::ParseLanguage(NativeManager::GetLanguageCode())) {}
