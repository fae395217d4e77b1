#include "demo/DemoPictures.h"

#include "common/PcColours.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

struct Rgb {
    double R = 0;
    double G = 0;
    double B = 0;
};

// A pixel's centre on the picture as it is shown: the height runs from 0 to 1
// and the width from 0 to the shown width over the height, so that circles
// come out round also where the pixels were not square.
struct Place {
    double U = 0;
    double V = 0;
};

struct Canvas {
    int Width = 0;
    int Height = 0;
    double Aspect = 1; // shown width over shown height

    Place At(int x, int y) const { return {(x + 0.5) / Width * Aspect, (y + 0.5) / Height}; }
};

// CGA and EGA modes filled a 4:3 monitor whatever their pixel count.
constexpr double MonitorAspect = 4.0 / 3.0;

// The test card's colours by name: the PC's sixteen, in their BIOS order.
using namespace PcColour;

// CGA palette 1: the background (black here) and cyan, magenta and white.
enum CgaColour : std::uint8_t { CgaBackground, CgaCyan, CgaMagenta, CgaWhite };
constexpr std::uint8_t CgaBackgroundByte = Black << 4;  // high nibble: background colour
constexpr std::uint8_t CgaForegroundByte = 0x40 | 0x20; // colour, palette 1, bright

double Clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

Rgb Mix(const Rgb& from, const Rgb& to, double t) {
    t = Clamp01(t);
    return {from.R + (to.R - from.R) * t, from.G + (to.G - from.G) * t,
            from.B + (to.B - from.B) * t};
}

double Distance(const Place& place, double u, double v) {
    return std::hypot(place.U - u, place.V - v);
}

std::uint8_t ToByte(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// Fully saturated colour of a hue from 0 (red) round to 1 (red again).
Rgb Hue(double hue) {
    const double h = (hue - std::floor(hue)) * 6.0;
    return {255.0 * Clamp01(std::fabs(h - 3.0) - 1.0), 255.0 * Clamp01(2.0 - std::fabs(h - 2.0)),
            255.0 * Clamp01(2.0 - std::fabs(h - 4.0))};
}

template <typename ColourAt>
std::vector<std::uint8_t> PaintRgb(const Canvas& canvas, ColourAt colourAt) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(canvas.Width) * static_cast<size_t>(canvas.Height) * 3);
    for (int y = 0; y < canvas.Height; ++y) {
        for (int x = 0; x < canvas.Width; ++x) {
            const Rgb colour = colourAt(canvas.At(x, y));
            rgb.push_back(ToByte(colour.R));
            rgb.push_back(ToByte(colour.G));
            rgb.push_back(ToByte(colour.B));
        }
    }
    return rgb;
}

template <typename IndexAt>
std::vector<std::uint8_t> PaintIndexed(const Canvas& canvas, IndexAt indexAt) {
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<size_t>(canvas.Width) * static_cast<size_t>(canvas.Height));
    for (int y = 0; y < canvas.Height; ++y)
        for (int x = 0; x < canvas.Width; ++x)
            indices.push_back(indexAt(canvas.At(x, y)));
    return indices;
}

PcxImage EmptyPicture(const Canvas& canvas, int bitsPerPixel, int planes) {
    PcxImage picture;
    picture.Width = canvas.Width;
    picture.Height = canvas.Height;
    picture.BitsPerPixel = bitsPerPixel;
    picture.Planes = planes;
    return picture;
}

