/*
 * Fills a person row with name and picture.
 */
#include "ui_kit/windows/user_row.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace KIVO::Core {

void UserRow::Show(const std::string& userId, const std::string& displayName) {
    Object().SetActive(true);
    _userId = userId;
    _name->SetText(displayName);
    _avatarImage->sprite = nullptr;
}

// Does not check whose picture it is; the caller compares UserId first.
void UserRow::SetAvatar(std::shared_ptr<Sprite> avatar) {
    _avatarImage->sprite = std::move(avatar);
}

}  // namespace KIVO::Core
