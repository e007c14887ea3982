#pragma once

#include <QProxyStyle>

// The application's style for popup menus, with separators that have a row
// of their own. Qt's styles give a separator two pixels, which the menu's
// border covers when the separator is the first or last item.
class MenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget) const override;
};
