/*
 * Describes the answers about a product and its registration as plain records. Each record lists
 * its fields in `ListMembers`, which passes every key and a reference to its field to a visitor.
 * The visitor decides what happens, and nested records and lists are handed over as whole members
 * for it to descend into. The nesting runs from the validation answer through the product to its
 * builds, instructions and images.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The records of the product-registration service's answers; JSON keys are the field names. The spellings
// `PrimayImageInfo` and `BuildingInstrucionModel` are the service's own.

namespace KIVO::Core::ProductRegistration {

enum class Status : int32_t { Ok = 0, InvalidCodeOrNumber = 1 };

struct PrimayImageInfo {
    std::string Url;
    int32_t Height = 0, Width = 0;  ///< pixels
    // The visitor's type is left open by `auto&`, so one list serves any callable that takes a key
    // and a field. A field missing from the list is never visited and keeps its default.
    void ListMembers(auto& member) {
        member("Url", Url);
        member("Height", Height);
        member("Width", Width);
    }
};

struct BuildingInstrucionModel {
    std::string Filename, Url;
    // 64 bits wide, as a 32-bit signed count would end at 2,147,483,647 bytes.
    int64_t FileSize = 0;  ///< bytes
    PrimayImageInfo Thumbnail;
    std::string Title, Description;
    void ListMembers(auto& member) {
        member("Filename", Filename);
        member("Url", Url);
        member("FileSize", FileSize);
        member("Thumbnail", Thumbnail);
        member("Title", Title);
        member("Description", Description);
    }
};

struct InspirationBuildModel {
    std::string Title;
    PrimayImageInfo Thumbnail;
    std::string Description;
    std::vector<PrimayImageInfo> Images;
    void ListMembers(auto& member) {
        member("Title", Title);
        member("Thumbnail", Thumbnail);
        member("Description", Description);
        member("Images", Images);
    }
};

struct ProductInfoModel {
    // A new record already says `Ok`, so this value alone does not show that an answer was read.
    Status status = Status::Ok;
    std::string Title;
    int32_t BrickCount = 0;
    std::string ProductNumber, Description;
    PrimayImageInfo BoxShot, PrimaryImage;
    std::vector<InspirationBuildModel> InspirationalBuilds;
    std::vector<BuildingInstrucionModel> BuildingInstructions;
    bool DigitalBuildingInstructionAvailable = false;
    std::string Language, InvariantId, ThemeId;
    bool HideDBIXAvailability = false;
    std::vector<PrimayImageInfo> Images;
    void ListMembers(auto& member) {
        // The one key here in lower case. The key must keep this spelling, because the text is
        // what the visitor receives.
        member("status", status);
        member("Title", Title);
        member("BrickCount", BrickCount);
        member("ProductNumber", ProductNumber);
        member("Description", Description);
        member("BoxShot", BoxShot);
        member("PrimaryImage", PrimaryImage);
        member("InspirationalBuilds", InspirationalBuilds);
        member("BuildingInstructions", BuildingInstructions);
        member("DigitalBuildingInstructionAvailable", DigitalBuildingInstructionAvailable);
        member("Language", Language);
        member("InvariantId", InvariantId);
        member("ThemeId", ThemeId);
        member("HideDBIXAvailability", HideDBIXAvailability);
        member("Images", Images);
    }
};

/// The global deployment's answer.
struct ProductValidationModel {
    // The time is held as text, exactly as received; nothing here parses it.
    std::string Id, RegistrationTime;
    // All three start false, so a record that was never filled counts as neither valid nor
    // registered.
    bool IsValid = false, IsRegistered = false, Verified = false;
    // Null until a product is filled in, so test it before use.
    std::shared_ptr<ProductInfoModel> ProductInfo;
    void ListMembers(auto& member) {
        member("Id", Id);
        member("RegistrationTime", RegistrationTime);
        member("IsValid", IsValid);
        member("IsRegistered", IsRegistered);
        member("Verified", Verified);
        member("ProductInfo", ProductInfo);
    }
};

}  // namespace KIVO::Core::ProductRegistration
