// Finds a picture in a screenshot, pixel for pixel.
//   find_picture SCREEN.png PICTURE.png [--on-black]
// Prints "X Y W H": where PICTURE's top-left corner lies in SCREEN, and how
// much of PICTURE from that corner is there exactly (the part a window
// smaller than the picture shows). Exit status 1 when no place shows even
// PICTURE's top-left corner. With --on-black, every pixel of SCREEN
// outside that rectangle must be black too (status 1 otherwise).

#include <QImage>

#include <cstdio>
#include <cstring>

namespace {

// A corner this large, matched exactly, names one place on a screen.
constexpr int kCorner = 32;

bool RowMatches(const QImage& screen, int x, int y, const QImage& picture, int row, int width)
{
    return std::memcmp(screen.constScanLine(y) + x * 4, picture.constScanLine(row), std::size_t(width) * 4) == 0;
}

bool CornerAt(const QImage& screen, int x, int y, const QImage& picture)
{
    for (int row = 0; row < kCorner; ++row) {
        if (!RowMatches(screen, x, y + row, picture, row, kCorner))
            return false;
    }
    return true;
}

bool BlackOutside(const QImage& screen, const QRect& inside)
{
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if (!inside.contains(x, y) && (row[x] & 0xFFFFFFu) != 0)
                return false;
        }
    }
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: find_picture SCREEN.png PICTURE.png [--on-black]\n");
        return 2;
    }
    const bool onBlack = argc > 3 && std::strcmp(argv[3], "--on-black") == 0;
    const QImage screen = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || picture.isNull() || picture.width() < kCorner || picture.height() < kCorner) {
        std::fprintf(stderr, "find_picture: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    for (int y = 0; y + kCorner <= screen.height(); ++y) {
        for (int x = 0; x + kCorner <= screen.width(); ++x) {
            if (!CornerAt(screen, x, y, picture))
                continue;
            int width = kCorner;
            while (x + width < screen.width() && width < picture.width() &&
                   screen.pixel(x + width, y) == picture.pixel(width, 0))
                ++width;
            int height = 0;
            while (y + height < screen.height() && height < picture.height() &&
                   RowMatches(screen, x, y + height, picture, height, width))
                ++height;
            std::printf("%d %d %d %d\n", x, y, width, height);
            return onBlack && !BlackOutside(screen, QRect(x, y, width, height)) ? 1 : 0;
        }
    }
    return 1;
}
