#pragma once
// The ping window: each press of "开始" sends one ICMP echo to the target
// and writes a time-stamped block to the log below. The echo is awaited on
// the window's thread (at most the receive time-out).
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace linkset {

class IcmpEcho;

class TFrm_Ping : public QDialog {
    Q_OBJECT
public:
    /// echo: the ICMP client (default: the system's).
    explicit TFrm_Ping(QWidget* parent = nullptr, IcmpEcho* echo = nullptr);

    /// The receive time-out of one echo.
    static constexpr int kReceiveTimeoutMs = 5000;
    /// The log is emptied before a line is added when it holds more lines.
    static constexpr int kMaxLogLines = 500;

    QLineEdit* txt_Svr() const { return m_svr; }
    QPlainTextEdit* txt_Info() const { return m_info; }

    /// One echo and its log block; true when the target passed. An error of
    /// the ICMP client is thrown (IcmpError), the block ending after its
    /// "目标:" line.
    bool PingTarget(const QString& target);
    /// Appends one line: stamped, "MM-dd hh:mm:ss", a blank and the trimmed
    /// text; else the text unchanged.
    void AddLogLine(const QString& text, bool stamped);
    /// Lines in the log.
    int logLineCount() const { return m_lineCount; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void btn_StartClick();
    void btn_StopClick();
    void addHelpText();

    IcmpEcho& m_echo;
    QLineEdit* m_svr = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPlainTextEdit* m_info = nullptr;
    int m_lineCount = 0;
};

}  // namespace linkset
