/*
 * Lays a message out as wrapped lines above one button, draws it and holds the caller until the
 * box is dismissed. ShowStartFailure tries ShowOwnBox, which measures the text, opens a window of
 * the resulting size and runs the event loop in RunBox; if that reports false, SDL's message box
 * takes over. Drawing and click testing read the same layout, so the visible button is also the
 * clickable one.
 */
#include "engine/platform/sdl/StartFailureBox.h"

#include "engine/core/Utf8.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/StartFailureDrawing.h"
#include "engine/platform/sdl/WindowOptions.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace engine {

namespace {

// Pixels. The text column is what the margins leave: 600 - 2 * 32 = 536.
constexpr int BoxWidth = 600;
constexpr int Margin = 32;
constexpr int TextPixels = 24;
constexpr int ButtonPixels = 26;
constexpr int ButtonWidth = 160;
constexpr int ButtonHeight = 56;
constexpr SDL_Color Paper{246, 241, 232, 255};
constexpr SDL_Color Ink{43, 38, 34, 255};
constexpr SDL_Color ButtonColor{200, 85, 61, 255};
constexpr SDL_Color ButtonInk{255, 255, 255, 255};
constexpr const char* ButtonText = "确定";

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// One code point at a time, so that a line of Chinese (no spaces to break at) and a long
// path both wrap inside the box.
std::vector<std::string> Wrap(FontLibrary& fonts, std::string_view text, int width)
{
    // Starting with one empty line keeps back() valid and gives an empty message a height of one
    // line.
    std::vector<std::string> lines{""};
    const std::string repaired = Utf8::Repair(text);
    for (size_t at = 0; at < repaired.size();) {
        // Continuation bytes have the form 10xxxxxx, so the scan stops at the next lead byte: 确 is
        // E7 A1 AE and gives length 3. The length is at least 1, so the loop always advances.
        size_t length = 1;
        while (at + length < repaired.size() &&
               (static_cast<unsigned char>(repaired[at + length]) & 0xC0) == 0x80)
            ++length;
        const std::string character = repaired.substr(at, length);
        at += length;
        if (character == "\n") {
            lines.emplace_back();
            continue;
        }
        // The whole line is measured with the new character, not a sum of single widths. A
        // character too wide for the box still goes on an empty line, which avoids leaving a blank
        // one before it.
        if (!lines.back().empty() &&
            fonts.WidthPixels(lines.back() + character, TextPixels) > width)
            lines.emplace_back();
        lines.back() += character;
    }
    return lines;
}

void DrawText(SDL_Renderer& renderer, FontLibrary& fonts, const std::string& text, int pixels,
              SDL_Color color, int x, int y)
{
    // Blank lines come from newlines in the message and have nothing to rasterise. A failure
    // further down skips just this piece of text, and the rest of the box is still drawn.
    if (text.empty()) return;
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        TTF_RenderUTF8_Blended(&fonts.At(pixels), text.c_str(), color));
    if (!surface) return;
    const std::unique_ptr<SDL_Texture, TextureDeleter> texture(
        SDL_CreateTextureFromSurface(&renderer, surface.get()));
    if (!texture) return;
    const SDL_Rect to{x, y, surface->w, surface->h};
    SDL_RenderCopy(&renderer, texture.get(), nullptr, &to);
}

void Fill(SDL_Renderer& renderer, SDL_Color color, const SDL_Rect* area)
{
    SDL_SetRenderDrawColor(&renderer, color.r, color.g, color.b, color.a);
    if (area)
        SDL_RenderFillRect(&renderer, area);
    else
        SDL_RenderClear(&renderer);
}

bool IsButtonKey(SDL_Keycode key)
{
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
}

