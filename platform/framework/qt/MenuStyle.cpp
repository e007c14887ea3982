#include "platform/framework/qt/MenuStyle.h"

#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// The height of a separator row in the menus this program was drawn for.
constexpr int kSeparatorHeight = 9;

}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                  const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && item != nullptr && item->menuItemType == QStyleOptionMenuItem::Separator)
        size.setHeight(std::max(size.height(), kSeparatorHeight));
    return size;
}
