#include "base/maker_info.h"

#include "base/settings.h"

namespace voltrix {

namespace {

constexpr const char* kDefaultWebAddress = "www.kelvane.com";
constexpr const char* kDefaultEmailAddress = "info@kelvane.com";

std::string SettingOr(Settings& settings, const char* key, const char* fallback) {
    const auto value = settings.GetSetting("Settings", key);
    return value && !value->empty() ? *value : std::string(fallback);
}

}  // namespace

std::string MakerWebAddress(Settings& settings) {
    return SettingOr(settings, "WebAddress", kDefaultWebAddress);
}

std::string MakerEmailAddress(Settings& settings) {
    return SettingOr(settings, "EmailAddress", kDefaultEmailAddress);
}

}  // namespace voltrix
