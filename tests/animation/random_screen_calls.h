#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/event.h"

namespace KIVO::Animation {
class AnimationDisplayer;
class AnimationSystem;
}  // namespace KIVO::Animation

namespace KIVO::Animation::Testing {

/// Makes the screens' calls on a displayer in random order: next, previous, a new list, a standalone product and its
/// unloading, and now and then something of the test's own. It follows, apart from the displayer, which product of
/// the list the carousel must be on, also as plays end and move it on.
class RandomScreenCalls {
public:
    /// `lists` are the spreads to choose from, the first set at once; `standaloneIds` the favourites' products.
    RandomScreenCalls(AnimationDisplayer& displayer, AnimationSystem& system, std::vector<std::vector<int>> lists,
                      std::vector<int> standaloneIds, uint32_t seed);

    /// One call; gives how many frames to step before the next.
    int Next();
    /// Back from a standalone product to the list, as the product screen does when it opens.
    void BackToTheList();
    bool Standalone() const { return _standalone; }
    /// The list product that the carousel must be on.
    std::string Expected() const { return std::to_string(_list[_index]); }

    /// The test's own call, one time in six; it may use the generator.
    std::function<void(std::mt19937&)> other;

private:
    void StepBy(int by);

    AnimationDisplayer& _displayer;
    std::vector<std::vector<int>> _lists;
    std::vector<int> _standaloneIds;
    std::mt19937 _random;
    std::vector<int> _list;  ///< kept alive for the displayer, which filters it into a list of its own
    int _index = 0;
    bool _standalone = false;
    Lifetime _lifetime;
};

}  // namespace KIVO::Animation::Testing
