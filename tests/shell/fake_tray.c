/* A minimal system tray for tests on a bare X server: owns _NET_SYSTEM_TRAY_S0, announces itself,
 * and embeds every icon that asks to dock into its own 32-pixel-high strip at the top right of
 * the screen. Prints "ready" once it owns the selection; runs until killed. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return result;
}

int main(void) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(NULL, &screenNumber);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "fake_tray: no display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    char selectionName[32];
    snprintf(selectionName, sizeof selectionName, "_NET_SYSTEM_TRAY_S%d", screenNumber);
    const xcb_atom_t selection = atom(c, selectionName);
    const xcb_atom_t opcode = atom(c, "_NET_SYSTEM_TRAY_OPCODE");
    const xcb_atom_t manager = atom(c, "MANAGER");
    const xcb_atom_t xembed = atom(c, "_XEMBED");
    const xcb_atom_t orientation = atom(c, "_NET_SYSTEM_TRAY_ORIENTATION");
    const xcb_atom_t visual = atom(c, "_NET_SYSTEM_TRAY_VISUAL");

    const uint16_t width = 256, height = 32;
    xcb_window_t tray = xcb_generate_id(c);
    const uint32_t values[] = {0x303030, 1, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, tray, screen->root,
                      (int16_t)(screen->width_in_pixels - width), 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    const uint32_t horizontal = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, tray, orientation, XCB_ATOM_CARDINAL, 32, 1,
                        &horizontal);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, tray, visual, XCB_ATOM_VISUALID, 32, 1,
                        &screen->root_visual);
    xcb_map_window(c, tray);
    xcb_set_selection_owner(c, tray, selection, XCB_CURRENT_TIME);

    xcb_client_message_event_t announce;
    memset(&announce, 0, sizeof announce);
    announce.response_type = XCB_CLIENT_MESSAGE;
    announce.format = 32;
    announce.window = screen->root;
    announce.type = manager;
    announce.data.data32[0] = XCB_CURRENT_TIME;
    announce.data.data32[1] = selection;
    announce.data.data32[2] = tray;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, (const char*)&announce);
    xcb_flush(c);
    printf("ready\n");
    fflush(stdout);

    int16_t next = 4;
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(c)) != NULL) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            xcb_client_message_event_t* message = (xcb_client_message_event_t*)event;
            /* Opcode 0: SYSTEM_TRAY_REQUEST_DOCK, the icon's window in the third word. */
            if (message->type == opcode && message->data.data32[1] == 0) {
                const xcb_window_t icon = message->data.data32[2];
                xcb_reparent_window(c, icon, tray, next, 4);
                const uint32_t size[] = {24, 24};
                xcb_configure_window(c, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                     size);
                xcb_map_window(c, icon);
                next = (int16_t)(next + 28);
                xcb_client_message_event_t notify;
                memset(&notify, 0, sizeof notify);
                notify.response_type = XCB_CLIENT_MESSAGE;
                notify.format = 32;
                notify.window = icon;
                notify.type = xembed;
                notify.data.data32[0] = XCB_CURRENT_TIME;
                notify.data.data32[1] = 0; /* XEMBED_EMBEDDED_NOTIFY */
                notify.data.data32[3] = tray;
                notify.data.data32[4] = 0;
                xcb_send_event(c, 0, icon, XCB_EVENT_MASK_NO_EVENT, (const char*)&notify);
                xcb_flush(c);
                printf("docked 0x%x\n", icon);
                fflush(stdout);
            }
        }
        free(event);
    }
    return 0;
}
