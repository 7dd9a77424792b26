#pragma once
// The difficulty figures of a level set as one picture: a panel per figure over the levels, each
// level a dot and a line through the mean of the 50 levels around it.
#include "Canvas.h"
#include "Difficulty.h"

#include <string>
#include <vector>

Canvas DrawDifficultyChart(const std::vector<LevelGen::LevelFigures>& table, const std::string& title);
