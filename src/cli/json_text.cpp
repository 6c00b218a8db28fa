#include "cli/json_text.h"

#include <cmath>
#include <cstdio>

namespace voltrix::cli {

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0 when the
// byte there does not begin one (a stray continuation byte, an overlong
// form, a surrogate, a code point past 10FFFFh, a sequence cut short).
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

void AppendEscaped(std::string& json, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", value);
    json += escaped;
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            // A file name need not be UTF-8; a byte that is not stands as
            // the character of its value, so the text stays JSON.
            if (const std::size_t length = Utf8Length(text, at); length > 0) {
                json.append(text, at, length);
                at += length;
            } else {
                AppendEscaped(json, u);
                ++at;
            }
            continue;
        }
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (u < 0x20 || u == 0x7F)
                    AppendEscaped(json, u);
                else
                    json += c;
        }
        ++at;
    }
    return json + "\"";
}

JsonObject& JsonObject::AddRaw(const std::string& key, std::string value) {
    for (auto& member : members_)
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    members_.emplace_back(key, std::move(value));
    return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const std::string& value) {
    return AddRaw(key, JsonString(value));
}

JsonObject& JsonObject::Add(const std::string& key, const char* value) {
    return AddRaw(key, JsonString(value));
}

JsonObject& JsonObject::Add(const std::string& key, std::int64_t value) {
    return AddRaw(key, std::to_string(value));
}

JsonObject& JsonObject::Add(const std::string& key, double value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value))
        return AddNull(key);
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return AddRaw(key, text);
}

JsonObject& JsonObject::Add(const std::string& key, bool value) {
    return AddRaw(key, value ? "true" : "false");
}

JsonObject& JsonObject::AddNull(const std::string& key) {
    return AddRaw(key, "null");
}

bool JsonObject::Has(const std::string& key) const {
    for (const auto& member : members_)
        if (member.first == key)
            return true;
    return false;
}

std::string JsonObject::Text() const {
    std::string json = "{";
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i > 0)
            json += ", ";
        json += JsonString(members_[i].first) + ": " + members_[i].second;
    }
    return json + "}";
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string json = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            json += ", ";
        json += items[i];
    }
    return json + "]";
}

std::string JsonStringArray(const std::vector<std::string>& items) {
    std::vector<std::string> quoted;
    quoted.reserve(items.size());
    for (const auto& item : items)
        quoted.push_back(JsonString(item));
    return JsonArray(quoted);
}

}  // namespace voltrix::cli
