#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace KIVO {

/// An instant, in UTC, to the microsecond.
using Timestamp = std::chrono::sys_time<std::chrono::microseconds>;

Timestamp UtcNow();
/// Seconds since 1970-01-01 00:00:00 UTC, and back.
Timestamp FromUnixSeconds(double seconds);
double ToUnixSeconds(Timestamp time);

/// The form of HTTP's date fields: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string FormatHttpDate(Timestamp time);
/// That form, and the two older ones that HTTP still accepts ("Sunday, 06-Nov-94 08:49:37 GMT" and
/// "Sun Nov  6 08:49:37 1994"). Throws `FormatException`.
Timestamp ParseHttpDate(std::string_view text);
std::optional<Timestamp> TryParseHttpDate(std::string_view text);

/// "1994-11-06T08:49:37Z", with as many digits of fraction as it needs (up to six) and none when it is whole.
/// A non-zero `offsetMinutes` writes the local time of that offset with it: "1994-11-06T09:49:37+01:00".
std::string FormatIso8601(Timestamp time, int offsetMinutes = 0);
/// A date ("1994-11-06"), or a date and time with "T" or a space, optional seconds and fraction, and "Z", "±hh:mm",
/// "±hhmm" or "±hh". A time without an offset is read as UTC. Throws `FormatException`.
Timestamp ParseIso8601(std::string_view text);
std::optional<Timestamp> TryParseIso8601(std::string_view text);

/// The local time zone's distance from UTC at that instant, in minutes east.
int LocalUtcOffsetMinutes(Timestamp time);

/// The culture's usual short date and time with seconds, as its people write them ("1/2/70, 3:04:05 AM" in
/// en_US, "02.01.70, 03:04:05" in de_DE), in a time zone of the tz database ("Europe/Berlin"). Empty names are the
/// current culture and the local time zone.
std::string FormatCultureDateTime(Timestamp time, std::string_view localeName = {}, std::string_view timeZone = {});
std::string FormatCultureDate(Timestamp time, std::string_view localeName = {}, std::string_view timeZone = {});
std::string FormatCultureTime(Timestamp time, std::string_view localeName = {}, std::string_view timeZone = {});

}  // namespace KIVO