// Until the button, Enter, Escape or the window's close button ends it.
void RunBox(SDL_Window& window, SDL_Renderer& renderer, FontLibrary& fonts,
            const StartFailureLayout& layout)
{
    // Nothing changes while the box is open, so it is drawn once at the start and again only when
    // the window is exposed.
    const auto draw = [&] {
        DrawStartFailure(renderer, fonts, layout);
        SDL_RenderPresent(&renderer);
    };
    draw();
    SDL_RaiseWindow(&window);
    SDL_Event event;
    // SDL_WaitEvent returns 0 on an error, which also ends the box.
    while (SDL_WaitEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: return;
        case SDL_KEYDOWN:
            if (IsButtonKey(event.key.keysym.sym)) return;
            break;
        // Acts on release, wherever the press began. The window is opened at the layout's size
        // without the high-DPI flag, so mouse positions compare directly with layout coordinates.
        case SDL_MOUSEBUTTONUP: {
            const SDL_Point at{event.button.x, event.button.y};
            if (event.button.button == SDL_BUTTON_LEFT && SDL_PointInRect(&at, &layout.button))
                return;
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
            break;
        default: break;
        }
    }
}

// False where the game's own box cannot be shown: no display, or no font to draw it in.
bool ShowOwnBox(std::string_view line)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool shown = false;
    // An exception from the font search, the layout or the drawing counts as not shown.
    // Declaration order matters: the renderer is destroyed before its window, and the fonts
    // outlast both.
    try {
        FontLibrary fonts(FindChineseFont());
        const StartFailureLayout layout = LayOutStartFailure(fonts, line);
        const std::unique_ptr<SDL_Window, WindowDeleter> window(
            SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             layout.width, layout.height, SDL_WINDOW_SHOWN));
        // The software renderer: a few rectangles need no GPU, and it draws the same
        // pixels everywhere.
        const std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
            window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
        if (renderer) {
            RunBox(*window, *renderer, fonts, layout);
            shown = true;
        }
    } catch (const std::exception&) {
        shown = false;
    }
    // NOTE: the video subsystem stays up until the process ends, right after the box:
    // quitting it unloads the display libraries while they still hold their locale data,
    // which then reads as lost memory to the leak checker.
    return shown;
}

} // namespace

StartFailureLayout LayOutStartFailure(FontLibrary& fonts, std::string_view line)
{
    StartFailureLayout layout;
    layout.width = BoxWidth;
    layout.lines = Wrap(fonts, line, BoxWidth - 2 * Margin);
    const int lineSkip = fonts.LineSkipPixels(TextPixels);
    const int textHeight = static_cast<int>(layout.lines.size()) * lineSkip;
    // With two lines and a line skip of 30, the button lies at x = (600 - 160) / 2 = 220 and y =
    // 32 + 60 + 32 = 124, and the box is 124 + 56 + 32 = 212 high.
    layout.button = {(BoxWidth - ButtonWidth) / 2, Margin + textHeight + Margin, ButtonWidth,
                     ButtonHeight};
    layout.height = layout.button.y + ButtonHeight + Margin;
    return layout;
}

void DrawStartFailure(SDL_Renderer& renderer, FontLibrary& fonts, const StartFailureLayout& layout)
{
    // The clear covers the whole target, so it comes first; likewise the button is filled before
    // its label.
    Fill(renderer, Paper, nullptr);
    // Must be the same line skip and margin the layout used, or the text would run into the
    // button.
    const int lineSkip = fonts.LineSkipPixels(TextPixels);
    for (size_t i = 0; i < layout.lines.size(); ++i)
        DrawText(renderer, fonts, layout.lines[i], TextPixels, Ink, Margin,
                 Margin + static_cast<int>(i) * lineSkip);
    Fill(renderer, ButtonColor, &layout.button);
    // Half of the spare room goes on each side: a label 52 wide starts 54 inside the 160 wide
    // button.
    const int labelWidth = fonts.WidthPixels(ButtonText, ButtonPixels);
    DrawText(renderer, fonts, ButtonText, ButtonPixels, ButtonInk,
             layout.button.x + (layout.button.w - labelWidth) / 2,
             layout.button.y + (layout.button.h - fonts.HeightPixels(ButtonPixels)) / 2);
}

void ShowStartFailure(std::string_view line)
{
    if (ShowOwnBox(line)) return;
    // SDL needs a terminated string, which a string_view does not promise; the temporary copy
    // lives until the call returns.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, WindowTitle, std::string(line).c_str(), nullptr);
}

} // namespace engine
