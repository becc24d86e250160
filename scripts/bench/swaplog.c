/* Preloaded into the game: writes the monotonic time in microseconds of every
 * buffer swap, one a line, to the end of the file named by KOLVANE_SWAP_LOG. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window)
{
    static void (*real)(SDL_Window*) = NULL;
    static FILE* log = NULL;
    if (!real)
    {
        real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        const char* name = getenv("KOLVANE_SWAP_LOG");
        if (name)
            log = fopen(name, "a");
    }
    real(window);
    if (log)
    {
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        fprintf(log, "%lld\n", (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000);
        fflush(log);
    }
}
