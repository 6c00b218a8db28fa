#include "cli/json_text.h"

#include <cmath>
#include <cstdio>

namespace voltrix::cli {

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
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
                if (u < 0x20 || u == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                    json += escaped;
                } else {
                    json += c;
                }
        }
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
