#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// A row of the friends list or of the search results: a person's picture and name. The row knows whose it is, so
/// that a picture that arrives late lands only on a row that still shows that person.
class UserRow final : public Component {
public:
    /// Activates the row for `userId`, without a picture until one is set.
    void Show(const std::string& userId, const std::string& displayName);
    void SetAvatar(std::shared_ptr<Sprite> avatar);
    const std::string& UserId() const { return _userId; }

    /// Set by the template.
    Ref<UI::Image> _avatarImage;
    Ref<UI::Label> _name;

private:
    std::string _userId;
};

}  // namespace KIVO::Core
