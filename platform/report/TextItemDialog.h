#pragma once
// The small window in which the preview changes one printed text of a
// prepared report: the text in a multi-line box (ed_ItemText, all of it
// selected, so typing replaces it), 确定 / 取消. Enter starts a new line
// as texts may hold several; Ctrl+Enter is 确定.
#include <QDialog>

class QPlainTextEdit;

namespace platform::report {

class TextItemDialog : public QDialog {
    Q_OBJECT
public:
    explicit TextItemDialog(const QString& text, QWidget* parent = nullptr);
    QString text() const;

private:
    QPlainTextEdit* m_edit = nullptr;
};

}  // namespace platform::report
