#pragma once

// Where a picture goes on a screen or window of another size: scaled by one
// factor for both axes so that it fills the target's tighter dimension,
// centred, the rest left for black. A whole factor keeps every source pixel
// a crisp square block; any other factor calls for a smooth scale.
struct SheetFit {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The whole scale factor when there is one, else 0.
    int wholeFactor = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool IsCrisp() const { return wholeFactor > 0; }

    // The place of a source of sourceWidth x sourceHeight in a target of
    // targetWidth x targetHeight; empty when either has no pixels.
    static SheetFit Compute(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    // The same in a target that may be larger than the screen of
    // limitWidth x limitHeight: the picture is made no larger than the
    // screen, which is all of it anyone sees, and centred in the target.
    static SheetFit ComputeWithin(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                                  int limitWidth, int limitHeight);
    // True when factor is a whole number: showing a picture at that factor
    // needs no smoothing.
    static bool IsWholeFactor(double factor);
};
