// "getActiveWindow" through the engine and the plug-in, the way the app calls it, against the
// cheapest thing it could cost: one xcb_get_input_focus round trip on a kept connection. Then
// the resident memory before and after 100,000 more calls. Run on a display of its own
// (with_xvfb.sh); a titled window of this process has the focus meanwhile.
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "orvex_plugin/orvex_plugin_c_api.h"
#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

using namespace vantor::engine;
using Clock = std::chrono::steady_clock;

namespace {

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(r);
    return atom;
}

// Median microseconds per call over `rounds` rounds of `calls` calls.
template <typename F>
double medianMicros(int rounds, int calls, F&& call) {
    std::vector<double> perCall;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) call();
        perCall.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                          calls);
    }
    std::nth_element(perCall.begin(), perCall.begin() + rounds / 2, perCall.end());
    return perCall[rounds / 2];
}

}  // namespace

int main() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("no display\n", stderr);
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const std::string title = "Invoice 0731 \xE2\x80\x94 Editor";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, intern(c, "_NET_WM_NAME"),
                        intern(c, "UTF8_STRING"), 8, uint32_t(title.size()), title.data());
    const uint32_t pid = uint32_t(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, intern(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    xcb_map_window(c, w);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    Engine engine;
    OrvexPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("OrvexPlugin"));
    const MethodChannel channel(&engine.messenger(), "orvex", &StandardMethodCodec::GetInstance());
    std::string answer;
    const auto ask = [&] {
        channel.InvokeMethod(
            "getActiveWindow", std::make_unique<EncodableValue>(),
            std::make_unique<MethodResultFunctions>(
                [&](const EncodableValue* v) {
                    const auto* map = v ? v->GetIf<EncodableMap>() : nullptr;
                    answer = map ? map->at(EncodableValue("app")).Get<std::string>() + "|" +
                                       map->at(EncodableValue("title")).Get<std::string>()
                                 : "none";
                },
                [&](const std::string& code, const std::string& message, const EncodableValue*) {
                    answer = code + ": " + message;
                },
                nullptr));
    };
    // The other question of every heartbeat: idle time and lock.
    const auto askSession = [&] {
        channel.InvokeMethod("getSessionState", std::make_unique<EncodableValue>(),
                             std::make_unique<MethodResultFunctions>(nullptr, nullptr, nullptr));
    };
    const auto roundTrip = [&] {
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    };

    ask();
    std::printf("answer: %s\n", answer.c_str());
    const int rounds = 15, calls = 200;
    const double plugin = medianMicros(rounds, calls, ask);
    const double peer = medianMicros(rounds, calls, roundTrip);
    std::printf("getActiveWindow: %.1f us per call (median of %d rounds of %d)\n", plugin, rounds,
                calls);
    std::printf("peer, one xcb_get_input_focus round trip: %.1f us per call\n", peer);
    std::printf("ratio getActiveWindow/peer: %.2f; target under 1000 us per call\n", plugin / peer);
    const double session = medianMicros(rounds, calls / 4, askSession);
    std::printf("getSessionState: %.1f us per call, ratio to the peer %.2f\n", session,
                session / peer);

    // Memory: warm up, then 100,000 calls.
    for (int i = 0; i < 1000; ++i) ask();
    const long before = residentKiB();
    for (int i = 0; i < 100000; ++i) ask();
    const long after = residentKiB();
    std::printf("resident memory before / after 100,000 calls: %ld / %ld KiB (%+ld KiB)\n", before,
                after, after - before);
    std::printf("last answer: %s\n", answer.c_str());
    xcb_disconnect(c);
    return 0;
}