// Sun over the sea: a sky of evening colours, hills either side, and the sun's
// glitter on the water. 24-bit colour.
Rgb SunsetAt(const Place& p) {
    constexpr double Horizon = 0.62;
    constexpr double SunU = 2.0 / 3.0, SunV = 0.50, SunRadius = 0.10;
    const Rgb glow{255, 205, 120};
    if (p.V < Horizon) {
        const double t = p.V / Horizon;
        Rgb sky = t < 0.55 ? Mix({18, 22, 72}, {130, 52, 120}, t / 0.55)
                           : Mix({130, 52, 120}, {255, 170, 85}, (t - 0.55) / 0.45);
        const double fromSun = Distance(p, SunU, SunV);
        if (fromSun < SunRadius)
            sky = Mix({255, 240, 170}, {255, 200, 110}, fromSun / SunRadius);
        else
            sky = Mix(sky, glow, 0.55 * std::exp(-(fromSun - SunRadius) / 0.07));
        const double side = std::fabs(p.U - SunU) / SunU;
        const double hillTop =
            Horizon - (0.008 + 0.10 * std::pow(side, 1.4) + 0.012 * std::sin(p.U * 21.0));
        if (p.V > hillTop)
            return Mix({48, 22, 62}, {30, 14, 44}, (p.V - hillTop) / 0.08);
        return sky;
    }
    const double depth = (p.V - Horizon) / (1.0 - Horizon);
    Rgb sea = Mix({95, 48, 98}, {10, 14, 46}, depth);
    const double ripple = std::sin(p.V * 320.0 / (0.3 + depth) + std::sin(p.U * 37.0) * 1.7);
    const double bandHalfWidth = 0.05 + 0.16 * depth;
    const double off = std::fabs(p.U - SunU) / bandHalfWidth;
    if (off < 1.0 && ripple > 0.15)
        sea = Mix(sea, glow, 0.8 * (1.0 - off * off) * (1.0 - 0.5 * depth));
    else if (ripple > 0.9)
        sea = Mix(sea, {140, 90, 140}, 0.25 * (1.0 - depth));
    return sea;
}

DemoPicture Sunset() {
    const Canvas canvas{400, 300, 400.0 / 300.0};
    PcxImage picture = EmptyPicture(canvas, 8, 3);
    PackRgbPixels(PaintRgb(canvas, SunsetAt), picture);
    return {"SUNSET.PCX", picture};
}

// Every hue from left to right, from white at the top through the full colours
// to black at the bottom. 24-bit colour.
DemoPicture Spectrum() {
    const Canvas canvas{320, 240, 320.0 / 240.0};
    PcxImage picture = EmptyPicture(canvas, 8, 3);
    auto colourAt = [&](const Place& p) {
        const Rgb hue = Hue(p.U / canvas.Aspect);
        if (p.V < 0.5)
            return Mix({255, 255, 255}, hue, p.V / 0.5);
        return Mix(hue, {0, 0, 0}, (p.V - 0.5) / 0.5);
    };
    PackRgbPixels(PaintRgb(canvas, colourAt), picture);
    return {"SPECTRUM.PCX", picture};
}

// A target of rings in the four colours of CGA palette 1 on diagonal stripes,
// with a diamond in each corner. 320x200, 2 bits a pixel.
DemoPicture Rings() {
    const Canvas canvas{320, 200, MonitorAspect};
    PcxImage picture = EmptyPicture(canvas, 2, 1);
    picture.HeaderPalette[0] = CgaBackgroundByte;
    picture.HeaderPalette[3] = CgaForegroundByte;
    const double centreU = MonitorAspect / 2;
    auto indexAt = [&](const Place& p) -> std::uint8_t {
        static constexpr std::uint8_t RingColours[] = {CgaWhite, CgaMagenta, CgaCyan,
                                                       CgaBackground};
        const double fromCentre = Distance(p, centreU, 0.5);
        if (fromCentre < 0.44) {
            const int ring = static_cast<int>(fromCentre / 0.055);
            return RingColours[ring % 4];
        }
        for (double cornerU : {0.14, MonitorAspect - 0.14})
            for (double cornerV : {0.14, 0.86})
                if (std::fabs(p.U - cornerU) + std::fabs(p.V - cornerV) < 0.11)
                    return CgaMagenta;
        const int stripe = static_cast<int>(std::floor((p.U + p.V) * 18.0));
        return stripe % 3 == 0 ? CgaCyan : CgaBackground;
    };
    PackIndexedPixels(PaintIndexed(canvas, indexAt), picture);
    return {"RINGS.PCX", picture};
}

