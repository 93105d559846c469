#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace KIVO::Core::Tracking {

using Clock = std::chrono::system_clock;

class IDateTimeWrapper {
public:
    virtual ~IDateTimeWrapper() = default;
    virtual Clock::time_point GetDateTime() const = 0;
};

/// The device's clock.
class DateTimeWrapper final : public IDateTimeWrapper {
public:
    Clock::time_point GetDateTime() const override { return Clock::now(); }
};

class ISessionHandler {
public:
    virtual ~ISessionHandler() = default;
    virtual std::string GetSessionID() = 0;
};

/// An anonymous session id that lasts 8 hours from its start, however busy, and is held in memory only.
class SessionHandler final : public ISessionHandler {
public:
    static constexpr std::chrono::hours LIFETIME{8};

    explicit SessionHandler(std::shared_ptr<IDateTimeWrapper> dateTimeWrapper);
    std::string GetSessionID() override;

    std::shared_ptr<IDateTimeWrapper> dateTimeWrapper;

private:
    void Reset();

    Clock::time_point _created;
    std::string _trackingGuid;
};

/// 32 lower-case hexadecimal digits in groups of 8-4-4-4-12, random (version 4).
std::string NewGuidText();

}  // namespace KIVO::Core::Tracking
