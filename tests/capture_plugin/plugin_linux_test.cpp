// The plug-in through the channel, on the Xvfb display this program is started on (640x480x24):
// four windows of known colours fill the screen, one per quadrant.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <turbojpeg.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "orvex_plugin/orvex_plugin_c_api.h"
#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

namespace vantor::orvex {
namespace {

namespace fs = std::filesystem;
using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;

constexpr int kWidth = 640, kHeight = 480;

struct Quadrant {
    int x, y;
    uint32_t rgb;
};
const Quadrant kQuadrants[] = {
    {0, 0, 0xE02020}, {320, 0, 0x20C040}, {0, 240, 0x2040E0}, {320, 240, 0xF0F0F0}};

// Keeps the coloured windows on screen while it lives.
class ColouredScreen {
  public:
    ColouredScreen() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        for (const auto& q : kQuadrants) {
            const xcb_window_t w = xcb_generate_id(c_);
            const uint32_t values[] = {q.rgb, 1};  // background pixel, override redirect
            xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen->root, q.x, q.y, 320, 240, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                              XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
            xcb_map_window(c_, w);
        }
        // A round trip: the server has mapped and painted the windows once it answers.
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    ~ColouredScreen() { xcb_disconnect(c_); }
    bool ok() const { return !xcb_connection_has_error(c_); }

  private:
    xcb_connection_t* c_;
};

struct Reply {
    std::string kind, code, message;
    EncodableValue value;
};

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

Decoded DecodeJpeg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    Decoded d;
    tjhandle tj = tjInitDecompress();
    int sub = 0, space = 0;
    if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &d.width, &d.height, &sub, &space) ==
        0) {
        d.rgb.resize(size_t(d.width) * d.height * 3);
        if (tjDecompress2(tj, bytes.data(), bytes.size(), d.rgb.data(), d.width, 0, d.height,
                          TJPF_RGB, 0) != 0) {
            d = Decoded{};
        }
    }
    tjDestroy(tj);
    return d;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 12) return false;
    }
    return true;
}

EncodableValue Exclude(const char* pattern, std::optional<bool> skipWhenFocused = std::nullopt) {
    EncodableMap m{{"pattern", pattern}};
    if (skipWhenFocused) m[EncodableValue("skipWhenFocused")] = EncodableValue(*skipWhenFocused);
    return m;
}

// A capture call with "exclude", and "failureReason" when `askWhy` is set.
EncodableValue CaptureArgs(const fs::path& path, int32_t scale, EncodableList exclude,
                           bool askWhy = false) {
    EncodableMap args{{"path", path.string()},
                      {"scale", scale},
                      {"quality", int32_t{90}},
                      {"exclude", std::move(exclude)}};
    if (askWhy) args[EncodableValue("failureReason")] = EncodableValue(true);
    return args;
}

class PluginTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under with_xvfb.sh";
        ASSERT_TRUE(screen.ok());
        OrvexPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("OrvexPlugin"));
        dir = fs::temp_directory_path() / ("orvex_test_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Reply Call(const std::string& method, EncodableValue args) {
        Reply r;
        channel.InvokeMethod(
            method, std::make_unique<EncodableValue>(std::move(args)),
            std::make_unique<engine::MethodResultFunctions>(
                [&](const EncodableValue* v) {
                    r.kind = "success";
                    if (v) r.value = *v;
                },
                [&](const std::string& code, const std::string& message, const EncodableValue*) {
                    r.kind = "error";
                    r.code = code;
                    r.message = message;
                },
                [&] { r.kind = "not implemented"; }));
        return r;
    }
    Reply Capture(const fs::path& path, int32_t scale) {
        return Call(
            "captureScreen",
            EncodableMap{{"path", path.string()}, {"scale", scale}, {"quality", int32_t{90}}});
    }

    ColouredScreen screen;
    engine::Engine engine;
    engine::MethodChannel channel{&engine.messenger(), "orvex",
                                  &engine::StandardMethodCodec::GetInstance()};
    fs::path dir;
};

