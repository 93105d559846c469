#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "base/errors.h"
#include "engine/math.h"

namespace KIVO::Animation {

template <class T>
class IFilter {
public:
    virtual ~IFilter() = default;
    /// Takes one new sample and gives the filtered value.
    virtual T getFilteredResult(T value) = 0;
    virtual void Reset() = 0;
};

/// A window of the last `numberOfSamples` values, oldest first.
template <class T>
class AverageFilterBase {
public:
    /// A window of no samples would average nothing (a float filter would give not-a-number, a rotation filter
    /// would read a sample that is not there): such a count is refused.
    explicit AverageFilterBase(int samples) : numberOfSamples(samples) {
        if (samples < 1) throw ArgumentException("An average filter needs at least one sample");
    }
    virtual ~AverageFilterBase() = default;

    virtual void ClampValueList() {
        while (static_cast<int>(values.size()) > numberOfSamples) values.pop_front();
    }
    static float GetFloatAverage(const std::deque<float>& list) {
        float sum = 0;
        for (float value : list) sum += value;
        return sum / static_cast<float>(list.size());
    }
    virtual void Reset() { values.clear(); }

    int numberOfSamples;
    std::deque<T> values;
};

/// The mean of the window.
class SimpleFloatAverageFilter final : public AverageFilterBase<float>, public IFilter<float> {
public:
    explicit SimpleFloatAverageFilter(int samples) : AverageFilterBase(samples) {}
    float getFilteredResult(float value) override;
    void Reset() override { AverageFilterBase::Reset(); }
};

/// A running spherical average: the oldest kept rotation, each later one entering by an equal share.
class SimpleQuaternionAverageFilter final : public AverageFilterBase<Quat>, public IFilter<Quat> {
public:
    explicit SimpleQuaternionAverageFilter(int samples) : AverageFilterBase(samples) {}
    Quat getFilteredResult(Quat value) override;
    void Reset() override { AverageFilterBase::Reset(); }
    Quat GetQuaternionAverage() const;
};

/// Makes a fresh filter for a sample count: the "type" a smoother is built from.
template <class T>
using FilterType = std::function<std::unique_ptr<IFilter<T>>(int samples)>;

template <class Filter, class T>
FilterType<T> FilterOf() {
    return [](int samples) { return std::make_unique<Filter>(samples); };
}

class IPositionSmoother {
public:
    virtual ~IPositionSmoother() = default;
    virtual Vec3 GetSmoothedPosition(Vec3 position) = 0;
    virtual void Reset() = 0;
};

class IRotationSmoother {
public:
    virtual ~IRotationSmoother() = default;
    virtual Quat GetSmoothedRotation(Quat rotation) = 0;
    virtual void Reset() = 0;
};

/// Each axis through a filter of its own.
class FilteredPositionSmoother final : public IPositionSmoother {
public:
    FilteredPositionSmoother(const FilterType<float>& filterType, int samples);
    Vec3 GetSmoothedPosition(Vec3 position) override;
    void Reset() override;

    std::unique_ptr<IFilter<float>> filterX, filterY, filterZ;
};

class FilteredRotationSmoother final : public IRotationSmoother {
public:
    FilteredRotationSmoother(const FilterType<Quat>& filterType, int samples) : filter(filterType(samples)) {}
    Quat GetSmoothedRotation(Quat rotation) override { return filter->getFilteredResult(rotation); }
    void Reset() override { filter->Reset(); }

    std::unique_ptr<IFilter<Quat>> filter;
};

/// Forwards positions and rotations to its two smoothers, which it keeps for its life.
class TransformSmoother {
public:
    TransformSmoother(std::unique_ptr<IPositionSmoother> position, std::unique_ptr<IRotationSmoother> rotation)
        : positionSmoother(std::move(position)), rotationSmoother(std::move(rotation)) {}
    Vec3 GetSmoothedPosition(Vec3 position) { return positionSmoother->GetSmoothedPosition(position); }
    Quat GetSmoothedRotation(Quat rotation) { return rotationSmoother->GetSmoothedRotation(rotation); }

    const std::unique_ptr<IPositionSmoother> positionSmoother;
    const std::unique_ptr<IRotationSmoother> rotationSmoother;
};

}  // namespace KIVO::Animation
