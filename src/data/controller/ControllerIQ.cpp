/*
 * Expands the IQ tables into a scale of steps, and picks a step from such a scale by seconds of
 * over-time or by IQ value. Both lookups read Data::IQ::iQCharacterDatas, so it has to be filled
 * first; an empty scale gives a default record.
 */
#include "data/controller/ControllerIQ.h"

#include <algorithm>
#include <cmath>

#include "data/table/Table.h"
#include "data/runtime/DataIQ.h"

std::vector<IQCharacterData> DataLoadIQCharacterData::GetValue()
{
    std::vector<IQCharacterData> datas;
    if (Table::IQ::tableIQs.empty())
        return datas;
    float value = static_cast<float>(Table::IQ::tableIQs.front().startIQ);
    for (const auto& row : Table::IQ::tableIQCharacters) {
        for (int step = 0; step < row.time; ++step) {
            // nearbyint rounds half to even in the default rounding mode.
            datas.emplace_back(row.index, row.name_key, static_cast<int32_t>(std::nearbyint(value)));
            // Subtracted after the step is stored, so the first step carries startIQ itself. Only
            // the stored copy is rounded: from 150 with a gap of 0.5 the steps read 150, 150, 149,
            // 148.
            value -= row.gap;
        }
    }
    return datas;
}

namespace Controller::IQ {

// Seconds of over-time a skipped level is rated at.
constexpr int SkipOverTime = 50;

IQCharacterData GetIQ(bool isSkip, int bottleCount, int time)
{
    const auto& scale = Data::IQ::iQCharacterDatas;
    if (scale.empty() || Table::IQ::tableIQs.empty())
        return {};
    const TableIQ& row = Table::IQ::tableIQs.front();
    // With startTime 60 and gapTime 10, six bottles allow 80 seconds; a clear in 95 seconds is 15
    // over and takes scale[15].
    const int allowance = row.startTime + row.gapTime * (bottleCount - 4);
    const int overTime = isSkip ? SkipOverTime : std::max(0, time - allowance);
    return scale[std::min<size_t>(static_cast<size_t>(overTime), scale.size() - 1)];
}

IQCharacterData GetIQCharacterData(int iq)
{
    const auto& scale = Data::IQ::iQCharacterDatas;
    for (const auto& step : scale)
        if (step.iq <= iq)
            return step;
    return scale.empty() ? IQCharacterData{} : scale.back();
}

} // namespace Controller::IQ
