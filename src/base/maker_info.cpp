#include "base/maker_info.h"

#include "base/platform.h"

namespace voltrix {

namespace {

constexpr const char* kDefaultWebAddress = "www.kelvane.com";
constexpr const char* kDefaultEmailAddress = "info@kelvane.com";

std::string SettingOr(Platform& platform, const char* key, const char* fallback) {
    const auto value = platform.GetSetting("Settings", key);
    return value && !value->empty() ? *value : std::string(fallback);
}

}  // namespace

std::string MakerWebAddress(Platform& platform) {
    return SettingOr(platform, "WebAddress", kDefaultWebAddress);
}

std::string MakerEmailAddress(Platform& platform) {
    return SettingOr(platform, "EmailAddress", kDefaultEmailAddress);
}

}  // namespace voltrix
