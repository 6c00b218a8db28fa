#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voltrix::cli {

// A JSON string literal of text: well-formed UTF-8 passed through, control
// characters escaped, and each byte that is not part of a UTF-8 character
// (a file name in another encoding) escaped as the character of its value.
std::string JsonString(const std::string& text);

// One JSON object built member by member, in the order they are added; a
// member added again replaces the earlier value in place.
class JsonObject {
  public:
    JsonObject& Add(const std::string& key, const std::string& value);
    JsonObject& Add(const std::string& key, const char* value);
    JsonObject& Add(const std::string& key, std::int64_t value);
    JsonObject& Add(const std::string& key, int value) {
        return Add(key, static_cast<std::int64_t>(value));
    }
    JsonObject& Add(const std::string& key, double value);
    JsonObject& Add(const std::string& key, bool value);
    JsonObject& AddNull(const std::string& key);
    // value is JSON text already (an object or array made here).
    JsonObject& AddRaw(const std::string& key, std::string value);
    JsonObject& Add(const std::string& key, const JsonObject& value) {
        return AddRaw(key, value.Text());
    }
    bool Has(const std::string& key) const;
    std::string Text() const;

  private:
    std::vector<std::pair<std::string, std::string>> members_;
};

// A JSON array of JSON texts.
std::string JsonArray(const std::vector<std::string>& items);
std::string JsonStringArray(const std::vector<std::string>& items);

}  // namespace voltrix::cli
