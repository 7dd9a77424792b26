#pragma once
// The second analytics backend: initialises its service (not in the development environment);
// sends no events.
#include "services/analytics/TertiaryAnalyticsManager.h"

class SecondaryAnalyticsManager : public TertiaryAnalyticsManager {
public:
    void Init() override;
};