TEST_F(PluginTest, CapturesTheScreenAtFullAndHalfScale) {
    for (int32_t scale : {100, 50}) {
        SCOPED_TRACE(scale);
        const fs::path file = dir / ("shot" + std::to_string(scale) + ".jpg");
        const Reply r = Capture(file, scale);
        ASSERT_EQ(r.kind, "success");
        EXPECT_EQ(r.value, EncodableValue(file.string()));
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        const Decoded d = DecodeJpeg(file);
        EXPECT_EQ(d.width, kWidth * scale / 100);
        EXPECT_EQ(d.height, kHeight * scale / 100);
        for (const auto& q : kQuadrants) {
            const int cx = (q.x + 160) * scale / 100, cy = (q.y + 120) * scale / 100;
            EXPECT_PRED2(Near, d.At(cx, cy), q.rgb) << "quadrant at " << q.x << "," << q.y;
        }
    }
    // Only the pictures: no temporary files left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// Whatever took the name after the app chose it stays as it was; the capture takes the next free
// name of the series, skipping names whose thumbnail's name is taken, and says which.
TEST_F(PluginTest, NeverReplacesWhatTookTheNameMeanwhile) {
    const auto file = [](const fs::path& path) { std::ofstream(path) << "someone else's"; };
    const struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;  // fills the day folder
        const char* written;
    } cases[] = {
        {"a file", [&](const fs::path& d) { file(d / "20220731_090000.jpg"); },
         "20220731_090000-1.jpg"},
        {"a dangling link",
         [&](const fs::path& d) { fs::create_symlink(d / "nowhere", d / "20220731_090000.jpg"); },
         "20220731_090000-1.jpg"},
        {"a FIFO and the next name",
         [&](const fs::path& d) {
             ASSERT_EQ(mkfifo((d / "20220731_090000.jpg").c_str(), 0600), 0);
             file(d / "20220731_090000-1.jpg");
         },
         "20220731_090000-2.jpg"},
        {"the thumbnail's name", [&](const fs::path& d) { file(d / "thumb_20220731_090000.jpg"); },
         "20220731_090000-1.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path day = dir / c.name;
        fs::create_directories(day);
        c.make(day);
        std::vector<fs::path> before;
        for (const auto& e : fs::directory_iterator(day)) before.push_back(e.path());
        const Reply r = Capture(day / "20220731_090000.jpg", 100);
        ASSERT_EQ(r.kind, "success");
        EXPECT_EQ(r.value, EncodableValue((day / c.written).string()));
        EXPECT_EQ(DecodeJpeg(day / c.written).width, kWidth);
        for (const fs::path& p : before) {
            ASSERT_TRUE(fs::exists(fs::symlink_status(p))) << p;
            if (fs::is_regular_file(fs::symlink_status(p))) {
                EXPECT_EQ(ReadFile(p), "someone else's") << p;
            }
        }
        // Only what was there and the new capture: no temporary file left.
        EXPECT_EQ(std::distance(fs::directory_iterator(day), fs::directory_iterator()),
                  static_cast<std::ptrdiff_t>(before.size() + 1));
    }
}

TEST_F(PluginTest, NoFileMeansSuccessWithoutValue) {
    const fs::path missing = dir / "missing" / "a.jpg";
    Reply r = Capture(missing, 100);
    EXPECT_EQ(r.kind, "success");
    EXPECT_TRUE(r.value.IsNull());
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    // No display at all.
    const std::string display = getenv("DISPLAY");
    unsetenv("DISPLAY");
    r = Capture(dir / "b.jpg", 100);
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(r.kind, "success");
    EXPECT_TRUE(r.value.IsNull());
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PluginTest, AskedWhyAFailedGrabSaysWhy) {
    struct Case {
        const char* name;
        fs::path path;
        bool display;
        std::string reason;
        EncodableList exclude;  // sent only when not empty
    } cases[] = {
        {"folder missing",
         dir / "missing" / "a.jpg",
         true,
         "write failed: " + (dir / "missing" / "a.jpg").string() + ": No such file or directory",
         {}},
        {"no display", dir / "b.jpg", false, "no display: DISPLAY is not set", {}},
        {"folder missing, windows kept out",
         dir / "missing" / "a.jpg",
         true,
         "write failed: " + (dir / "missing" / "a.jpg").string() + ": No such file or directory",
         {Exclude("nothing like it", true)}},
    };
    const std::string display = getenv("DISPLAY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.display) unsetenv("DISPLAY");
        const Reply r =
            Call("captureScreen", c.exclude.empty()
                                      ? EncodableValue(EncodableMap{{"path", c.path.string()},
                                                                    {"scale", int32_t{100}},
                                                                    {"quality", int32_t{90}},
                                                                    {"failureReason", true}})
                                      : CaptureArgs(c.path, 100, c.exclude, true));
        setenv("DISPLAY", display.c_str(), 1);
        EXPECT_EQ(r.kind, "error");
        EXPECT_EQ(r.code, "capture-failed");
        EXPECT_EQ(r.message, c.reason);
    }
    EXPECT_TRUE(fs::is_empty(dir));
    // Asked not to, a good grab still answers with its path.
    const fs::path good = dir / "c.jpg";
    const Reply r = Call("captureScreen", EncodableMap{{"path", good.string()},
                                                       {"scale", int32_t{100}},
                                                       {"quality", int32_t{90}},
                                                       {"failureReason", false}});
    EXPECT_EQ(r.value, EncodableValue(good.string()));
}

TEST_F(PluginTest, MethodsAndArguments) {
    const Reply version = Call("getPlatformVersion", EncodableValue());
    ASSERT_EQ(version.kind, "success");
    EXPECT_EQ(version.value.Get<std::string>().rfind("Linux ", 0), 0u);

    const std::string path = (dir / "x.jpg").string();
    const EncodableValue wrongKinds[] = {
        EncodableValue(),
        EncodableValue(path),
        EncodableList{path, int32_t{100}, int32_t{90}},
        EncodableMap{{"path", path}, {"scale", int32_t{100}}},
        EncodableMap{{"path", int32_t{1}}, {"scale", int32_t{100}}, {"quality", int32_t{90}}},
        EncodableMap{{"path", path}, {"scale", "100"}, {"quality", int32_t{90}}},
        EncodableMap{{"path", path}, {"scale", int32_t{100}}, {"quality", 90.0}},
        EncodableMap{{"path", path}, {"scale", int32_t{0}}, {"quality", int32_t{90}}},
        EncodableMap{{"path", path}, {"scale", int32_t{100}}, {"quality", int32_t{101}}},
        CaptureArgs(path, 100, {"bank"}),
        CaptureArgs(path, 100, {EncodableMap{{"skipWhenFocused", true}}}),
        CaptureArgs(path, 100, {Exclude("")}),
        CaptureArgs(path, 100, {EncodableMap{{"pattern", "bank"}, {"skipWhenFocused", 1}}}),
        EncodableMap{{"path", path},
                     {"scale", int32_t{100}},
                     {"quality", int32_t{90}},
                     {"exclude", EncodableMap{{"pattern", "bank"}}}},
    };
    for (const auto& args : wrongKinds) {
        const Reply r = Call("captureScreen", args);
        EXPECT_EQ(r.kind, "error");
        EXPECT_EQ(r.code, "bad-arguments");
    }
    EXPECT_EQ(Call("capturescreen", EncodableValue()).kind, "not implemented");
    EXPECT_EQ(Call("captureScreen ", EncodableValue()).kind, "not implemented");
    EXPECT_TRUE(fs::is_empty(dir));
}

// --- Windows kept out of the picture -----------------------------------------------------------

struct Box {
    int left, top, right, bottom;
};

// Black to the eye: JPEG's chroma blocks let a neighbour's hue ring faintly into a black edge.
bool Dark(uint32_t rgb) {
    return 299 * ((rgb >> 16) & 255) + 587 * ((rgb >> 8) & 255) + 114 * (rgb & 255) < 20 * 1000;
}

// Named windows over the quadrants, as window managers and their clients leave them: a frame
// holding "Secret Bank - statement", which the client list names together with its frame
// extents; a frame without names around "Banque privée" (Latin-1); a password manager known by
// its class; an unrelated window; and a hidden window whose name matches every pattern.
class WindowScene {
  public:
    // On screen, frames included.
    static constexpr Box kBank{80, 60, 320, 220};
    static constexpr Box kBanque{40, 280, 280, 440};
    static constexpr Box kVault{400, 300, 560, 400};

    WindowScene() : c_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_window_t bankFrame = Make(root_, 80, 60, 240, 160, 0x808080);
        Text(bankFrame, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "frame");  // named: not looked into
        bank = Make(bankFrame, 10, 30, 220, 120, 0x20A0A0);
        Text(bank, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), "Secret Bank - statement");
        const uint32_t extents[] = {10, 10, 30, 10};  // left, right, top, bottom
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, bank, Atom("_NET_FRAME_EXTENTS"),
                            XCB_ATOM_CARDINAL, 32, 4, extents);
        const xcb_window_t banqueFrame = Make(root_, 40, 280, 240, 160, 0x404040);
        banque = Make(banqueFrame, 10, 10, 220, 140, 0x8030C0);
        Text(banque, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
             "Banque priv\xe9"
             "e");
        vault = Make(root_, 400, 300, 160, 100, 0xE0E020);
        Text(vault, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Vault");
        Text(vault, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("keepassxc\0KeePassXC\0", 20));
        notes = Make(root_, 400, 60, 160, 100, 0xD040D0);
        Text(notes, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), "Notes");
        const xcb_window_t hidden = Make(root_, 0, 0, 640, 480, 0, false);
        Text(hidden, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Bank Banque Vault (hidden)");
        const xcb_window_t clients[] = {bank, vault, notes};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_CLIENT_LIST"),
                            XCB_ATOM_WINDOW, 32, 3, clients);
        Sync();
    }
    ~WindowScene() { xcb_disconnect(c_); }
    WindowScene(const WindowScene&) = delete;
    WindowScene& operator=(const WindowScene&) = delete;

    // The window manager's active window; nothing removes it.
    void SetActive(std::optional<xcb_window_t> w) {
        if (w) {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_ACTIVE_WINDOW"),
                                XCB_ATOM_WINDOW, 32, 1, &*w);
        } else {
            xcb_delete_property(c_, root_, Atom("_NET_ACTIVE_WINDOW"));
        }
        Sync();
    }
    void FocusInput(xcb_window_t w) {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        Sync();
    }

    xcb_window_t bank, banque, vault, notes;

  private:
    xcb_window_t Make(xcb_window_t parent, int x, int y, int w, int h, uint32_t rgb,
                      bool mapped = true) {
        const xcb_window_t win = xcb_generate_id(c_);
        const uint32_t values[] = {rgb, 1};  // background pixel, override redirect
        xcb_create_window(
            c_, XCB_COPY_FROM_PARENT, win, parent, static_cast<int16_t>(x), static_cast<int16_t>(y),
            static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        if (mapped) xcb_map_window(c_, win);
        return win;
    }
    void Text(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& bytes) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                            static_cast<uint32_t>(bytes.size()), bytes.data());
    }
    xcb_atom_t Atom(const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> r(
            xcb_intern_atom_reply(
                c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(strlen(name)), name), nullptr),
            &free);
        return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    void Sync() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* c_;
    xcb_window_t root_;
};

