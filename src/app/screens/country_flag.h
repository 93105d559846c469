#pragma once

#include <memory>
#include <string>

namespace KIVO {
struct Sprite;
}

namespace KIVO::App {

/// The flag of a country of the catalogue country table, by the two lower-case letters of its code ("gb"), from the
/// flag pictures of the system's flag package (320 by 240 pixels). Read once for each engine; null for an unknown code.
std::shared_ptr<Sprite> CountryFlag(const std::string& code);

}  // namespace KIVO::App
