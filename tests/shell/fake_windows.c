/* A desktop for the privacy test on a bare X server: a blue backdrop under everything and a white
 * client window "Secret Bank - statement" at 300,200 (400 x 300), listed in _NET_CLIENT_LIST as a
 * window manager would. SIGUSR1 turns the screen saver on, SIGUSR2 off again (what `xset s
 * activate` and `xset s reset` send). With the argument "titled", two more windows "Invoice 0731"
 * and "Meeting notes" that name this process as theirs, for a test to focus in turn. Prints
 * "ready" once the windows are up; runs until killed. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xcb/xcb.h>

static volatile sig_atomic_t request = -1;

static void onSignal(int number) {
    request = number == SIGUSR1 ? XCB_SCREEN_SAVER_ACTIVE : XCB_SCREEN_SAVER_RESET;
}

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return result;
}

static xcb_window_t window(xcb_connection_t* c, xcb_screen_t* s, int x, int y, int w, int h,
                           uint32_t rgb) {
    const xcb_window_t id = xcb_generate_id(c);
    const uint32_t values[] = {rgb, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, id, s->root, (int16_t)x, (int16_t)y, (uint16_t)w,
                      (uint16_t)h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, id);
    return id;
}

static void roundTrip(xcb_connection_t* c) {
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
}

/* A small window titled `title` that names this process as its owner. */
static void titled(xcb_connection_t* c, xcb_screen_t* s, int x, const char* title) {
    const xcb_window_t id = window(c, s, x, 20, 200, 100, 0xE0E0E0);
    const uint32_t pid = (uint32_t)getpid();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_NAME"),
                        atom(c, "UTF8_STRING"), 8, (uint32_t)strlen(title), title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        (uint32_t)strlen(title), title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                        1, &pid);
}

int main(int argc, char** argv) {
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "fake_windows: no display\n");
        return 1;
    }
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t backdrop =
        window(c, s, 0, 0, s->width_in_pixels, s->height_in_pixels, 0x3070C0);
    const uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(c, backdrop, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    const xcb_window_t bank = window(c, s, 300, 200, 400, 300, 0xF0F0F0);
    const char* title = "Secret Bank - statement";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, bank, atom(c, "_NET_WM_NAME"),
                        atom(c, "UTF8_STRING"), 8, (uint32_t)strlen(title), title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, s->root, atom(c, "_NET_CLIENT_LIST"),
                        XCB_ATOM_WINDOW, 32, 1, &bank);
    if (argc > 1 && strcmp(argv[1], "titled") == 0) {
        titled(c, s, 20, "Invoice 0731");
        titled(c, s, 240, "Meeting notes");
    }
    roundTrip(c);

    signal(SIGUSR1, onSignal);
    signal(SIGUSR2, onSignal);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        pause();
        if (request < 0) continue;
        xcb_force_screen_saver(c, (uint8_t)request);
        roundTrip(c);
        printf(request == XCB_SCREEN_SAVER_ACTIVE ? "locked\n" : "unlocked\n");
        fflush(stdout);
        request = -1;
    }
}