TEST_F(PluginTest, KeepsMatchingWindowsOutOfThePicture) {
    WindowScene scene;
    struct Case {
        const char* name;
        EncodableList exclude;
        int32_t scale;
        std::vector<Box> black;  // none: the very same file as without "exclude"
    };
    const std::vector<Case> cases = {
        {"an empty list", {}, 100, {}},
        {"a pattern that matches nothing", {Exclude("nothing like it")}, 100, {}},
        {"title from the client list, frame extents", {Exclude("bank")}, 100, {WindowScene::kBank}},
        {"class; a frame named by its Latin-1 client",
         {Exclude("keepass"), Exclude("PRIVÉE", false)},
         100,
         {WindowScene::kVault, WindowScene::kBanque}},
        {"half scale", {Exclude("bank")}, 50, {WindowScene::kBank}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path plain = dir / "plain.jpg", redacted = dir / "redacted.jpg";
        fs::remove(plain);  // a capture never replaces a file
        fs::remove(redacted);
        ASSERT_EQ(Capture(plain, c.scale).value, EncodableValue(plain.string()));
        const Reply r = Call("captureScreen", CaptureArgs(redacted, c.scale, c.exclude));
        ASSERT_EQ(r.kind, "success");
        ASSERT_EQ(r.value, EncodableValue(redacted.string()));
        if (c.black.empty()) {
            EXPECT_EQ(ReadFile(redacted), ReadFile(plain));
            continue;
        }
        const Decoded before = DecodeJpeg(plain), after = DecodeJpeg(redacted);
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        // Black a little inside each box; the same picture outside the 16-pixel JPEG blocks the
        // boxes touch (and a pixel more, for the decoder's chroma upsampling).
        auto inside = [&](int x, int y) {
            for (const Box& b : c.black) {
                if (x >= b.left * c.scale / 100 + 3 && x < b.right * c.scale / 100 - 3 &&
                    y >= b.top * c.scale / 100 + 3 && y < b.bottom * c.scale / 100 - 3) {
                    return true;
                }
            }
            return false;
        };
        auto nearBox = [&](int x, int y) {
            for (const Box& b : c.black) {
                auto low = [&](int v) { return (v * c.scale / 100 - 1) / 16 * 16 - 1; };
                auto high = [&](int v) { return ((v * c.scale + 99) / 100 + 16) / 16 * 16 + 1; };
                if (x >= low(b.left) && x < high(b.right) && y >= low(b.top) &&
                    y < high(b.bottom)) {
                    return true;
                }
            }
            return false;
        };
        int notBlack = 0, changed = 0, blackBefore = 0;
        for (int y = 0; y < after.height; ++y) {
            for (int x = 0; x < after.width; ++x) {
                if (inside(x, y)) {
                    notBlack += !Dark(after.At(x, y));
                    blackBefore += Dark(before.At(x, y));
                } else if (!nearBox(x, y)) {
                    changed += !Near(after.At(x, y), before.At(x, y));
                }
            }
        }
        EXPECT_EQ(notBlack, 0);
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(blackBefore, 0);  // the windows were on screen
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(PluginTest, AFocusedMatchingWindowSkipsTheCapture) {
    WindowScene scene;
    struct Case {
        const char* name;
        std::function<void()> focus;
        EncodableList exclude;
        const char* skippedFor;  // nullptr: the picture is written
    };
    const std::vector<Case> cases = {
        {"the active window",
         [&] { scene.SetActive(scene.bank); },
         {Exclude("bank", true)},
         "bank"},
        {"another window is active",
         [&] { scene.SetActive(scene.notes); },
         {Exclude("bank", true)},
         nullptr},
        {"the pattern does not ask for it",
         [&] { scene.SetActive(scene.bank); },
         {Exclude("bank", false), Exclude("notes", true)},
         nullptr},
        {"a later pattern asks for it",
         [&] { scene.SetActive(scene.vault); },
         {Exclude("bank", true), Exclude("KeePassXC"), Exclude("VAULT", true)},
         "VAULT"},
        {"input focus inside an unnamed frame, no active window",
         [&] {
             scene.SetActive(std::nullopt);
             scene.FocusInput(scene.banque);
         },
         {Exclude("privée", true)},
         "privée"},
    };
    const fs::path file = dir / "shot.jpg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.focus();
        const Reply r = Call("captureScreen", CaptureArgs(file, 100, c.exclude));
        ASSERT_EQ(r.kind, "success");
        if (c.skippedFor) {
            EXPECT_EQ(r.value, EncodableValue(EncodableMap{{"skipped", "windowFocused"},
                                                           {"pattern", c.skippedFor}}));
            EXPECT_FALSE(fs::exists(file));
        } else {
            EXPECT_EQ(r.value, EncodableValue(file.string()));
            EXPECT_TRUE(fs::remove(file));
        }
    }
    // A skip is no failed grab, also when the caller asks why grabs fail.
    scene.SetActive(scene.bank);
    const Reply r = Call("captureScreen", CaptureArgs(file, 100, {Exclude("bank", true)}, true));
    EXPECT_EQ(r.kind, "success");
    EXPECT_EQ(r.value,
              EncodableValue(EncodableMap{{"skipped", "windowFocused"}, {"pattern", "bank"}}));
    EXPECT_FALSE(fs::exists(file));
}

// --- Session state ------------------------------------------------------------------------------

struct State {
    bool locked;
    int32_t idleSeconds;
};

// Runs a program with its standard output on a pipe, its errors dropped; stops it when it
// goes.
class Child {
  public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            const int null = open("/dev/null", O_WRONLY);  // dbus-daemon's notes on fd limits
            dup2(null, 2);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line it prints; empty when it ended.
    std::string ReadLine() {
        std::string line;
        char ch;
        while (out_ >= 0 && read(out_, &ch, 1) == 1 && ch != '\n') line += ch;
        return line;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

class SessionStateTest : public PluginTest {
  protected:
    // No logind unless a test provides one.
    void SetUp() override {
        PluginTest::SetUp();
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vantor-test-bus", 1);
    }
    void TearDown() override {
        unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        PluginTest::TearDown();
    }
    State Read() {
        const Reply r = Call("getSessionState", EncodableValue());
        const auto* map = r.value.GetIf<EncodableMap>();
        if (r.kind != "success" || !map || map->size() != 2) {
            ADD_FAILURE() << "reply " << r.kind;
            return {};
        }
        return {map->at(EncodableValue("locked")).Get<bool>(),
                map->at(EncodableValue("idleSeconds")).Get<int32_t>()};
    }
};

TEST_F(SessionStateTest, FollowsTheScreenSaverAndInput) {
    // What `xset s activate` and `xset s reset` send.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    auto force = [&](uint8_t mode) {
        xcb_force_screen_saver(c, mode);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    };
    force(XCB_SCREEN_SAVER_RESET);
    State s = Read();
    EXPECT_FALSE(s.locked);
    EXPECT_LE(s.idleSeconds, 1);

    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_GE(Read().idleSeconds, 2);

    force(XCB_SCREEN_SAVER_ACTIVE);
    EXPECT_TRUE(Read().locked);
    force(XCB_SCREEN_SAVER_RESET);
    s = Read();
    EXPECT_FALSE(s.locked);
    EXPECT_LE(s.idleSeconds, 1);
    xcb_disconnect(c);

    // Without a display the plug-in cannot tell: one started without it (the connection to a
    // display once reached is kept).
    const std::string display = getenv("DISPLAY");
    unsetenv("DISPLAY");
    engine::Engine bare;
    OrvexPluginRegisterWithRegistrar(bare.GetRegistrarForPlugin("OrvexPlugin"));
    const engine::MethodChannel bareChannel(&bare.messenger(), "orvex",
                                            &engine::StandardMethodCodec::GetInstance());
    std::string kind;
    bareChannel.InvokeMethod(
        "getSessionState", std::make_unique<EncodableValue>(),
        std::make_unique<engine::MethodResultFunctions>(
            [&](const EncodableValue*) { kind = "success"; },
            [&](const std::string&, const std::string&, const EncodableValue*) { kind = "error"; },
            [&] { kind = "not implemented"; }));
    EXPECT_EQ(kind, "not implemented");
    setenv("DISPLAY", display.c_str(), 1);
    // The kept connection answers on.
    EXPECT_FALSE(Read().locked);
}

TEST_F(SessionStateTest, TakesTheLockedHintOfLogind) {
    for (bool hint : {true, false}) {
        SCOPED_TRACE(hint);
        Child bus({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
        const std::string address = bus.ReadLine();
        ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
        Child logind({VANTOR_FAKE_LOGIND, address, hint ? "1" : "0"});
        ASSERT_EQ(logind.ReadLine(), "ready");
        setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
        EXPECT_EQ(Read().locked, hint);
    }
}

// --- The window in front -----------------------------------------------------------------------

// Top-level windows with the names a client sets, focused by hand (there is no window manager).
class NamedWindows {
  public:
    NamedWindows() : c_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~NamedWindows() { xcb_disconnect(c_); }

    // A window titled `title` (as _NET_WM_NAME when `utf8`, else as a Latin-1 WM_NAME), of class
    // `className`, naming this process as its owner when `withPid`.
    xcb_window_t Add(const std::string& title, bool utf8, const std::string& className,
                     bool withPid) {
        const xcb_window_t w = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 10, 10, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (utf8) {
            Set(w, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8, title.size(), title.data());
        } else {
            Set(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.size(), title.data());
        }
        const std::string wmClass = "instance" + std::string(1, '\0') + className + '\0';
        Set(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.size(), wmClass.data());
        if (withPid) {
            const uint32_t pid = uint32_t(getpid());
            Set(w, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        }
        xcb_map_window(c_, w);
        Sync();
        return w;
    }
    void Focus(xcb_window_t w) {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        Sync();
    }
    void Sync() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(r);
        return atom;
    }
    void Set(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint8_t format, size_t n,
             const void* data) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, property, type, format, uint32_t(n),
                            data);
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
};

// "app|title", "none" when no window has the focus, or the reply's kind and code.
std::string Described(const Reply& r) {
    if (r.kind != "success") return r.kind + " " + r.code;
    if (r.value.IsNull()) return "none";
    const auto* map = r.value.GetIf<EncodableMap>();
    if (!map || map->size() != 2) return "malformed";
    return map->at(EncodableValue("app")).Get<std::string>() + "|" +
           map->at(EncodableValue("title")).Get<std::string>();
}

TEST_F(PluginTest, TellsWhichWindowIsInFront) {
    NamedWindows windows;
    EXPECT_EQ(Described(Call("getActiveWindow", EncodableValue())), "none");

    const xcb_window_t invoice = windows.Add("Invoice 7 \xE2\x80\x94 Editor", true, "Edit", true);
    const xcb_window_t cafe = windows.Add("caf\xE9", false, "Shell", false);
    // The executable of the window's process, else its class; the title as UTF-8.
    windows.Focus(invoice);
    EXPECT_EQ(Described(Call("getActiveWindow", EncodableValue())),
              "capture_plugin_tests|Invoice 7 \xE2\x80\x94 Editor");
    windows.Focus(cafe);
    EXPECT_EQ(Described(Call("getActiveWindow", EncodableValue())), "Shell|caf\xC3\xA9");
    windows.Focus(invoice);
    // Arguments are ignored.
    EXPECT_EQ(Described(Call("getActiveWindow", EncodableValue("x"))),
              "capture_plugin_tests|Invoice 7 \xE2\x80\x94 Editor");
}

TEST_F(PluginTest, WithoutADisplayTheWindowInFrontIsAnError) {
    const std::string display = getenv("DISPLAY");
    for (const char* value : {"", ":4711"}) {
        SCOPED_TRACE(value);
        if (*value) {
            setenv("DISPLAY", value, 1);
        } else {
            unsetenv("DISPLAY");
        }
        const Reply r = Call("getActiveWindow", EncodableValue());
        setenv("DISPLAY", display.c_str(), 1);
        EXPECT_EQ(Described(r), "error active-window-failed");
        EXPECT_EQ(r.message, *value ? "no display: cannot connect to :4711"
                                    : "no display: DISPLAY is not set");
    }
    // Once the display is there again, the next call answers.
    EXPECT_EQ(Described(Call("getActiveWindow", EncodableValue())), "none");
}

}  // namespace
}  // namespace vantor::orvex
