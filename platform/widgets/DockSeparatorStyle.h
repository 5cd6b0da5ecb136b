#pragma once
// A main window's own width of the splitter between its dock panels and
// its workspace. Set on the main window alone (QWidget::setStyle does not
// reach its children), it changes nothing else: a style sheet for the same
// rule would put every widget of the window under the style-sheet style,
// which makes building and showing each of them slower.
#include <QProxyStyle>

namespace platform {

class DockSeparatorStyle : public QProxyStyle {
public:
    /// The style is owned by the window and applied to it.
    static void apply(QWidget& mainWindow, int width);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    explicit DockSeparatorStyle(int width);

    int m_width;
};

}  // namespace platform
