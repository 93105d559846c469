#pragma once

#include <memory>
#include <string>

#include "base/promise.h"
#include "core/product_registration/product_registration_models.h"

// The two deployments' interfaces sit here, below both the catalogue's product look-ups and the windows kit's scan
// windows, which reach the services through the root object.

namespace KIVO::Core::ProductRegistration {

/// The global deployment: every answer is a validation record. Every promise resolves, with null after a failure.
class IProductRegistrationService {
public:
    virtual ~IProductRegistrationService() = default;
    virtual Promise<std::shared_ptr<ProductValidationModel>> ValidateCode(const std::string& code) = 0;
    virtual Promise<std::shared_ptr<ProductValidationModel>> ValidateProductNumber(const std::string& number) = 0;
    /// For a signed-in user of level 10 or more.
    virtual Promise<std::shared_ptr<ProductValidationModel>> RedeemCode(const std::string& code) = 0;
};

/// The regional deployment: every answer is the product itself; redeeming names the app installation.
class IProductRegistrationChinaService {
public:
    virtual ~IProductRegistrationChinaService() = default;
    virtual Promise<std::shared_ptr<ProductInfoModel>> ValidateCode(const std::string& code) = 0;
    virtual Promise<std::shared_ptr<ProductInfoModel>> ValidateProductNumber(const std::string& number) = 0;
    virtual Promise<std::shared_ptr<ProductInfoModel>> RedeemCode(const std::string& code,
                                                                  const std::string& appGUID) = 0;
};

}  // namespace KIVO::Core::ProductRegistration
