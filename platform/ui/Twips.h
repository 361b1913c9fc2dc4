#pragma once
// Sizes are given in twips; the screen has 15 twips to a pixel.
namespace ui {
inline constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
} // namespace ui
