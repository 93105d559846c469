/*
 * Converts the token set between JSON text and its record, and refuses with a JsonException valid
 * JSON whose top level is, for example, an array.
 */
#include "community/account/authentication_model.h"

#include "base/json_record.h"

namespace KIVO::KIVOID {

AuthenticationModel AuthenticationModel::Parse(const std::string& json) {
    const Json document = Json::Parse(json);
    if (!document.IsObject()) throw JsonException("A token set is a JSON object");
    return FromJson<AuthenticationModel>(document, JsonMatch::IgnoreCase);
}

std::string AuthenticationModel::ToJsonText() const {
    return KIVO::ToJsonText(*this);
}

}  // namespace KIVO::KIVOID
