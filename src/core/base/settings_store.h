#pragma once
// The settings store port: typed values by name, as the editor keeps them between runs.
// Value names compare without regard to case.
#include <cstdint>
#include <optional>
#include <string>

namespace dw {

class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;

    // False on a first start: nothing has ever been stored.
    virtual bool KeyExists() const = 0;
    // Empty optional: the value is missing.
    virtual std::optional<std::string> ReadString(const std::string& name) const = 0;
    // Empty optional: the value is missing or is not a 32-bit integer.
    virtual std::optional<std::int32_t> ReadInteger(const std::string& name) const = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
    virtual void WriteInteger(const std::string& name, std::int32_t value) = 0;
    virtual void Remove(const std::string& name) = 0;
    // Makes the writes durable (the store may buffer them).
    virtual void Flush() {}
    // Takes in what other running instances wrote since this store was read.
    virtual void Reload() {}
};

} // namespace dw
