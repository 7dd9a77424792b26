/*
 * Lays out one panel per figure, one below the other on a shared level axis, and returns the
 * finished canvas. Each Panel carries its value range, colours and a function that takes its
 * figure from a table row, so DrawPanel works the same for all. The table must be in level order,
 * as its last row sets the horizontal scale.
 */
#include "Chart.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kLeft = 70;
constexpr int kRight = 20;
constexpr int kTop = 40;
constexpr int kPanelHeight = 200;
constexpr int kPanelGap = 46;
constexpr int kPlotWidth = 1500;

constexpr Rgb kInk{40, 48, 64};
constexpr Rgb kGrid{222, 228, 236};
constexpr Rgb kBackground{250, 251, 253};

// high must exceed low, since their difference is a divisor, and tick must be positive or the grid
// loop would not end.
struct Panel {
    const char* name;
    double low, high, tick;
    Rgb dots;
    Rgb mean;
    std::function<double(const LevelGen::LevelFigures&)> value;
};

void DrawPanel(Canvas& canvas, const std::vector<LevelGen::LevelFigures>& table, const Panel& panel, int top, int lastLevel)
{
    const int bottom = top + kPanelHeight;
    // Level 1 lands on x = 70 and the last level on 1569; with 1000 levels, level 500 lands on 70
    // + 499 * 1499 / 999 = 818. The max avoids a division by zero when the last level is 1.
    auto xOf = [&](int level) { return kLeft + (level - 1) * (kPlotWidth - 1) / std::max(1, lastLevel - 1); };
    auto yOf = [&](double v) {
        // Values outside the range are drawn on the panel's edge instead of running into its
        // neighbour.
        const double t = std::clamp((v - panel.low) / (panel.high - panel.low), 0.0, 1.0);
        return bottom - static_cast<int>(std::lround(t * kPanelHeight));
    };
    // The small allowance keeps the top grid line when repeated adding of tick ends slightly above
    // high.
    for (double v = panel.low; v <= panel.high + 1e-9; v += panel.tick) {
        canvas.Line(kLeft, yOf(v), kLeft + kPlotWidth - 1, yOf(v), kGrid);
        char label[16];
        std::snprintf(label, sizeof label, v == std::floor(v) ? "%.0f" : "%.1f", v);
        // Right-aligned 8 pixels left of the axis, at 8 pixels per character; 5 is half the glyph
        // height.
        canvas.Text(kLeft - 8 - 8 * static_cast<int>(std::string(label).size()), yOf(v) - 5, label, kInk);
    }
    for (int level = 500; level <= lastLevel; level += 500)
        canvas.Line(xOf(level), top, xOf(level), bottom, kGrid);
    canvas.Text(kLeft, top - 16, panel.name, kInk);
    for (const auto& f : table)
        canvas.Plot(xOf(f.level), yOf(panel.value(f)), panel.dots);
    // The mean over a window of 50 levels.
    int previousX = -1, previousY = 0;
    // The window counts table rows, from i - 25 to i + 24, and shrinks at the ends: the first row
    // averages rows 0 to 24.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::size_t from = i >= 25 ? i - 25 : 0;
        const std::size_t to = std::min(table.size(), i + 25);
        double sum = 0;
        for (std::size_t j = from; j < to; ++j)
            sum += panel.value(table[j]);
        const int x = xOf(table[i].level), y = yOf(sum / static_cast<double>(to - from));
        // -1 marks that there is no earlier point to join to.
        if (previousX >= 0) {
            canvas.Line(previousX, previousY, x, y, panel.mean);
            canvas.Line(previousX, previousY + 1, x, y + 1, panel.mean);
        }
        previousX = x;
        previousY = y;
    }
    canvas.Line(kLeft, top, kLeft, bottom, kInk);
    canvas.Line(kLeft, bottom, kLeft + kPlotWidth - 1, bottom, kInk);
}

} // namespace

Canvas DrawDifficultyChart(const std::vector<LevelGen::LevelFigures>& table, const std::string& title)
{
    // The 1 added before the logarithm keeps zero states at 0; 999 states give 3.
    const std::vector<Panel> panels{
        {"OPTIMAL POURS", 0, 50, 10, {150, 175, 220}, {20, 60, 160}, [](const auto& f) { return double(f.optimalPours); }},
        {"SOLVER EXPANDED STATES (LOG10)", 0, 6, 1, {230, 180, 140}, {170, 80, 20},
         [](const auto& f) { return std::log10(1.0 + double(f.expanded)); }},
        {"SIMPLE PLAYER SOLVE SHARE (%, 200 RUNS, NO EXTRA BOTTLE)", 0, 100, 20, {150, 205, 160}, {20, 120, 50},
         [](const auto& f) { return 100.0 * f.greedyShare; }},
        {"HIDDEN BALLS", 0, 40, 10, {200, 170, 220}, {110, 50, 150}, [](const auto& f) { return double(f.hiddenBalls); }},
        {"DIFFICULTY SCORE", 0, 80, 20, {225, 160, 170}, {170, 20, 50},
         [](const auto& f) { return LevelGen::DifficultyScore(f); }},
    };
    const int lastLevel = table.empty() ? 1 : table.back().level;
    const int height = kTop + static_cast<int>(panels.size()) * (kPanelHeight + kPanelGap) + 20;
    Canvas canvas(kLeft + kPlotWidth + kRight, height, kBackground);
    canvas.Text(kLeft, 10, title, kInk, 3);
    // The loop leaves top at 64 + 5 * 246 = 1294, so the last panel ends at 1248 and the labels
    // below it fit into the height of 1290.
    int top = kTop + 24;
    for (const auto& panel : panels) {
        DrawPanel(canvas, table, panel, top, lastLevel);
        top += kPanelHeight + kPanelGap;
    }
    for (int level = 500; level <= lastLevel; level += 500) {
        const std::string label = std::to_string(level);
        // Must stay the same formula as xOf in DrawPanel, or the numbers drift away from their
        // grid lines.
        const int x = kLeft + (level - 1) * (kPlotWidth - 1) / std::max(1, lastLevel - 1);
        canvas.Text(x - 4 * static_cast<int>(label.size()), top - kPanelGap + 6, label, kInk);
    }
    canvas.Text(kLeft + kPlotWidth - 40, top - kPanelGap + 20, "LEVEL", kInk);
    return canvas;
}
