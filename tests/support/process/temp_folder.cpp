#include "support/process/temp_folder.h"

#include <cstdlib>
#include <system_error>

namespace KIVO::Testing {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "kivo-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace KIVO::Testing
