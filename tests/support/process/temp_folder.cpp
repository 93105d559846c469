#include "support/process/temp_folder.h"

#include <cstdlib>
#include <system_error>

namespace KIVO::Testing {

TempFolder::TempFolder() {
    // mkdtemp puts a unique name in place of the pattern's last six characters, which must be capitals X.
    std::string pattern = (std::filesystem::temp_directory_path() / "kivo-test-").string() + std::string(6, 'X');
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace KIVO::Testing
