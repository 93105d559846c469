#pragma once

namespace KIVO::App {

/// Small helpers that both the screens and the animations use.
struct Utils {
    /// At least 3500 MB of memory, 4 processors and 2000 MHz, asked of the host in that order.
    static bool IsHighEndDevice();
};

}  // namespace KIVO::App
