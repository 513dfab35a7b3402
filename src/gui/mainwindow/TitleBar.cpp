#include "mainwindow/TitleBar.h"

#include "common/Texts.h"
#include "shared/UiText.h"

namespace trimbelo::gui {

namespace {
constexpr qsizetype kLongestShown = 50;
constexpr qsizetype kShortenedWidth = 43;
constexpr qsizetype kTailShown = 45;

bool isSeparator(QChar c) {
#ifdef _WIN32
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
#else
    return c == QLatin1Char('/');
#endif
}
} // namespace

QString titleLabel(const QString& fileName) {
    if (fileName.isEmpty()) {
        return ui(texts::kUntitled);
    }
    if (fileName.size() <= kLongestShown) {
        return QStringLiteral("[%1]").arg(fileName);
    }
    // The last separator, not looking at the first character.
    qsizetype p = fileName.size() - 1;
    while (p > 0 && !isSeparator(fileName.at(p))) {
        --p;
    }
    const qsizetype n = fileName.size() - p;
    // A last part of more than 42 characters leaves no room for the head; it is shown like
    // a name without separator, so nothing before the start of the name is ever taken.
    if (p > 0 && n <= kShortenedWidth) {
        return QStringLiteral("[%1 ... %2]")
            .arg(fileName.left(kShortenedWidth - n), fileName.mid(p + 1));
    }
    return QStringLiteral("[...%1]").arg(fileName.right(kTailShown));
}

QString windowCaption(const QString& fileName, bool modified) {
    return fillText(modified ? texts::kCaptionModified : texts::kCaption,
                    {ui(texts::kAppTitle), titleLabel(fileName)});
}

} // namespace trimbelo::gui
