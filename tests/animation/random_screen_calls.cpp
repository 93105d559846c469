#include "random_screen_calls.h"

#include "animation/animation_displayer.h"
#include "animation/animation_system.h"

namespace KIVO::Animation::Testing {

RandomScreenCalls::RandomScreenCalls(AnimationDisplayer& displayer, AnimationSystem& system,
                                     std::vector<std::vector<int>> lists, std::vector<int> standaloneIds, uint32_t seed)
    : _displayer(displayer), _lists(std::move(lists)), _standaloneIds(std::move(standaloneIds)), _random(seed) {
    _list = _lists.front();
    // The end of a list product's play moves the carousel on; a standalone product plays again.
    system.OnAnimationFinished.Subscribe(_lifetime, [this](const std::string&) {
        if (!_displayer.IsStandaloneAnimation()) _index = (_index + 1) % int(_list.size());
    });
    _displayer.SetList(&_list, false);
}

void RandomScreenCalls::StepBy(int by) {
    by > 0 ? _displayer.PlayNextAnimation() : _displayer.PlayPreviousAnimation();
    // On a list of one the cursor stays, and nothing is displayed.
    if (_list.size() < 2) return;
    _index = (_index + int(_list.size()) + by) % int(_list.size());
    _standalone = false;
}

void RandomScreenCalls::BackToTheList() {
    _standalone = false;
    _displayer.SetList(&_list, false);
}

int RandomScreenCalls::Next() {
    switch (_random() % 6) {
        case 0: StepBy(1); break;
        case 1: StepBy(-1); break;
        case 2: {
            const std::vector<int>& next = _lists[_random() % _lists.size()];
            // Only a different list starts the carousel again; the same one goes on where it was.
            if (next != _list) _index = 0;
            _list = next;
            BackToTheList();
            break;
        }
        case 3:
            _standalone = true;
            _displayer.DisplayStandaloneAnimation(_standaloneIds[_random() % _standaloneIds.size()]);
            break;
        case 4: _displayer.UnloadCurrentStandaloneAnimation(); break;
        default:
            if (other) other(_random);
            break;
    }
    if (_standalone && _random() % 3 == 0) BackToTheList();
    // Mostly a few frames between calls, so that they come while loads run; now and then a pause in which loads end
    // and plays go on.
    return _random() % 12 == 0 ? int(10 + _random() % 90) : int(_random() % 4);
}

}  // namespace KIVO::Animation::Testing
