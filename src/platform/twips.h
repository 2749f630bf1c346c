// Window geometry is given in twips: 15 twips make one pixel.
#pragma once

constexpr int TwipsProPixel = 15;
constexpr int px(int twips) { return twips / TwipsProPixel; }
constexpr int twips(int pixel) { return pixel * TwipsProPixel; }
