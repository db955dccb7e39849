/*
 * Keeps the editor's named strings and integers in QSettings and makes the names case-insensitive,
 * whatever the file format does. Reads, writes and removals go through FindKey, which turns the
 * asked name into the spelling actually stored. A missing or unusable value is reported as
 * nullopt, so the caller can fall back on its own default. Changes are held by QSettings until it
 * syncs, which Flush forces.
 */
#include "qt_settings_store.h"

#include "base/text_case.h"

#include <charconv>

namespace dw {

TQtSettingsStore::TQtSettingsStore()
    : FSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, SettingsOrganisation,
                                            SettingsApplication)) {}

TQtSettingsStore::TQtSettingsStore(const QString& file)
    : FSettings(std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

bool TQtSettingsStore::KeyExists() const { return !FSettings->allKeys().isEmpty(); }

// The exact spelling is tried first and wins. Only on a miss are all keys compared without regard
// to case, and the first match is returned.
QString TQtSettingsStore::FindKey(const std::string& name) const {
    QString key = QString::fromStdString(name);
    if (FSettings->contains(key)) return key;
    const QStringList keys = FSettings->allKeys();
    for (const QString& k : keys)
        if (SameText(k.toStdString(), name)) return k;
    return {};
}

std::optional<std::string> TQtSettingsStore::ReadString(const std::string& name) const {
    QString key = FindKey(name);
    if (key.isEmpty()) return std::nullopt;
    return FSettings->value(key).toString().toStdString();
}

std::optional<std::int32_t> TQtSettingsStore::ReadInteger(const std::string& name) const {
    QString key = FindKey(name);
    if (key.isEmpty()) return std::nullopt;
    QVariant v = FSettings->value(key);
    // A value set through this object can still be held as an int and needs no parsing.
    if (v.typeId() == QMetaType::Int) return v.toInt();
    // The file holds text: only a whole 32-bit decimal number counts.
    std::string s = v.toString().toStdString();
    std::int32_t out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end pointer must reach the end of the text: "42" and "-5" pass, while "12px", " 7" and
    // "+7" do not. 2147483648 does not fit 32 bits and fails through ec.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return out;
}

void TQtSettingsStore::Write(const std::string& name, const QVariant& value) {
    const QString key = QString::fromStdString(name);
    // One value per name: a copy under another letter case goes.
    QString old = FindKey(name);
    // Without this, a name stored as "Font" and then written as "FONT" would exist twice, and the
    // exact-match rule in FindKey would make the result depend on the reader's spelling.
    if (!old.isEmpty() && old != key) FSettings->remove(old);
    FSettings->setValue(key, value);
}

void TQtSettingsStore::WriteString(const std::string& name, const std::string& value) {
    Write(name, QString::fromStdString(value));
}

void TQtSettingsStore::WriteInteger(const std::string& name, std::int32_t value) { Write(name, value); }

void TQtSettingsStore::Remove(const std::string& name) {
    const QString key = FindKey(name);
    // An empty key must not reach remove(): QSettings takes it as the whole current group and
    // would delete every setting.
    if (!key.isEmpty()) FSettings->remove(key);
}

void TQtSettingsStore::Flush() { FSettings->sync(); }

// QSettings merges on sync: the file is read again and only this object's own changes are laid over it.
void TQtSettingsStore::Reload() { FSettings->sync(); }

} // namespace dw
