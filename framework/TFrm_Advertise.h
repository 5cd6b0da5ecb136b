#pragma once
// The start-up splash of the outpatient billing and medicine register
// programs: a borderless white window with a picture and four lines of
// text. A click closes it. It asks for no rights.
//
// ShowSplash runs the whole splash sequence before the main window is
// created: show the splash, wait two seconds while the application keeps
// handling events, then close it. A click during the wait closes it at
// once; the wait still runs to its end. The window is freed exactly once
// either way.
#include "TFrm_Base.h"

class QLabel;

namespace framework {

class WaitClock;

class TFrm_Advertise : public TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_Advertise(QWidget* parent = nullptr);

    /// The time the splash stays up: the difference of the date-times
    /// 2005-1-1 01:01:03 and 2005-1-1 01:01:01.
    static qint64 splashMilliseconds();
    /// The wait ShowSplash makes: splashMilliseconds(), or the whole number
    /// of milliseconds >= 0 in CLINIC_SPLASH_MILLISECONDS when it holds one
    /// (a machine that times its start-up sets it to 0).
    static qint64 splashWait();
    /// Shows a splash, waits on the clock and closes it (see above).
    static void ShowSplash(WaitClock& clock);

    QLabel* Img_Main = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormClick();
};

}  // namespace framework
