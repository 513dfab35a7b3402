/*
 * Sets up a QPlainTextEdit once, in its constructor. Long lines scroll sideways instead of
 * wrapping, so columns set in the fixed-pitch font stay aligned.
 */
#include "widgets/ReportView.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QFontDatabase>
#include <QScrollBar>

namespace trimbelo::gui {

ReportView::ReportView(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setAccessibleName(name);
    horizontalScrollBar()->setAccessibleName(fillText(texts::kScrollSideways, {name}));
    verticalScrollBar()->setAccessibleName(fillText(texts::kScrollUpDown, {name}));
}

} // namespace trimbelo::gui
