/*
 * Converts between microsecond UTC timestamps and text in HTTP, ISO 8601 and ICU culture forms,
 * and to and from Unix seconds. Both readers collect their fields with Digits and hand them to
 * Compose, which checks the ranges and builds the instant. A reader reports bad text as an empty
 * optional; the Parse functions turn that into a FormatException, and the TryParse functions pass
 * it on. The HTTP and ISO writers split a timestamp into a day and a time within that day.
 */
#include "base/dates.h"

#include <array>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include "base/strings.h"

namespace KIVO {

namespace {

using namespace std::chrono;

// The index is the weekday number from 0 for Sunday, as weekday::c_encoding() gives it. The names
// stay English in any locale because the HTTP format fixes them.
constexpr std::array<const char*, 7> DAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> LONG_DAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
// Counted from 0, while chrono counts months from 1: the reader adds 1 to the index and
// FormatHttpDate subtracts it.
constexpr std::array<const char*, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Callers dereference their optional right after the check, so this must not return.
[[noreturn]] void Fail(std::string_view kind, std::string_view text) {
    throw FormatException(fmt::format("'{}' is no {}", text, kind));
}

// The comparison is case-sensitive: "nov" gives -1 where "Nov" gives 10.
template <size_t N>
int IndexOf(const std::array<const char*, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    return -1;
}

/// Exactly `digits` decimal digits at `at`, which moves past them; -1 when they are not there.
int Digits(std::string_view text, size_t& at, size_t digits) {
    // Both failures leave `at` where it was, so callers may read on and test all the results
    // together at the end.
    if (at + digits > text.size()) return -1;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return value;
}

/// A valid calendar date and time of day, else nothing.
std::optional<Timestamp> Compose(int year, int month, int day, int hour, int minute, int second,
                                 microseconds fraction = {}) {
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // Second 60 lets a leap second through; it becomes the start of the next minute, so 23:59:60
    // on 31 December gives 00:00:00 on 1 January. date.ok() refuses days such as 30 February.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
        return std::nullopt;
    }
    return Timestamp(sys_days(date)) + hours(hour) + minutes(minute) + seconds(second) + fraction;
}

// Takes exactly "hh:mm:ss". The bounds test before each clock[at++] keeps short text from being
// read past its end, and the final test of `at` refuses trailing characters.
std::optional<Timestamp> ClockAndDate(std::string_view clock, int year, int month, int day) {
    size_t at = 0;
    const int hour = Digits(clock, at, 2);
    const bool colon1 = at < clock.size() && clock[at++] == ':';
    const int minute = Digits(clock, at, 2);
    const bool colon2 = at < clock.size() && clock[at++] == ':';
    const int second = Digits(clock, at, 2);
    if (!colon1 || !colon2 || at != clock.size() || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    return Compose(year, month, day, hour, minute, second);
}

std::optional<Timestamp> ReadHttpDate(std::string_view text) {
    std::vector<std::string> words;
    // Commas become spaces and empty words are dropped, so the padded day in "Nov  6" makes no
    // extra word. The number of words then tells the three forms apart: 6, 4 or 5.
    for (const std::string& word : Split(ReplaceAll(Trim(text), ",", " "), ' ')) {
        if (!word.empty()) words.push_back(word);
    }
    // The whole word must be digits of that exact length, so "1994x" gives -1 like any other
    // failure.
    const auto number = [](const std::string& word, size_t digits) {
        size_t at = 0;
        const int value = Digits(word, at, digits);
        return at == word.size() ? value : -1;
    };
    if (words.size() == 6 && IndexOf(DAYS, words[0]) >= 0 && words[5] == "GMT") {
        // Sun, 06 Nov 1994 08:49:37 GMT
        const int month = IndexOf(MONTHS, words[2]);
        const int day = number(words[1], 2), year = number(words[3], 4);
        if (month < 0 || day < 0 || year < 0) return std::nullopt;
        return ClockAndDate(words[4], year, month + 1, day);
    }
    if (words.size() == 4 && IndexOf(LONG_DAYS, words[0]) >= 0 && words[3] == "GMT") {
        // Sunday, 06-Nov-94 08:49:37 GMT: a two-digit year before 70 is of this century.
        const std::vector<std::string> date = Split(words[1], '-');
        if (date.size() != 3) return std::nullopt;
        const int day = number(date[0], 2), month = IndexOf(MONTHS, date[1]), year = number(date[2], 2);
        if (month < 0 || day < 0 || year < 0) return std::nullopt;
        // 94 becomes 1994, 70 becomes 1970 and 69 becomes 2069.
        return ClockAndDate(words[2], year + (year < 70 ? 2000 : 1900), month + 1, day);
    }
    if (words.size() == 5 && IndexOf(DAYS, words[0]) >= 0) {
        // Sun Nov  6 08:49:37 1994
        const int month = IndexOf(MONTHS, words[1]);
        // This form pads the day with a space, which the splitting removed, so a day below 10
        // arrives as a single digit.
        const int day = words[2].size() == 1 ? number(words[2], 1) : number(words[2], 2);
        const int year = number(words[4], 4);
        if (month < 0 || day < 0 || year < 0) return std::nullopt;
        return ClockAndDate(words[3], year, month + 1, day);
    }
    return std::nullopt;
}

// Walks one cursor through the text from left to right, and accepts the result just when the
// cursor ends at the end of the text.
std::optional<Timestamp> ReadIso8601(std::string_view text) {
    size_t at = 0;
    const int year = Digits(text, at, 4);
    const bool dash1 = at < text.size() && text[at++] == '-';
    const int month = Digits(text, at, 2);
    const bool dash2 = at < text.size() && text[at++] == '-';
    const int day = Digits(text, at, 2);
    if (year < 0 || !dash1 || month < 0 || !dash2 || day < 0) return std::nullopt;
    // A date alone is midnight UTC. Past this point at least one more character exists, so
    // text[at] below is in bounds.
    if (at == text.size()) return Compose(year, month, day, 0, 0, 0);

    if (text[at] != 'T' && text[at] != 't' && text[at] != ' ') return std::nullopt;
    ++at;
    const int hour = Digits(text, at, 2);
    const bool colon = at < text.size() && text[at++] == ':';
    const int minute = Digits(text, at, 2);
    if (hour < 0 || !colon || minute < 0) return std::nullopt;
    int second = 0;
    microseconds fraction{};
    if (at < text.size() && text[at] == ':') {
        ++at;
        second = Digits(text, at, 2);
        if (second < 0) return std::nullopt;
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            ++at;
            int64_t scale = 100'000;
            const size_t first = at;
            // The scale falls tenfold with each digit: ".25" adds 2 * 100000 and 5 * 10000, which
            // is 250000 microseconds. After six digits it is 0, so longer fractions are cut, not
            // rounded.
            for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
                fraction += microseconds((text[at] - '0') * scale);  // digits past the sixth add nothing
            }
            if (at == first) return std::nullopt;
        }
    }

