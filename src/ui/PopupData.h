#pragma once
// One open (or cached) popup with the backdrop settings it was opened with.
class PopupBase;

struct PopupData {
    bool isEnable = false;
    PopupBase* popupBase = nullptr;
    float backAlpha = 0.0f;          // backdrop opacity while it sits under this popup
    bool isBackRaycastTarget = false; // the backdrop catches touches
    bool isBackSort = false;          // the backdrop goes directly beneath this popup

    PopupData(PopupBase* popup, float alpha, bool backRaycastTarget, bool backSort)
        : isEnable(true), popupBase(popup), backAlpha(alpha), isBackRaycastTarget(backRaycastTarget), isBackSort(backSort)
    {
    }
    explicit PopupData(bool enable) : isEnable(enable) {}

    bool operator==(const PopupData&) const = default;
};
