#include "engine/platform/sdl/FontLibrary.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace {

using engine::FontLibrary;

// What one size of the font measures: a line's skip and height, a label's width, and the
// height of the label rasterised.
struct Measured {
    int skip = 0;
    int height = 0;
    int width = 0;
    int rasterHeight = 0;
};

const std::string Label = "四十天 Day 12";

Measured Measure(FontLibrary& fonts, int pixels)
{
    Measured m{fonts.LineSkipPixels(pixels), fonts.HeightPixels(pixels),
               fonts.WidthPixels(Label, pixels), 0};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(&fonts.At(pixels), Label.c_str(), SDL_Color{0, 0, 0, 255});
    if (surface) {
        m.rasterHeight = surface->h;
        SDL_FreeSurface(surface);
    }
    return m;
}

// One face serves every size: whatever order the sizes are asked in, each measures what a
// library that only ever saw that size measures, so no size is left over from the last.
TEST(FontLibraryTest, EverySizeMeasuresAsIfItWereTheOnlyOne)
{
    const std::vector<int> sizes = {28, 56, 28, 40, 56, 1, 40};
    FontLibrary shared(engine::FindChineseFont());
    for (const int pixels : sizes) {
        FontLibrary alone(engine::FindChineseFont());
        const Measured expected = Measure(alone, pixels);
        const Measured got = Measure(shared, pixels);
        EXPECT_EQ(got.skip, expected.skip) << pixels << " px";
        EXPECT_EQ(got.height, expected.height) << pixels << " px";
        EXPECT_EQ(got.width, expected.width) << pixels << " px";
        EXPECT_EQ(got.rasterHeight, expected.rasterHeight) << pixels << " px";
        EXPECT_GT(got.width, 0) << pixels << " px";
    }
    // And the sizes differ, so a face stuck at one size would have shown above.
    EXPECT_GT(Measure(shared, 56).width, Measure(shared, 28).width * 3 / 2);
    EXPECT_GT(Measure(shared, 56).skip, Measure(shared, 28).skip);
}

} // namespace
