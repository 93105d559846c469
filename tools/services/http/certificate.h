#pragma once

#include <filesystem>

namespace KIVO::Services {

/// The PEM files of a self-signed certificate for "localhost" and 127.0.0.1.
struct Certificate {
    /// What a client takes as its extra CA file.
    std::filesystem::path file;
    /// Readable by its owner only.
    std::filesystem::path keyFile;

    /// The certificate in `folder`. It is made when the folder holds none, or one that has expired.
    static Certificate In(const std::filesystem::path& folder);
};

}  // namespace KIVO::Services