// A test card in all sixteen EGA colours: bright bars, dark bars, grey steps,
// and a ring over them. 640x350, 4 planes of 1 bit.
DemoPicture TestCard() {
    const Canvas canvas{640, 350, MonitorAspect};
    PcxImage picture = EmptyPicture(canvas, 1, 4);
    for (size_t i = 0; i < 16; ++i) {
        picture.HeaderPalette[i * 3] = PcColours[i].Red;
        picture.HeaderPalette[i * 3 + 1] = PcColours[i].Green;
        picture.HeaderPalette[i * 3 + 2] = PcColours[i].Blue;
    }
    auto indexAt = [&](const Place& p) -> std::uint8_t {
        static constexpr std::uint8_t Bright[] = {White,        Yellow,   LightCyan, LightGreen,
                                                  LightMagenta, LightRed, LightBlue};
        static constexpr std::uint8_t Between[] = {Blue, Black, Magenta,  Black,
                                                   Cyan, Black, LightGrey};
        static constexpr std::uint8_t Dark[] = {LightGrey, Brown, Cyan, Green, Magenta, Red, Blue};
        static constexpr std::uint8_t Greys[] = {Black, DarkGrey, LightGrey, White};
        const double fromCentre = Distance(p, MonitorAspect / 2, 0.5);
        if (fromCentre > 0.36 && fromCentre < 0.375)
            return Black;
        if (fromCentre >= 0.375 && fromCentre < 0.39)
            return White;
        const double across = std::min(p.U / MonitorAspect, 0.999999);
        const size_t bar = static_cast<size_t>(across * 7);
        if (p.V < 0.45)
            return Bright[bar];
        if (p.V < 0.53)
            return Between[bar];
        if (p.V < 0.80)
            return Dark[bar];
        return Greys[static_cast<size_t>(across * 4)];
    };
    PackIndexedPixels(PaintIndexed(canvas, indexAt), picture);
    return {"TESTCARD.PCX", picture};
}

// The 256 colours: black for the set itself, then dark blue through orange to
// pale yellow as points escape more slowly.
std::vector<std::uint8_t> FractalPalette() {
    std::vector<std::uint8_t> palette(768, 0);
    for (size_t i = 1; i < 256; ++i) {
        // Most points escape in a few steps: a logarithmic scale spreads them out.
        const double t = std::log(static_cast<double>(i + 1)) / std::log(256.0);
        const double s = 1.0 - t;
        palette[i * 3 + 0] = ToByte(255.0 * Clamp01(9.0 * s * t * t * t + t * t * t * t));
        palette[i * 3 + 1] = ToByte(255.0 * Clamp01(15.0 * s * s * t * t + 0.6 * t * t * t * t));
        palette[i * 3 + 2] = ToByte(255.0 * Clamp01(8.5 * s * s * s * t + 0.2 * t));
    }
    return palette;
}

// The Mandelbrot set. 320x200, 8 bits a pixel with the palette at the end.
DemoPicture Fractal() {
    const Canvas canvas{320, 200, MonitorAspect};
    PcxImage picture = EmptyPicture(canvas, 8, 1);
    picture.Palette256 = FractalPalette();
    constexpr int MostSteps = 255;
    auto indexAt = [](const Place& p) -> std::uint8_t {
        const double cr = -2.25 + p.U * 2.55;
        const double ci = (p.V - 0.5) * 2.55;
        double zr = 0, zi = 0;
        for (int step = 1; step <= MostSteps; ++step) {
            const double nextR = zr * zr - zi * zi + cr;
            zi = 2 * zr * zi + ci;
            zr = nextR;
            if (zr * zr + zi * zi > 4.0)
                return static_cast<std::uint8_t>(step);
        }
        return 0;
    };
    PackIndexedPixels(PaintIndexed(canvas, indexAt), picture);
    return {"FRACTAL.PCX", picture};
}

// Two sets of rings laid over each other, black and white. 640x200, 1 bit.
DemoPicture Moire() {
    const Canvas canvas{640, 200, MonitorAspect};
    PcxImage picture = EmptyPicture(canvas, 1, 1);
    for (size_t c = 0; c < 3; ++c)
        picture.HeaderPalette[3 + c] = 0xFF; // colour 0 black, colour 1 white
    auto indexAt = [](const Place& p) -> std::uint8_t {
        const int first = static_cast<int>(Distance(p, 0.50, 0.42) / 0.04);
        const int second = static_cast<int>(Distance(p, 0.86, 0.58) / 0.04);
        return static_cast<std::uint8_t>((first + second) & 1);
    };
    PackIndexedPixels(PaintIndexed(canvas, indexAt), picture);
    return {"MOIRE.PCX", picture};
}

} // namespace

std::vector<DemoPicture> DrawDemoPictures() {
    return {Sunset(), Spectrum(), Rings(), TestCard(), Fractal(), Moire()};
}
