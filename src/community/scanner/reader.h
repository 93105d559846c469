#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KIVO::ProximityService {

/// What a decode found: the code's text.
struct DecodeResult {
    std::string text;
};

/// Asks work that has not begun to give up. Copies share one flag; safe on any thread.
class CancellationToken {
public:
    CancellationToken() : _cancelled(std::make_shared<std::atomic<bool>>(false)) {}
    bool IsCancellationRequested() const { return _cancelled->load(); }
    void Cancel() const { _cancelled->store(true); }
    bool operator==(const CancellationToken& other) const { return _cancelled == other._cancelled; }

private:
    std::shared_ptr<std::atomic<bool>> _cancelled;
};

/// Null when no code was found, the decoder failed or the scan was cancelled.
using DecodeCallback = std::function<void(std::shared_ptr<const DecodeResult>)>;

/// Decodes one camera picture on a worker.
class IReader {
public:
    virtual ~IReader() = default;
    /// `pixels` are 32-bit colours, red first in memory, the top row first; kept until the scan has reported.
    virtual void SetData(std::vector<uint32_t> pixels, int width, int height) = 0;
    /// Returns at once; `callback` runs once, on the worker, or at once when `token` is cancelled already.
    virtual void Scan(DecodeCallback callback, CancellationToken token) = 0;
};

/// QR and other codes through the decoder, with rotation on, trying the inverted picture when the upright one gives
/// nothing. Every scan ends with exactly one call of its callback.
class Reader final : public IReader {
public:
    void SetData(std::vector<uint32_t> pixels, int width, int height) override;
    void Scan(DecodeCallback callback, CancellationToken token) override;

    /// The worker's part of a scan of the stored picture: null when `token` was cancelled before it began, when
    /// nothing was found or when the decoder failed, which is logged.
    std::shared_ptr<const DecodeResult> DecodeTask(const CancellationToken& token) const;

    /// The decode itself, on the calling thread: null when nothing was found. Throws what the decoder throws.
    static std::shared_ptr<const DecodeResult> Decode(const std::vector<uint32_t>& pixels, int width, int height);

private:
    std::shared_ptr<const std::vector<uint32_t>> _pixels;
    int _width = 0, _height = 0;
};

}  // namespace KIVO::ProximityService
