#pragma once
// A settings store held in memory: what tests and batch tools use instead of the user's profile.
#include "base/settings_store.h"

#include <map>
#include <string>
#include <variant>

namespace dw {

class TMemorySettingsStore : public TSettingsStore {
public:
    using Value = std::variant<std::string, std::int32_t>;

    bool KeyExists() const override { return FExists; }
    std::optional<std::string> ReadString(const std::string& name) const override;
    std::optional<std::int32_t> ReadInteger(const std::string& name) const override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteInteger(const std::string& name, std::int32_t value) override;

    void Remove(const std::string& name) override { FValues.erase(name); }
    bool Has(const std::string& name) const { return FValues.count(name) != 0; }
    std::size_t Count() const { return FValues.size(); }
    int Writes() const { return FWrites; }

    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Map = std::map<std::string, Value, NoCase>;
    const Map& Values() const { return FValues; }
    // The value stored under name (any case) equals value.
    bool Holds(const std::string& name, const Value& value) const;

private:
    Map FValues;
    bool FExists = false;
    int FWrites = 0;
};

} // namespace dw
