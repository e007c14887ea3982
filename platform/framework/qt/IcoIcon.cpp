/*
 * Decodes a .ico image from memory with Qt's image reader and gathers its pictures into one QIcon.
 */
#include "platform/framework/qt/IcoIcon.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

QIcon IconFromIco(std::span<const std::uint8_t> ico)
{
    QByteArray data(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        // A picture that fails to decode is skipped, and the others still go in.
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
