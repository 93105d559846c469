/*
 * Sends a product code to a registration service and passes the outcome on to the caller's
 * callbacks. The two windows work alike but use different services and result models, and the
 * China one also sends an app GUID. Each redeem ends in Answered with a plain success flag; the
 * Report methods then hand the stored product, or the failure, to the caller.
 */
#include "ui_kit/windows/product_registration_window.h"

#include "base/log.h"
#include "core/root/kivo_root.h"

namespace KIVO::Core {

using namespace ProductRegistration;

void ProductRegistrationWindow::SetCallbacks(Registered onProductRegistered, Failed onRegisterFailed) {
    _onRegisterComplete = std::move(onProductRegistered);
    _onRegisterFailed = std::move(onRegisterFailed);
}

// Fetched once and then kept. While none has been found, a later call looks again and
// RedeemProduct answers with failure.
void ProductRegistrationWindow::TakeService() {
    if (!_registrationService) _registrationService = KivoRoot::Instance()->productRegistrationService;
}

void ProductRegistrationWindow::RedeemProduct(const std::string& code) {
    // Remembers which opening sent the code. If it was sent in opening 3 and the reply comes in
    // opening 4, the product is not stored, and Answered still receives 3.
    const int opening = Opening();
    if (!_registrationService) {
        Answered(opening, false);
        return;
    }
    _registrationService->RedeemCode(code)
        .Then(Owner(this),
              [this, opening](const std::shared_ptr<ProductValidationModel>& result) {
                  const bool ok = result && result->ProductInfo && result->ProductInfo->status == Status::Ok;
                  // Stored before Answered is called, because ReportRegistered passes on this
                  // member.
                  if (ok && opening == Opening()) _registeredProduct = result;
                  Answered(opening, ok);
              })
        .Catch(Owner(this), [this, opening](const std::exception& error) {
            // An exception ends as the same plain failure as a refused code; its text goes only to
            // the log.
            Log::Warning(std::string("Could not redeem the product code: ") + error.what());
            Answered(opening, false);
        });
}

void ProductRegistrationWindow::ReportRegistered() {
    if (_onRegisterComplete) _onRegisterComplete(_registeredProduct);
}

void ProductRegistrationWindow::ReportFailed() {
    if (_onRegisterFailed) _onRegisterFailed();
}

// Must come before a code is redeemed, as the GUID stored here is sent along with it.
void ProductRegistrationWindowChina::SetCallbacks(std::string appGUID, Registered onProductRegistered,
                                                  Failed onRegisterFailed) {
    _appGUID = std::move(appGUID);
    _onRegisterComplete = std::move(onProductRegistered);
    _onRegisterFailed = std::move(onRegisterFailed);
}

void ProductRegistrationWindowChina::TakeService() {
    if (!_registrationServiceChina) _registrationServiceChina = KivoRoot::Instance()->productRegistrationChinaService;
}

void ProductRegistrationWindowChina::RedeemProductChina(const std::string& code) {
    const int opening = Opening();
    if (!_registrationServiceChina) {
        Answered(opening, false);
        return;
    }
    _registrationServiceChina->RedeemCode(code, _appGUID)
        .Then(Owner(this),
              [this, opening](const std::shared_ptr<ProductInfoModel>& result) {
                  // The reply is the product info itself, so there is no validation model around
                  // it to check first.
                  const bool ok = result && result->status == Status::Ok;
                  if (ok && opening == Opening()) _registeredProduct = result;
                  Answered(opening, ok);
              })
        .Catch(Owner(this), [this, opening](const std::exception& error) {
            Log::Warning(std::string("Could not redeem the product code: ") + error.what());
            Answered(opening, false);
        });
}

void ProductRegistrationWindowChina::ReportRegistered() {
    if (_onRegisterComplete) _onRegisterComplete(_registeredProduct);
}

// Callbacks are optional: an empty one is skipped.
void ProductRegistrationWindowChina::ReportFailed() {
    if (_onRegisterFailed) _onRegisterFailed();
}

}  // namespace KIVO::Core
