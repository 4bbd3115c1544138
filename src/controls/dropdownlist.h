// The style of a drop-down list: the list drops below its box, as a Win32 drop-down list does,
// never over it as some styles' pop-ups do.
#pragma once

#include <QProxyStyle>

// Set on one combo box with QWidget::setStyle; it must outlive the combo box.
class CDropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
