// fortydays-icon: draws the game's icon in the colours of its screens (a brick-red coin
// with a rising cream line on a cream tile edged in the header's brown) at the given
// sizes as PNG files. Shapes are signed-distance fields sampled per pixel,
// so every size is anti-aliased without a rasteriser.
//
//     fortydays-icon OUTDIR 16 32 48 ...              writes OUTDIR/fortydays-N.png
//     fortydays-icon --maskable OUTDIR 192 512 ...    writes OUTDIR/fortydays-maskable-N.png
//
// A maskable icon is the one a phone cuts into its own shape (circle, squircle): the
// tile fills the whole square and the drawing keeps inside the central circle of 80 %
// that every such shape leaves whole.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

float RoundedBox(float x, float y, float half, float radius)
{
    const float qx = std::fabs(x) - half + radius, qy = std::fabs(y) - half + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
}

float Segment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

Rgba Over(Rgba below, Rgba above, float coverage)
{
    const float a = above.a * std::clamp(coverage, 0.0f, 1.0f);
    return {above.r * a + below.r * (1 - a), above.g * a + below.g * (1 - a),
            above.b * a + below.b * (1 - a), a + below.a * (1 - a)};
}

// The drawing of the maskable icon, shrunk so that the line's end (0.92 from the centre)
// stays inside the safe circle of radius 0.8.
constexpr float MaskableScale = 0.86f;

// The screens' palette: the window's cream, the OK button's brick red, the header's brown.
constexpr Rgba Cream{0.957f, 0.933f, 0.890f, 1};     // #F4EEE3
constexpr Rgba CreamDeep{0.918f, 0.875f, 0.812f, 1}; // #EADFCF
constexpr Rgba Paper{0.984f, 0.965f, 0.937f, 1};     // #FBF6EF
constexpr Rgba Brick{0.722f, 0.263f, 0.173f, 1};     // #B8432C
constexpr Rgba BrickDark{0.478f, 0.180f, 0.122f, 1}; // #7A2E1F
constexpr Rgba Brown{0.169f, 0.149f, 0.133f, 1};     // #2B2622

Rgba Mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Coordinates run from -1 to 1; `pixel` is one pixel in those units, for the edge blur.
Rgba Shade(float x, float y, float pixel, bool maskable)
{
    const Rgba tile = Mix(Cream, CreamDeep, std::clamp((y + 1) * 0.5f, 0.0f, 1.0f));
    Rgba c{0, 0, 0, 0};
    if (maskable) {
        c = Over(c, tile, 1);
        x /= MaskableScale;
        y /= MaskableScale;
        pixel /= MaskableScale;
    }
    auto cover = [pixel](float distance) { return 0.5f - distance / pixel; };
    if (!maskable) {
        // The brown edge keeps the cream tile apart from a light desktop.
        c = Over(c, Brown, cover(RoundedBox(x, y, 0.94f, 0.34f)));
        c = Over(c, tile, cover(RoundedBox(x, y, 0.88f, 0.29f)));
    }
    const float cx = x + 0.08f, cy = y - 0.06f;
    const float coin = std::hypot(cx, cy);
    c = Over(c, BrickDark, cover(coin - 0.60f));
    c = Over(c, Brick, cover(coin - 0.53f));
    c = Over(c, Mix(Brick, Paper, 0.45f), cover(std::fabs(coin - 0.41f) - 0.03f));
    // A rising line across the coin: the forty days going well.
    const float line = std::min({Segment(x, y, -0.62f, 0.38f, -0.22f, 0.02f),
                                 Segment(x, y, -0.22f, 0.02f, 0.06f, 0.22f),
                                 Segment(x, y, 0.06f, 0.22f, 0.62f, -0.42f)});
    c = Over(c, {Brown.r, Brown.g, Brown.b, 0.8f}, cover(line - 0.11f));
    c = Over(c, Paper, cover(line - 0.065f));
    c = Over(c, Brown, cover(std::hypot(x - 0.62f, y + 0.42f) - 0.17f));
    c = Over(c, Paper, cover(std::hypot(x - 0.62f, y + 0.42f) - 0.13f));
    return c;
}

std::vector<uint8_t> Draw(int size, bool maskable)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    const float pixel = 2.0f / size;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const Rgba c = Shade((px + 0.5f) * pixel - 1, (py + 0.5f) * pixel - 1, pixel, maskable);
            const size_t at = (static_cast<size_t>(py) * size + px) * 4;
            const float alpha = std::max(c.a, 1e-6f);
            rgba[at + 0] =
                static_cast<uint8_t>(std::lround(std::clamp(c.r / alpha, 0.0f, 1.0f) * 255));
            rgba[at + 1] =
                static_cast<uint8_t>(std::lround(std::clamp(c.g / alpha, 0.0f, 1.0f) * 255));
            rgba[at + 2] =
                static_cast<uint8_t>(std::lround(std::clamp(c.b / alpha, 0.0f, 1.0f) * 255));
            rgba[at + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv)
{
    const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
    const int first = maskable ? 2 : 1;
    if (argc < first + 2) {
        std::fputs("usage: fortydays-icon [--maskable] OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const std::string prefix =
        std::string(argv[first]) + (maskable ? "/fortydays-maskable-" : "/fortydays-");
    for (int i = first + 1; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "fortydays-icon: bad size '%s'\n", argv[i]);
            return 2;
        }
        const std::vector<uint8_t> rgba = Draw(size, maskable);
        const std::string file = prefix + std::to_string(size) + ".png";
        // libpng, as the game reads its pictures with, compressed for size: no time stamp
        // or other chunk that would change from one build to the next.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(size);
        image.height = static_cast<png_uint_32>(size);
        image.format = PNG_FORMAT_RGBA;
        if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) {
            std::fprintf(stderr, "fortydays-icon: cannot write %s: %s\n", file.c_str(),
                         image.message);
            return 1;
        }
    }
    return 0;
}
