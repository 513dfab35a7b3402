/*
 * Keeps settings in QSettings, turning UTF-8 names and text into QString and back. Reads give
 * nothing for a value that is absent or does not convert, and each write calls sync before it
 * returns.
 */
#include "SettingsQt.h"

#include <QVariant>

namespace trimbelo {

namespace {
QString key(std::string_view name) {
    // The size goes along because a string_view need not end in a zero byte.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
} // namespace

QtSettingsStore::QtSettingsStore(const QString& organisation, const QString& application)
    : settings_(QSettings::UserScope, organisation, application) {}

std::optional<std::string> QtSettingsStore::readString(std::string_view name) const {
    const QVariant v = settings_.value(key(name));
    if (!v.isValid() || !v.canConvert<QString>()) {
        return std::nullopt;
    }
    return v.toString().toStdString();
}

std::optional<std::uint32_t> QtSettingsStore::readNumber(std::string_view name) const {
    const QVariant v = settings_.value(key(name));
    if (!v.isValid()) {
        return std::nullopt;
    }
    // The file holds numbers as text; anything that is not a 32-bit number is missing.
    bool ok = false;
    const qulonglong n = v.toString().trimmed().toULongLong(&ok);
    // The limit is tested in 64 bits, before the cast could wrap: 4294967296 would become 0.
    if (!ok || n > 0xFFFFFFFFull) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(n);
}

void QtSettingsStore::writeString(std::string_view name, std::string_view value) {
    settings_.setValue(key(name),
                       QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    settings_.sync();
}

void QtSettingsStore::writeNumber(std::string_view name, std::uint32_t value) {
    // Stored as unsigned, so that values above 2147483647 are not written as negative numbers.
    settings_.setValue(key(name), QVariant::fromValue(static_cast<uint>(value)));
    settings_.sync();
}

} // namespace trimbelo
