#pragma once

#include <functional>
#include <memory>

#include "community/rewards/reward_models.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// One reward of the badges tab: its icon, held or not, and its title.
class BadgeItem final : public Component {
public:
    using ShowDetailsAction = std::function<void(const RewardModel&, std::shared_ptr<Sprite>)>;

    /// Empties the badge and asks the shared sprite cache for its icon; the badge shows itself when the icon (or
    /// its absence, after a failed download) is there. An icon that comes after the badge was given another reward
    /// is dropped.
    void SetData(const RewardModel& reward, ShowDetailsAction showDetailsAction);
    void DisplayData();
    /// The badge's button: hands the reward and its picture to the details action, when one is set.
    void ShowDetails();

    const RewardModel& Reward() const { return _reward; }
    const std::shared_ptr<Sprite>& Picture() const { return _sprite; }
    /// The address that `SetData` asked for.
    const std::string& IconAddress() const { return _iconAddress; }

    /// Set by the template: title colours of a held reward and of one not held yet.
    Color COLOR_ENABLED = Color::White(), COLOR_DISABLED = Color::White();
    Ref<UI::Image> _badgeImage;
    Ref<UI::Label> _titleText;

private:
    RewardModel _reward;
    std::shared_ptr<Sprite> _sprite;
    ShowDetailsAction _showDetailsAction;
    std::string _iconAddress;
    /// Counts `SetData` calls, so that a late icon knows whether it still belongs here.
    int _generation = 0;
};

}  // namespace KIVO::Core
