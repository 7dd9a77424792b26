#include "data/save/SaveSetting.h"

#include "device/NativeManager.h"

SaveSetting::SaveSetting() : language(TranslateManager::ParseLanguage(NativeManager::GetLanguageCode())) {}
