#pragma once
// The settings store of the editor: QSettings under "Brakenfold"/"Dustwork" in the native format
// (a file in the user's configuration directory).
#include "base/settings_store.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace dw {

class TQtSettingsStore : public TSettingsStore {
public:
    TQtSettingsStore();                             // the user's settings
    explicit TQtSettingsStore(const QString& file); // the same format in a given file

    bool KeyExists() const override;
    std::optional<std::string> ReadString(const std::string& name) const override;
    std::optional<std::int32_t> ReadInteger(const std::string& name) const override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteInteger(const std::string& name, std::int32_t value) override;
    void Remove(const std::string& name) override;
    void Flush() override;
    void Reload() override;

    QString FileName() const { return FSettings->fileName(); }

private:
    // The stored key that matches name without regard to case; empty when none.
    QString FindKey(const std::string& name) const;
    void Write(const std::string& name, const QVariant& value);

    std::unique_ptr<QSettings> FSettings;
};

// The organisation and application the editor stores its settings under.
inline constexpr const char* SettingsOrganisation = "Brakenfold";
inline constexpr const char* SettingsApplication = "Dustwork";

} // namespace dw
