#pragma once

#include <QPlainTextEdit>

namespace trimbelo::gui {

// A read-only box of lines in a fixed font that keep their length (a report, a log),
// named for screen readers, its scroll bars too.
class ReportView : public QPlainTextEdit {
    Q_OBJECT
public:
    ReportView(const QString& name, QWidget* parent = nullptr);
};

} // namespace trimbelo::gui
