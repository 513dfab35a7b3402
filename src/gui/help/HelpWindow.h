#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace trimbelo::gui {

// One page of the help, from the contents list.
struct HelpPage {
    QString file; // "file-menu.html"
    QString title;
    QStringList keywords;
};

// The pages in contents order, with the keywords of their <meta name="keywords">.
std::vector<HelpPage> loadHelpPages(const QString& folder = QStringLiteral(":/help"));

// Where the help window goes on a screen's free area: beside the main window (its frame),
// on the side with room for it (the wider side when neither has), at the wanted size where
// it fits and never larger than the area, and wholly on it with its frame, whose margins
// the window manager adds around the rectangle given back.
// minimum: the least the window's own layout takes, which a narrow side cannot undercut.
QRect helpWindowPlace(const QRect& area, const QRect& beside, const QSize& wanted,
                      const QMargins& frame = {}, const QSize& minimum = {});

// The help: the pages on the right, their contents and a keyword search on the left.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // "" the contents page, "search" the keyword search, else a page ("a.html#part").
    void showTopic(const QString& topic);
    QString currentPage() const;

    // The keywords that start with text (case ignored), each with its pages.
    QStringList keywordsMatching(const QString& text) const;

private:
    void fillKeywords(const QString& text);
    void openKeyword();

    std::vector<HelpPage> pages_;
    std::map<QString, QStringList> keywordPages_; // lower-case keyword -> files
    std::map<QString, QString> keywordShown_;     // lower-case keyword -> as written
    QTabWidget* tabs_;
    QListWidget* contents_;
    QLineEdit* search_;
    QListWidget* keywords_;
    QTextBrowser* browser_;
};

} // namespace trimbelo::gui
