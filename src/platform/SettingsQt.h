#pragma once

#include "settings/SettingsStore.h"

#include <QSettings>
#include <QString>

namespace trimbelo {

// The settings store on QSettings in the user's scope (on Linux the file
// $XDG_CONFIG_HOME/Dravelle/Blent.conf), with the same value names and kinds as the
// registry key of the original platform. Each write is synced at once, so the values
// survive an abnormal end of the program.
class QtSettingsStore : public SettingsStore {
public:
    explicit QtSettingsStore(const QString& organisation = QStringLiteral("Dravelle"),
                             const QString& application = QStringLiteral("Blent"));

    std::optional<std::string> readString(std::string_view name) const override;
    std::optional<std::uint32_t> readNumber(std::string_view name) const override;
    void writeString(std::string_view name, std::string_view value) override;
    void writeNumber(std::string_view name, std::uint32_t value) override;

    // Where the values live (for messages and tests).
    QString fileName() const { return settings_.fileName(); }

private:
    mutable QSettings settings_;
};

} // namespace trimbelo
