/*
 * Smooths poses by averaging the latest samples. Each call adds a sample, trims the window, then
 * averages it, so the average never sees an empty window. With three samples kept, 1, 2, 3, 4
 * leave 2, 3, 4 and give 3.
 */
#include "animation/pose_smoothing.h"

namespace KIVO::Animation {

float SimpleFloatAverageFilter::getFilteredResult(float value) {
    values.push_back(value);
    ClampValueList();
    return GetFloatAverage(values);
}

Quat SimpleQuaternionAverageFilter::getFilteredResult(Quat value) {
    values.push_back(value);
    ClampValueList();
    return GetQuaternionAverage();
}

Quat SimpleQuaternionAverageFilter::GetQuaternionAverage() const {
    Quat average = values.front();
    // Shares of 1/2, 1/3 and so on weigh the samples evenly: turns of 0, 30 and 60 degrees about
    // one axis give 15, then 30.
    for (size_t i = 1; i < values.size(); ++i)
        average = glm::slerp(average, values[i], 1.0f / static_cast<float>(i + 1));
    return average;
}

FilteredPositionSmoother::FilteredPositionSmoother(const FilterType<float>& filterType, int samples)
    : filterX(filterType(samples)), filterY(filterType(samples)), filterZ(filterType(samples)) {}

Vec3 FilteredPositionSmoother::GetSmoothedPosition(Vec3 position) {
    return {filterX->getFilteredResult(position.x), filterY->getFilteredResult(position.y),
            filterZ->getFilteredResult(position.z)};
}

void FilteredPositionSmoother::Reset() {
    filterX->Reset();
    filterY->Reset();
    filterZ->Reset();
}

}  // namespace KIVO::Animation
