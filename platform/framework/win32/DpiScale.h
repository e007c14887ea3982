#pragma once

// Between the core's pixels, 96 to the inch, and a monitor's at its own
// dots per inch: the window's sizes and places go out multiplied, the
// mouse comes in divided. At a whole factor (192 dpi: 2) each of the core's
// pixels is a block of whole device pixels.
class DpiScale {
public:
    static constexpr int kCoreDpi = 96;

    DpiScale() = default;
    explicit DpiScale(int dpi) : m_dpi(dpi > 0 ? dpi : kCoreDpi) {}

    int Dpi() const { return m_dpi; }
    bool IsIdentity() const { return m_dpi == kCoreDpi; }
    bool IsWhole() const { return m_dpi % kCoreDpi == 0; }

    // A place or a length of the core's, on the device (rounded).
    int ToDevice(int value) const;
    // The core's pixel that a device pixel lies in (rounded down, also for
    // places left of or above the window).
    int ToCore(int value) const;
    // The core's pixels that cover a device length (rounded up).
    int LengthToCore(int value) const;

private:
    int m_dpi = kCoreDpi;
};
