// The reference for the idle window: a trivial SDL program that opens a window of the given size
// with the same kind of renderer the app asks for and redraws it at 60 frames a second (clear,
// one rectangle, present), for the given number of seconds.
//
//     trivial_window [WIDTH HEIGHT SECONDS]
#include <SDL.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1080, height = argc > 2 ? std::atoi(argv[2]) : 1920;
    const double seconds = argc > 3 ? std::atof(argv[3]) : 12;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "no window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "no renderer: " << SDL_GetError() << "\n";
        return 1;
    }
    const Uint64 start = SDL_GetTicks64();
    for (int frame = 0; SDL_GetTicks64() - start < seconds * 1000; ++frame) {
        const Uint64 frameStart = SDL_GetTicks64();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 80, 40, 255);
        const SDL_Rect box{frame % width, height / 2, 100, 100};
        SDL_RenderFillRect(renderer, &box);
        SDL_RenderPresent(renderer);
        const Uint64 spent = SDL_GetTicks64() - frameStart;
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
