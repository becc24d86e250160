/* Starts a program and prints two times in milliseconds from its start: its first
 * pixel on the X screen (the first moment any pixel of the black root window is
 * not black) and its first complete frame (the first moment the screen shows the
 * picture it then keeps for SETTLE_MS). A program whose picture never keeps
 * still (an animation) has its first complete frame at its first pixel, marked
 * with a trailing '*'. The program is then stopped.
 * Usage: firstframe TIMEOUT_MS SETTLE_MS PROGRAM [ARGUMENTS...]  (-1 on time-out) */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* A hash of the screen's pixels; *lit tells whether any is not black. */
static uint64_t ScreenHash(Display* display, Window root, int width, int height, int* lit)
{
    *lit = 0;
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* row = (const uint32_t*)(image->data + (size_t)y * (size_t)image->bytes_per_line);
        for (int x = 0; x < width; ++x)
        {
            /* Xvfb's 24-bit screens keep 32 bits a pixel; XGetPixel for any other. */
            const uint32_t pixel =
                (image->bits_per_pixel == 32 ? row[x] : (uint32_t)XGetPixel(image, x, y)) & 0xFFFFFFu;
            *lit |= pixel != 0;
            hash = (hash ^ pixel) * 1099511628211ull;
        }
    }
    XDestroyImage(image);
    return hash;
}

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        fprintf(stderr, "usage: %s TIMEOUT_MS SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const double timeout = atof(argv[1]);
    const double settle = atof(argv[2]);
    Display* display = XOpenDisplay(NULL);
    if (!display)
    {
        fprintf(stderr, "firstframe: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    int lit = 0;
    ScreenHash(display, root, width, height, &lit);
    if (lit)
    {
        fprintf(stderr, "firstframe: the screen is not black before the start\n");
        return 2;
    }
    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0)
    {
        setpgid(0, 0);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double firstPixel = -1, changed = -1;
    uint64_t last = 0;
    int settled = 0;
    while (NowMs() - start < timeout)
    {
        const uint64_t hash = ScreenHash(display, root, width, height, &lit);
        const double now = NowMs() - start;
        if (lit && firstPixel < 0)
            firstPixel = now;
        if (firstPixel >= 0)
        {
            if (hash != last)
            {
                last = hash;
                changed = now;
            }
            else if (now - changed >= settle)
            {
                settled = 1;
                break;
            }
        }
        if (waitpid(child, NULL, WNOHANG) == child)
            break;
        usleep(1000);
    }
    kill(-child, SIGTERM);
    usleep(200000);
    kill(-child, SIGKILL);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    if (firstPixel < 0)
        printf("-1 -1\n");
    else if (settled)
        printf("%.0f %.0f\n", firstPixel, changed);
    else
        printf("%.0f %.0f*\n", firstPixel, firstPixel);
    return 0;
}
