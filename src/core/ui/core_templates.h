#pragma once

namespace KIVO::Core {

/// Registers the templates of the alert popup and the dialog panel at the paths that the packaged `UiPrefabs` name,
/// unless something registered them first. Called by the root before it makes its services.
void RegisterCoreTemplates();

}  // namespace KIVO::Core
