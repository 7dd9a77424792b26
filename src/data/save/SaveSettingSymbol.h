#pragma once
// Whether every ball carries the white symbol of its colour. Kept apart from SaveSetting, under
// its own preference key, so that the older setting record keeps its form.
struct SaveSettingSymbol {
    bool EnableSymbol = false;
};
