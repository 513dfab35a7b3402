/*
 * Turns the program's UTF-8 texts into QStrings for the widgets and back, with fillText() looking
 * for its placeholders in the translated text rather than in the English one.
 */
#include "shared/UiText.h"

#include <QCoreApplication>

namespace trimbelo::gui {

QString ui(std::string_view text) {
    // translate() needs a null-terminated key, which a string_view does not promise.
    const std::string key(text);
    return QCoreApplication::translate("trimbelo", key.c_str());
}

QString fillText(std::string_view pattern, const QStringList& values) {
    const QString translated = ui(pattern);
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < translated.size(); ++i) {
        const QChar c = translated.at(i);
        if (c == QLatin1Char('%') && i + 1 < translated.size()) {
            const QChar kind = translated.at(i + 1);
            // When the values run out, a placeholder stays as text: "%s of %d" with the single
            // value "3" gives "3 of %d".
            if ((kind == QLatin1Char('s') || kind == QLatin1Char('d')) && next < values.size()) {
                out += values.at(next++);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace trimbelo::gui
