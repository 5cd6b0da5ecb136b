#pragma once
// The dialog that hosts a child window for a modal run. It carries the
// window's objectName (so the dialog service logs the window's name), title
// and size; closing it asks the window first; the window closing itself ends
// the run. Return, Enter and Escape belong to the window: the frame neither
// presses a default button nor rejects on them, so Enter can move the focus
// and a window is only closed through its close query. The window sees the
// frame's activation (QEvent::WindowActivate) as it does in a sub-window.
// The frame opens centred on the screen.
#include <QDialog>
#include <QPointer>

namespace platform {

class ModalFrame : public QDialog {
    Q_OBJECT
public:
    ModalFrame(QWidget* hosted, QWidget* owner);
    ~ModalFrame() override;

    QWidget* hostedWindow() const { return m_hosted; }
    /// The result the run ends with when the window closes itself (default Rejected).
    void setPendingResult(int result) { m_pendingResult = result; }
    int pendingResult() const { return m_pendingResult; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void hostedClosed();

    QPointer<QWidget> m_hosted;
    int m_pendingResult = QDialog::Rejected;
    bool m_placed = false;
};

}  // namespace platform