    int offset = 0;  // minutes east of UTC
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at++] == '-' ? -1 : 1;
        const int offsetHours = Digits(text, at, 2);
        int offsetMinutes = 0;
        // After "+01" the text ends and the minutes stay 0. "+01:" leads to a failed read of the
        // minutes and is refused.
        if (at < text.size()) {
            if (text[at] == ':') ++at;
            offsetMinutes = Digits(text, at, 2);
        }
        if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59) return std::nullopt;
        offset = sign * (offsetHours * 60 + offsetMinutes);
    }
    if (at != text.size()) return std::nullopt;
    const std::optional<Timestamp> local = Compose(year, month, day, hour, minute, second, fraction);
    if (!local) return std::nullopt;
    // Local time east of UTC is ahead of it, so the offset is subtracted: 00:30+01:00 becomes
    // 23:30Z of the day before.
    return *local - minutes(offset);
}

// Takes ownership of `format`. A null one, as ICU's factories may return, gives an empty string.
std::string FormatWithIcu(Timestamp time, icu::DateFormat* format, std::string_view timeZone) {
    if (!format) return "";
    const std::unique_ptr<icu::DateFormat> owned(format);
    if (!timeZone.empty()) {
        // The format owns the zone from here on. For a name it does not know, ICU returns its
        // unknown zone, which behaves as GMT.
        owned->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(std::string(timeZone))));
    }
    icu::UnicodeString text;
    owned->format(static_cast<UDate>(duration_cast<milliseconds>(time.time_since_epoch()).count()), text);
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

