/*
 * Keeps settings in a map that ignores the case of names, each value being either a text or a
 * 32-bit integer. Reads never convert: asking for the other type gives nullopt, just like an
 * absent name. Writes replace the old value whatever its type.
 */
#include "base/memory_store.h"

#include "base/text_case.h"

namespace dw {

bool TMemorySettingsStore::NoCase::operator()(const std::string& a, const std::string& b) const {
    return LessText(a, b);
}

std::optional<std::string> TMemorySettingsStore::ReadString(const std::string& name) const {
    auto it = FValues.find(name);
    if (it == FValues.end()) return std::nullopt;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

std::optional<std::int32_t> TMemorySettingsStore::ReadInteger(const std::string& name) const {
    auto it = FValues.find(name);
    if (it == FValues.end()) return std::nullopt;
    if (auto i = std::get_if<std::int32_t>(&it->second)) return *i;
    return std::nullopt;
}

// The type must match too: a stored text "1" does not equal the integer 1.
bool TMemorySettingsStore::Holds(const std::string& name, const Value& value) const {
    auto it = FValues.find(name);
    return it != FValues.end() && it->second == value;
}

void TMemorySettingsStore::WriteString(const std::string& name, const std::string& value) {
    FValues.erase(name); // the name keeps the case it is written with
    FValues.emplace(name, value);
    // Remove does not reset this, so once written to, the key exists even with no values left.
    FExists = true;
    ++FWrites;
}

void TMemorySettingsStore::WriteInteger(const std::string& name, std::int32_t value) {
    FValues.erase(name);
    FValues.emplace(name, value);
    FExists = true;
    ++FWrites;
}

} // namespace dw
