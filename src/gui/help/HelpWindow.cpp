#include "help/HelpWindow.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace trimbelo::gui {

namespace {

// A file that can't be opened reads as empty text, so a missing contents file gives no pages and a
// missing page gives no keywords.
QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

// Reads the first matching tag, which must have name before content and both in double quotes.
// Content of "Print, print preview,," gives "Print" and "print preview"; empty parts are dropped.
QStringList metaKeywords(const QString& html) {
    static const QRegularExpression meta(
        QStringLiteral(R"re(<meta\s+name="keywords"\s+content="([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = meta.match(html);
    QStringList out;
    if (m.hasMatch()) {
        for (const QString& k : m.captured(1).split(QLatin1Char(','))) {
            if (!k.trimmed().isEmpty()) {
                out << k.trimmed();
            }
        }
    }
    return out;
}

} // namespace

std::vector<HelpPage> loadHelpPages(const QString& folder) {
    std::vector<HelpPage> pages;
    const QStringList lines =
        readText(folder + QStringLiteral("/contents.txt")).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // A line is a file and a title split at the first bar: "file-menu.html|File Menu" has its
        // bar at 14. Lines without a bar (-1) or with nothing before it (0) are skipped, which
        // covers blank lines. Later bars stay in the title, and trimming removes a carriage
        // return.
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar <= 0) {
            continue;
        }
        HelpPage p;
        p.file = line.left(bar).trimmed();
        p.title = line.mid(bar + 1).trimmed();
        p.keywords = metaKeywords(readText(folder + QLatin1Char('/') + p.file));
        pages.push_back(p);
    }
    return pages;
}

// Qt::Window gives it a window of its own even when it has a parent, which still owns it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("helpWindow");
    setWindowTitle(ui(texts::kHelpCaption));
    // Help left open does not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    pages_ = loadHelpPages();
    for (const HelpPage& p : pages_) {
        for (const QString& k : p.keywords) {
            // Spellings that differ in case share one entry. "Print" on one page and "print" on a
            // later one list both files, while emplace() keeps the first spelling, "Print", for
            // display.
            keywordPages_[k.toLower()] << p.file;
            keywordShown_.emplace(k.toLower(), k);
        }
    }

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("helpTabs");
    contents_ = new QListWidget(tabs_);
    contents_->setObjectName("helpContents");
    for (const HelpPage& p : pages_) {
        auto* item = new QListWidgetItem(p.title, contents_);
        item->setData(Qt::UserRole, p.file);
    }
    tabs_->addTab(contents_, ui(texts::kHelpContentsTab));

    auto* searchPage = new QWidget(tabs_);
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* prompt = new QLabel(ui(texts::kHelpKeywordPrompt), searchPage);
    prompt->setWordWrap(true);
    search_ = new QLineEdit(searchPage);
    search_->setObjectName("helpSearch");
    keywords_ = new QListWidget(searchPage);
    keywords_->setObjectName("helpKeywords");
    auto* show = new QPushButton(ui(texts::kHelpShow), searchPage);
    show->setObjectName("helpShow");
    searchLayout->addWidget(prompt);
    searchLayout->addWidget(search_);
    searchLayout->addWidget(keywords_, 1);
    searchLayout->addWidget(show);
    tabs_->addTab(searchPage, ui(texts::kHelpSearchTab));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("helpBrowser");
    browser_->setSearchPaths({QStringLiteral(":/help")});
    browser_->setOpenExternalLinks(false);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    browser_->setMinimumWidth(360);
    splitter->setSizes({220, 520});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(780, 560);

    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toString()); });
    // Whether a single click activates an item depends on the platform, so clicks are handled too.
    // Where both signals arrive, the same page is just requested twice.
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toString()); });
    // The contents list marks the page shown, however it was reached (topic, link, search).
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        for (int row = 0; row < contents_->count(); ++row) {
            // fileName() leaves out the "#part" of a link, so a jump within a page still finds its
            // entry. Setting the current row raises neither itemClicked nor itemActivated, so this
            // does not call showTopic() again.
            if (contents_->item(row)->data(Qt::UserRole).toString() == url.fileName()) {
                contents_->setCurrentRow(row);
                return;
            }
        }
        contents_->setCurrentRow(-1);
    });
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::fillKeywords);
    connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::openKeyword);
    connect(keywords_, &QListWidget::itemActivated, this, &HelpWindow::openKeyword);
    connect(show, &QPushButton::clicked, this, &HelpWindow::openKeyword);
    // Empty text lists all keywords. The first page is opened after the connects so that its
    // sourceChanged signal already reaches the contents list.
    fillKeywords({});
    showTopic({});
}

QRect helpWindowPlace(const QRect& area, const QRect& beside, const QSize& wanted,
                      const QMargins& frame, const QSize& minimum) {
    // Narrower than this it shows too little of a page to be of use beside the window, and
    // narrower than its layout's least the window would not go.
    const int narrowest =
        std::min(area.width(), std::max(400, minimum.width() + frame.left() + frame.right()));
    // Placed as the frame, given back as what lies inside it.
    QSize size = wanted.grownBy(frame).boundedTo(area.size());
    const int rightRoom = area.right() - beside.right();
    const int leftRoom = beside.left() - area.left();
    const bool right = rightRoom >= size.width() || rightRoom >= leftRoom;
    const int room = right ? rightRoom : leftRoom;
    if (room < size.width()) {
        size.setWidth(std::min(size.width(), std::max(room, narrowest)));
    }
    int x = right ? beside.right() + 1 : beside.left() - size.width();
    x = std::clamp(x, area.left(), area.right() + 1 - size.width());
    const int y = std::clamp(beside.top(), area.top(), area.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size).marginsRemoved(frame);
}

void HelpWindow::showTopic(const QString& topic) {
    // The search topic changes just the tab and the focus; the page on show stays.
    if (topic == QLatin1String("search")) {
        tabs_->setCurrentIndex(1);
        search_->setFocus();
        return;
    }
    const QString page = topic.isEmpty() ? QStringLiteral("index.html") : topic;
    // The page name is joined on before the URL is parsed, so "a.html#part" yields a fragment and
    // the browser scrolls to it.
    browser_->setSource(QUrl(QStringLiteral("qrc:/help/") + page));
    if (topic.isEmpty()) {
        tabs_->setCurrentIndex(0);
    }
}

QString HelpWindow::currentPage() const {
    return browser_->source().fileName();
}

// Matches by prefix on the lower-case keys, so " Pr" finds "Print". Results come in the map's key
// order, and empty text matches everything.
QStringList HelpWindow::keywordsMatching(const QString& text) const {
    QStringList out;
    const QString key = text.trimmed().toLower();
    for (const auto& [lower, shown] : keywordShown_) {
        if (lower.startsWith(key)) {
            out << shown;
        }
    }
    return out;
}

void HelpWindow::fillKeywords(const QString& text) {
    keywords_->clear();
    keywords_->addItems(keywordsMatching(text));
    if (keywords_->count() > 0) {
        // Preselecting the first match lets Enter in the search field open it. With no match there
        // is no current item, and openKeyword() does nothing.
        keywords_->setCurrentRow(0);
    }
}

void HelpWindow::openKeyword() {
    const QListWidgetItem* item = keywords_->currentItem();
    if (item == nullptr) {
        return;
    }
    // The list shows keywords as written, so the text is lowered again to get the map's key. Of
    // several pages, the first in contents order opens.
    const auto it = keywordPages_.find(item->text().toLower());
    if (it != keywordPages_.end() && !it->second.isEmpty()) {
        showTopic(it->second.front());
    }
}

} // namespace trimbelo::gui
