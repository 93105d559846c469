#pragma once

#include <memory>
#include <string>

#include "base/promise.h"
#include "core/product_registration/product_registration_services.h"

namespace KIVO::Core {
class KivoRoot;
namespace Network {
class INetworkManager;
}
namespace Authentication {
class ISession;
}
}  // namespace KIVO::Core

namespace KIVO::Core::ProductRegistration {

/// The base addresses of the two deployments (https, no trailing "/"): settings, set at start.
struct ProductRegistrationHosts {
    static void Set(std::string global, std::string regional);
    static const std::string& Global();
    static const std::string& Regional();
};

/// The HTTP service percent-encodes the query values, so a scanned code cannot add parameters of its own.
class ProductRegistrationService final : public IProductRegistrationService {
public:
    ProductRegistrationService(Network::INetworkManager& networkManager,
                               std::shared_ptr<Authentication::ISession> session);
    Promise<std::shared_ptr<ProductValidationModel>> ValidateCode(const std::string& code) override;
    Promise<std::shared_ptr<ProductValidationModel>> ValidateProductNumber(const std::string& number) override;
    Promise<std::shared_ptr<ProductValidationModel>> RedeemCode(const std::string& code) override;

private:
    std::string _host;
    std::string _validateCodePath = "/api/v1/registrations/validate";
    std::string _validateNumberPath = "/api/v1/registrations/validateProductNumber";
    std::string _redeemCodePath = "/api/v1/registrations/redeem";
    Network::INetworkManager& _networkManager;
    std::shared_ptr<Authentication::ISession> _session;
};

class ProductRegistrationChinaService final : public IProductRegistrationChinaService {
public:
    ProductRegistrationChinaService(Network::INetworkManager& networkManager,
                                    std::shared_ptr<Authentication::ISession> session);
    Promise<std::shared_ptr<ProductInfoModel>> ValidateCode(const std::string& code) override;
    Promise<std::shared_ptr<ProductInfoModel>> ValidateProductNumber(const std::string& number) override;
    Promise<std::shared_ptr<ProductInfoModel>> RedeemCode(const std::string& code, const std::string& appGUID) override;

private:
    std::string _host;
    std::string _validateCodePath = "/api/v1/registrations/validate";
    std::string _validateNumberPath = "/api/v1/registrations/validate/byProductNumber";
    std::string _redeemCodePath = "/api/v1/registrations/redeem";
    Network::INetworkManager& _networkManager;
    std::shared_ptr<Authentication::ISession> _session;
};

/// Makes both services on the root, with its network manager and session; for its registration step.
void AddProductRegistrationServices(KivoRoot& root);

}  // namespace KIVO::Core::ProductRegistration
