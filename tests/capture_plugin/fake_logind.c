/* fake_logind ADDRESS LOCKED: answers for logind's session "auto" on the bus at ADDRESS, with
 * LockedHint LOCKED (0 or 1). Prints "ready" once it owns the name; runs until it is killed. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>

static int locked;

static const sd_bus_vtable session[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("LockedHint", "b", NULL, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END,
};

int main(int argc, char** argv) {
    sd_bus* bus = NULL;
    if (argc != 3 || sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, argv[1]) < 0 ||
        sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
        return 1;
    }
    locked = atoi(argv[2]);
    if (sd_bus_add_object_vtable(bus, NULL, "/org/freedesktop/login1/session/auto",
                                 "org.freedesktop.login1.Session", session, &locked) < 0 ||
        sd_bus_request_name(bus, "org.freedesktop.login1", 0) < 0) {
        return 1;
    }
    puts("ready");
    fflush(stdout);
    for (;;) {
        const int r = sd_bus_process(bus, NULL);
        if (r < 0) return 1;
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) return 1;
    }
}