icu::Locale LocaleOf(std::string_view name) {
    // ICU wants a terminated C string, which a string_view does not promise, hence the copy.
    return name.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(name).c_str());
}

}  // namespace

Timestamp UtcNow() {
    return time_point_cast<microseconds>(system_clock::now());
}

Timestamp FromUnixSeconds(double seconds) {
    // Rounds to the nearest microsecond, so that a product just below a whole number does not lose
    // one.
    return Timestamp(microseconds(std::llround(seconds * 1e6)));
}

double ToUnixSeconds(Timestamp time) {
    // Counts up to 2^53 microseconds, about 285 years either side of 1970, turn into a double
    // exactly; the division may still round.
    return static_cast<double>(time.time_since_epoch().count()) / 1e6;
}

std::string FormatHttpDate(Timestamp time) {
    // floor, unlike a cast, goes back to the earlier day before 1970: one second before the epoch
    // is 23:59:59 on 31 December 1969, not a negative time on 1 January.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(floor<seconds>(time - day));
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", DAYS[weekday(day).c_encoding()],
                       unsigned(date.day()), MONTHS[unsigned(date.month()) - 1], int(date.year()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

Timestamp ParseHttpDate(std::string_view text) {
    const std::optional<Timestamp> time = ReadHttpDate(text);
    if (!time) Fail("HTTP date", text);
    return *time;
}

std::optional<Timestamp> TryParseHttpDate(std::string_view text) {
    return ReadHttpDate(text);
}

std::string FormatIso8601(Timestamp time, int offsetMinutes) {
    const Timestamp local = time + minutes(offsetMinutes);
    const sys_days day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss clock(local - day);
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", int(date.year()), unsigned(date.month()),
                    unsigned(date.day()), clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    if (const auto fraction = clock.subseconds().count(); fraction > 0) {
        // The leading zeros carry the value: 2500 microseconds become "002500" and then ".0025".
        // The loop ends because a fraction above 0 has a non-zero digit.
        std::string digits = fmt::format("{:06}", fraction);
        while (digits.ends_with('0')) digits.pop_back();
        text += "." + digits;
    }
    if (offsetMinutes == 0) return text + "Z";
    // The sign is written apart from the size, since -30 / 60 is 0 and would lose it; -30 gives
    // "-00:30".
    const int size = std::abs(offsetMinutes);
    return text + fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', size / 60, size % 60);
}

Timestamp ParseIso8601(std::string_view text) {
    const std::optional<Timestamp> time = ReadIso8601(Trim(text));
    // The message quotes the text as the caller gave it, before trimming.
    if (!time) Fail("ISO 8601 date", text);
    return *time;
}

std::optional<Timestamp> TryParseIso8601(std::string_view text) {
    return ReadIso8601(Trim(text));
}

int LocalUtcOffsetMinutes(Timestamp time) {
    const time_t seconds = system_clock::to_time_t(time_point_cast<system_clock::duration>(time));
    tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds and includes daylight saving time at that instant. Old local mean
    // times may have odd seconds, which are dropped: 3208 gives 53.
    return static_cast<int>(local.tm_gmtoff / 60);
}

std::string FormatCultureDateTime(Timestamp time, std::string_view localeName, std::string_view timeZone) {
    // The first style is the date's and the second the time's; the medium time style is the one
    // that brings the seconds.
    return FormatWithIcu(time,
                         icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium,
                                                                 LocaleOf(localeName)),
                         timeZone);
}

std::string FormatCultureDate(Timestamp time, std::string_view localeName, std::string_view timeZone) {
    return FormatWithIcu(time, icu::DateFormat::createDateInstance(icu::DateFormat::kShort, LocaleOf(localeName)),
                         timeZone);
}

std::string FormatCultureTime(Timestamp time, std::string_view localeName, std::string_view timeZone) {
    return FormatWithIcu(time, icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, LocaleOf(localeName)),
                         timeZone);
}

}  // namespace KIVO
