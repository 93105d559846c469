/*
 * Fills the root's step slots with lambdas that build the session, the authentication provider,
 * the avatar and profile services and the account service. Installing builds nothing; a service
 * comes into being when the root runs its step. The steps share state through the root's members
 * and dereference what earlier ones stored there. The session step therefore has to run first, and
 * the provider and the profile steps before either account service step.
 */
#include "community/account/account_steps.h"

#include "community/account/authentication_provider.h"
#include "community/account/editor_kivoid_service.h"
#include "community/account/native_kivoid_service.h"
#include "core/root/kivo_root.h"
#include "core/settings/resources_manager.h"
#include "core/tracking/navigation_tracking.h"
#include "core/ui/dialog_panel.h"
#include "engine/host/host.h"

namespace KIVO::KIVOID {

using Core::KivoRoot;

namespace {

// Copies the client's credentials and the identity address, then adds two callbacks that reach the
// root through a Ref instead of owning it.
KIVOIDServiceOptions OptionsFor(KivoRoot& root, const AccountSettings& settings) {
    KIVOIDServiceOptions options;
    options.guestClientId = settings.guestClientId;
    options.guestClientSecret = settings.guestClientSecret;
    options.identityServiceUrl = settings.identityServiceUrl;
    Ref<KivoRoot> self = &root;
    options.trackState = [self](const std::string& state) {
        // A state is dropped silently when the root or its navigation tracking is absent, so
        // tracking can't fail a login.
        if (self && self->navigationTracking) self->navigationTracking->TrackState(state);
    };
    options.askUser = [self](const std::string& title, const std::string& content, const std::string& ok,
                             const std::string& cancel) {
        return self->GetDialogPanel().Show(title, content, ok, cancel);
    };
    return options;
}

// The cast yields null both for an empty session slot and for a session of another class, so a
// step run too early and a foreign session end in the same logic_error.
Session& SessionOf(KivoRoot& root) {
    auto* session = dynamic_cast<Session*>(root.session.get());
    if (!session) throw std::logic_error("The account service needs the account library's session");
    return *session;
}

/// The root's services that both account services work with.
KIVOIDServiceDependencies DependenciesOf(KivoRoot& root) {
    auto& resources = *root.resourcesManager;
    // The initializers are positional and must follow the field order of
    // KIVOIDServiceDependencies.
    return {*root.networkManager,
            SessionOf(root),
            *root.profileService,
            *root.configurationManager,
            resources.KivoSettings().kivoidSettings,
            *root.authenticationProvider,
            resources.GetCoreConfiguration(),
            resources.GetServicesConfiguration()};
}

}  // namespace

// The two account service lambdas each capture their own copy of the settings, so they can run
// long after this call has returned.
void InstallAccountSteps(AccountSettings settings) {
    KivoRoot::Steps& steps = KivoRoot::InstallSteps();
    steps.session = [](KivoRoot& root) {
        auto& fixed = root.resourcesManager->KivoSettings();
        root.session = std::make_shared<Session>(root.networkManager->HTTPService(), fixed.sessionSettings,
                                                 *root.configurationManager, fixed.kivoidSettings,
                                                 *root.settingsStorage, CurrentHost().Secrets());
    };
    steps.authenticationProvider = [](KivoRoot& root) {
        root.authenticationProvider = std::make_shared<AuthenticationProvider>(*root.session, *root.settingsStorage);
        // The HTTP service receives a raw pointer; the root's shared pointer is what keeps the
        // provider alive while requests use it.
        root.networkManager->HTTPService().SetAuthentificationProvider(root.authenticationProvider.get());
    };
    steps.avatarAndProfile = [](KivoRoot& root) {
        // The profile service gets this same object dereferenced, so past the end of the step it
        // is the root's slot that owns it.
        auto avatars = std::make_shared<AvatarService>(*root.networkManager, *root.configurationManager);
        root.avatarService = avatars;
        root.profileService =
            std::make_shared<ProfileService>(*root.networkManager, *root.configurationManager,
                                             root.resourcesManager->KivoSettings()._profileSettings, *avatars);
    };
    // This variant also needs the supported loopback ports and the answer page's target, which the
    // device variant does without. Both write the same slot, so whichever runs last decides the
    // service.
    steps.editorAccountService = [settings](KivoRoot& root) {
        root.kivoidService = std::make_shared<EditorKIVOIDService>(
            DependenciesOf(root), OptionsFor(root, settings), *root.asyncProcessor,
            root.resourcesManager->KivoSettings().editorLoginSettings, settings.loopbackHomePage);
    };
    steps.deviceAccountService = [settings](KivoRoot& root) {
        root.kivoidService = std::make_shared<NativeKIVOIDService>(DependenciesOf(root), OptionsFor(root, settings),
                                                                   *root.asyncProcessor);
    };
}

}  // namespace KIVO::KIVOID
