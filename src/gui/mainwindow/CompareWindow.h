#pragma once

#include <QDialog>

#include <string>

namespace trimbelo::gui {

class ReportView;

// File, "Compare With...": the report of what differs between the configuration being
// edited and a file, as blent-cli diff prints it, in a read-only text box.
class CompareWindow : public QDialog {
    Q_OBJECT
public:
    CompareWindow(const std::string& fileName, const std::string& report, QWidget* parent);

    QString reportText() const;

private:
    ReportView* text_ = nullptr;
};

} // namespace trimbelo::gui
