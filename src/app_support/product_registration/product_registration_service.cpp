/*
 * Validates and redeems product codes against two deployments over HTTP. Both services build a
 * query or a JSON body here, send it through the network manager and pass the promise to Answer,
 * which settles it as a model or null. The hosts must be set before the services are made, because
 * each constructor copies its base address. The global service yields a validation model and
 * redeems with the session's token; the other yields the product info itself and redeems with an
 * installation id.
 */
#include "app_support/product_registration/product_registration_service.h"

#include "base/json_record.h"
#include "base/log.h"
#include "core/authentication/authentication_provider.h"
#include "core/localization/localization_manager.h"
#include "core/network/http_service.h"
#include "core/network/network_manager.h"
#include "core/root/kivo_root.h"
#include "core/utilities/json_models.h"
#include "engine/engine_local.h"

namespace KIVO::Core::ProductRegistration {
namespace {

struct Hosts {
    std::string global, regional;
};

/// The current locale as the service writes it ("en-US"); the app's default before one is chosen.
std::string Culture() {
    const auto& manager = LocalizationManager::Instance();
    return manager ? manager->CurrentLocale().SiteCoreLocale() : "en-US";
}

// Makes a new map at each call, so that a redeem call can add its own header without touching
// another request.
Network::Headers CommonHeaders() {
    auto headers = std::make_shared<HeaderMap>();
    headers->Set("Content-Type", "application/json-patch+json");
    headers->Set("accept", "application/json");
    return headers;
}

// The value's parameter name differs by call: "code" for a code, "ProductNumber" for a number.
Network::Params Query(const std::string& name, const std::string& value) {
    auto params = std::make_shared<StringMap>();
    params->Set("Culture", Culture());
    params->Set(name, value);
    return params;
}

// Without a localization manager, the code "AB12" becomes an object with Code "AB12" and Culture
// "en-US".
std::string RedeemBody(const std::string& code) {
    return Json::Object({{"Code", code}, {"Culture", Culture()}}).ToString();
}

/// The answer step: a 200 is read as `T` with the library's resolver, keys in any case; any other success is the
/// deployment's invalid result. A body that is no `T` throws, which the failure step turns into null.
template <class T>
std::shared_ptr<T> Create(const Network::HTTPResponse& response, std::shared_ptr<T> invalid) {
    // A 204, for instance, is not parsed at all and becomes the invalid result.
    if (response.Status() != 200) return invalid;
    return std::make_shared<T>(JSON::ContractResolvers::PrivateSettersContractResolver::Read<T>(response.Text()));
}

// The status sits one level down in this model, so the nested info has to be made before it can be
// set.
std::shared_ptr<ProductValidationModel> InvalidValidation() {
    auto model = std::make_shared<ProductValidationModel>();
    model->ProductInfo = std::make_shared<ProductInfoModel>();
    model->ProductInfo->status = Status::InvalidCodeOrNumber;
    return model;
}

std::shared_ptr<ProductInfoModel> InvalidInfo() {
    auto model = std::make_shared<ProductInfoModel>();
    model->status = Status::InvalidCodeOrNumber;
    return model;
}

// Settles a request in one of three ways: the parsed model, the invalid one or null, so a caller
// has to test for null before reading a status. The handlers capture only values and a plain
// function pointer, nothing of the service, and can therefore run after it is gone.
template <class T>
Promise<std::shared_ptr<T>> Answer(Promise<Network::HTTPResponse> request, std::shared_ptr<T> (*invalid)(),
                                   std::string prefix, LogLevel level) {
    // Catch comes after Then, so it takes a body that cannot be read as well as a failed request.
    return request
        .Then(Owner::Forever(),
              [invalid](const Network::HTTPResponse& response) { return Create<T>(response, invalid()); })
        .Catch(Owner::Forever(), [prefix, level](const std::exception& error) {
            Log::Write(level, prefix + error.what());
            return std::shared_ptr<T>();
        });
}

}  // namespace

// A later change does not reach services already made, which hold their own copy.
void ProductRegistrationHosts::Set(std::string global, std::string regional) {
    EngineLocal<Hosts>().global = std::move(global);
    EngineLocal<Hosts>().regional = std::move(regional);
}

const std::string& ProductRegistrationHosts::Global() {
    return EngineLocal<Hosts>().global;
}

const std::string& ProductRegistrationHosts::Regional() {
    return EngineLocal<Hosts>().regional;
}

// The network manager is held by reference and must outlive the service; the session is shared and
// may be null.
ProductRegistrationService::ProductRegistrationService(Network::INetworkManager& networkManager,
                                                       std::shared_ptr<Authentication::ISession> session)
    : _host(ProductRegistrationHosts::Global()), _networkManager(networkManager), _session(std::move(session)) {}

Promise<std::shared_ptr<ProductValidationModel>> ProductRegistrationService::ValidateCode(const std::string& code) {
    return Answer(_networkManager.HTTPService().Get(_host + _validateCodePath, Query("code", code), CommonHeaders(),
                                                    false, 10, true),
                  &InvalidValidation, "", LogLevel::Error);
}

Promise<std::shared_ptr<ProductValidationModel>> ProductRegistrationService::ValidateProductNumber(
    const std::string& number) {
    return Answer(_networkManager.HTTPService().Get(_host + _validateNumberPath, Query("ProductNumber", number),
                                                    CommonHeaders(), false, 10, true),
                  &InvalidValidation, "Validate product number exception : ", LogLevel::Error);
}

Promise<std::shared_ptr<ProductValidationModel>> ProductRegistrationService::RedeemCode(const std::string& code) {
    auto headers = CommonHeaders();
    // Without a session or a token the header is still sent, with an empty value.
    headers->Set("csrfToken", _session ? _session->AccessToken().value_or("") : "");
    // The code travels in the body; a failure is logged as information, where the validations log
    // an error.
    return Answer(_networkManager.HTTPService().Post(_host + _redeemCodePath, RedeemBody(code), nullptr, nullptr,
                                                     headers, true, 10),
                  &InvalidValidation, "", LogLevel::Information);
}

// Differs from the global service in the host and in the path for product numbers; an answer is
// the info record, without a validation model around it.
ProductRegistrationChinaService::ProductRegistrationChinaService(Network::INetworkManager& networkManager,
                                                                 std::shared_ptr<Authentication::ISession> session)
    : _host(ProductRegistrationHosts::Regional()), _networkManager(networkManager), _session(std::move(session)) {}

Promise<std::shared_ptr<ProductInfoModel>> ProductRegistrationChinaService::ValidateCode(const std::string& code) {
    return Answer(_networkManager.HTTPService().Get(_host + _validateCodePath, Query("code", code), CommonHeaders(),
                                                    false, 10, true),
                  &InvalidInfo, "", LogLevel::Error);
}

Promise<std::shared_ptr<ProductInfoModel>> ProductRegistrationChinaService::ValidateProductNumber(
    const std::string& number) {
    return Answer(_networkManager.HTTPService().Get(_host + _validateNumberPath, Query("ProductNumber", number),
                                                    CommonHeaders(), false, 10, true),
                  &InvalidInfo, "Validate product number exception : ", LogLevel::Error);
}

Promise<std::shared_ptr<ProductInfoModel>> ProductRegistrationChinaService::RedeemCode(const std::string& code,
                                                                                       const std::string& appGUID) {
    auto headers = CommonHeaders();
    headers->Set("kivo-app-install-id", appGUID);
    return Answer(_networkManager.HTTPService().Post(_host + _redeemCodePath, RedeemBody(code), nullptr, nullptr,
                                                     headers, false, 0),
                  &InvalidInfo, "", LogLevel::Information);
}

// Needs the root's network manager in place, since it is dereferenced here, and the hosts set.
void AddProductRegistrationServices(KivoRoot& root) {
    root.productRegistrationService = std::make_shared<ProductRegistrationService>(*root.networkManager, root.session);
    root.productRegistrationChinaService =
        std::make_shared<ProductRegistrationChinaService>(*root.networkManager, root.session);
}

}  // namespace KIVO::Core::ProductRegistration
