// The peer: a bare SDL2 program with a window, the software renderer and one label, as
// little as can show Chinese text. Same modes as window_start:
//
//   window_peer FONT                 prints "presented <ns>" at its first frame and quits
//   window_peer FONT --idle SECONDS  waits for events that long, then quits

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const double idle = argc == 4 && std::string(argv[2]) == "--idle" ? std::atof(argv[3]) : 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          450, 800, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(argv[1], 28);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "四十天", SDL_Color{255, 255, 255, 255});
    SDL_Texture* label = SDL_CreateTextureFromSurface(renderer, text);
    const SDL_Rect where{20, 20, text->w, text->h};
    SDL_SetRenderDrawColor(renderer, 24, 26, 33, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, label, nullptr, &where);
    SDL_RenderPresent(renderer);
    if (idle <= 0) {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        std::printf("presented %lld\n",
                    static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        return 0;
    }
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(idle * 1000);
    SDL_Event event;
    while (SDL_GetTicks() < end)
        if (SDL_WaitEventTimeout(&event, static_cast<int>(end - SDL_GetTicks())) &&
            event.type == SDL_QUIT)
            break;
    SDL_Quit();
    return 0;
}
