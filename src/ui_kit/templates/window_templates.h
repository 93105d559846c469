#pragma once

#include "core/ui/ui_configuration.h"

namespace KIVO {
class SceneObject;
}

namespace KIVO::Core {

/// Registers the kit's window templates at the paths that `paths` names, unless something registered them first,
/// and the list-row templates under "ui_kit/".
void RegisterWindowTemplates(const UiPrefabs& paths);

/// The settings window with its settings panel, policy list, policy text and language list.
void BuildSettingsWindow(SceneObject& root);
void RegisterRowTemplates();
/// The account window: login and sign-up, or the signed-in user's picture and name.
void BuildLoginWindow(SceneObject& root);

inline constexpr const char* POLICY_ROW_TEMPLATE = "ui_kit/PolicyElement";
inline constexpr const char* LANGUAGE_ROW_TEMPLATE = "ui_kit/LanguageElement";
inline constexpr const char* LANGUAGE_ITEM_TEMPLATE = "ui_kit/LanguageItemElement";

}  // namespace KIVO::Core
