/*
 * Converts a drag distance from centimetres to pixels once, on creation.
 */
#include "ui/screen/EventSystemDragModifier.h"

#include "engine/input/Pointer.h"
#include "engine/platform/Device.h"

int EventSystemDragModifier::GetThresholdPixels(float thresholdCM, float dpi)
{
    if (dpi <= 0.0f)
        return 0;
    // Truncates to whole pixels: 0.5 cm at 160 dpi is 31.49, so 31.
    return static_cast<int>(thresholdCM * dpi / inchToCm);
}

void EventSystemDragModifier::OnCreate() { Engine::Input::SetDragThreshold(GetThresholdPixels(dragThresholdCM, Engine::Screen::Dpi())); }
