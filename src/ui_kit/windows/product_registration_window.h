#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/product_registration/product_registration_services.h"
#include "ui_kit/windows/product_scan_window.h"

namespace KIVO::Core {

/// Registers a product by the QR code on its box with the global deployment.
class ProductRegistrationWindow final : public ProductScanWindow {
public:
    using Registered = std::function<void(std::shared_ptr<ProductRegistration::ProductValidationModel>)>;
    using Failed = std::function<void()>;

    /// On every show; either may be empty.
    void SetCallbacks(Registered onProductRegistered, Failed onRegisterFailed);
    const std::shared_ptr<ProductRegistration::ProductValidationModel>& RegisteredProduct() const {
        return _registeredProduct;
    }

    /// Taken from the root object at the first opening when not set.
    std::shared_ptr<ProductRegistration::IProductRegistrationService> _registrationService;

protected:
    void TakeService() override;
    void ForgetProduct() override { _registeredProduct = nullptr; }
    void RedeemStep(const std::string& code) override { RedeemProduct(code); }
    void ReportRegistered() override;
    void ReportFailed() override;

private:
    void RedeemProduct(const std::string& code);

    Registered _onRegisterComplete;
    Failed _onRegisterFailed;
    std::shared_ptr<ProductRegistration::ProductValidationModel> _registeredProduct;
};

/// The twin for the regional deployment, which also names the calling app.
class ProductRegistrationWindowChina final : public ProductScanWindow {
public:
    using Registered = std::function<void(std::shared_ptr<ProductRegistration::ProductInfoModel>)>;
    using Failed = std::function<void()>;

    /// On every show: the latest `appGUID` goes with the code.
    void SetCallbacks(std::string appGUID, Registered onProductRegistered, Failed onRegisterFailed);
    const std::shared_ptr<ProductRegistration::ProductInfoModel>& RegisteredProduct() const {
        return _registeredProduct;
    }

    std::shared_ptr<ProductRegistration::IProductRegistrationChinaService> _registrationServiceChina;

protected:
    void TakeService() override;
    void ForgetProduct() override { _registeredProduct = nullptr; }
    void RedeemStep(const std::string& code) override { RedeemProductChina(code); }
    void ReportRegistered() override;
    void ReportFailed() override;

private:
    void RedeemProductChina(const std::string& code);

    std::string _appGUID;
    Registered _onRegisterComplete;
    Failed _onRegisterFailed;
    std::shared_ptr<ProductRegistration::ProductInfoModel> _registeredProduct;
};

}  // namespace KIVO::Core
