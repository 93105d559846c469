#pragma once

#include <memory>
#include <vector>

namespace KIVO::Animation {

/// The cursor of a carousel of product numbers. The getters give a number, or -1 when there is none.
class IAnimationQue {
public:
    virtual ~IAnimationQue() = default;
    virtual void SetList(std::shared_ptr<std::vector<int>> animationList) = 0;
    virtual int GetCurrentAnimation() = 0;
    virtual int GetNextAnimation() = 0;
    virtual int GetPreviousAnimation() = 0;
};

/// Holds the caller's list object itself, not a copy, and a position in it.
class BaseAnimationQue {
public:
    virtual ~BaseAnimationQue() = default;

    void ResetIndex() { index = -1; }
    /// Empties the held list object (a new one when there is none) and goes back to 0.
    void ResetList();
    /// `index` stays as it is.
    virtual void SetList(std::shared_ptr<std::vector<int>> list) { animationList = std::move(list); }

    std::shared_ptr<std::vector<int>> animationList;
    int index = 0;
};

/// Steps through the list with wrap-around.
class SequentialAnimationQue final : public BaseAnimationQue, public IAnimationQue {
public:
    void SetList(std::shared_ptr<std::vector<int>> list) override { BaseAnimationQue::SetList(std::move(list)); }
    int GetCurrentAnimation() override;
    int GetNextAnimation() override;
    /// On an empty list it gives -1 with a warning rather than reading before the list.
    int GetPreviousAnimation() override;
    static int CheckStartOver(int idx, int size, int startOverValue);

private:
    int Size() const { return animationList ? static_cast<int>(animationList->size()) : 0; }
    int At(const char* warning) const;
};

/// Picks a random position for next and previous. Needs a held, non-empty list.
class RandomlAnimationQue final : public BaseAnimationQue, public IAnimationQue {
public:
    void SetList(std::shared_ptr<std::vector<int>> list) override { BaseAnimationQue::SetList(std::move(list)); }
    int GetCurrentAnimation() override;
    int GetNextAnimation() override;
    int GetPreviousAnimation() override { return GetNextAnimation(); }
};

}  // namespace KIVO::Animation
