/* Starts a program and prints the milliseconds from its start to the first
 * picture it puts on the X screen: the first moment any pixel of the (black)
 * root window is not black. The program is then stopped.
 * Usage: firstframe TIMEOUT_MS PROGRAM [ARGUMENTS...]  (prints -1 on time-out) */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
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

static int AnyPixelLit(Display* display, Window root, int width, int height)
{
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int lit = 0;
    for (int y = 0; y < height && !lit; ++y)
        for (int x = 0; x < width; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0) { lit = 1; break; }
    XDestroyImage(image);
    return lit;
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: %s TIMEOUT_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const double timeout = atof(argv[1]);
    Display* display = XOpenDisplay(NULL);
    if (!display)
    {
        fprintf(stderr, "firstframe: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    if (AnyPixelLit(display, root, width, height))
    {
        fprintf(stderr, "firstframe: the screen is not black before the start\n");
        return 2;
    }
    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0)
    {
        setpgid(0, 0);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double elapsed = -1;
    while (NowMs() - start < timeout)
    {
        if (AnyPixelLit(display, root, width, height))
        {
            elapsed = NowMs() - start;
            break;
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
    printf("%.0f\n", elapsed);
    return 0;
}
