#include "base/clock_text.h"

#include <clocale>
#include <ctime>

namespace voltrix {

namespace {

std::tm ToTm(const DateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    std::mktime(&tm);  // fills in the weekday some formats need
    return tm;
}

std::string Format(const DateTime& t, const char* format) {
    const std::tm tm = ToTm(t);
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

}  // namespace

DateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string LocaleTimeText(const DateTime& t) {
    return Format(t, "%X");
}
std::string LocaleShortDateText(const DateTime& t) {
    return Format(t, "%x");
}

}  // namespace voltrix
