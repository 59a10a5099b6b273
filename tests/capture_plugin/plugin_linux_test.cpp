// The plug-in through the channel, on the Xvfb display this program is started on (640x480x24):
// four windows of known colours fill the screen, one per quadrant.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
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

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 12) return false;
    }
    return true;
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
    } cases[] = {
        {"folder missing", dir / "missing" / "a.jpg", true,
         "write failed: " + (dir / "missing" / "a.jpg").string() + ": No such file or directory"},
        {"no display", dir / "b.jpg", false, "no display: DISPLAY is not set"},
    };
    const std::string display = getenv("DISPLAY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.display) unsetenv("DISPLAY");
        const Reply r = Call("captureScreen", EncodableMap{{"path", c.path.string()},
                                                           {"scale", int32_t{100}},
                                                           {"quality", int32_t{90}},
                                                           {"failureReason", true}});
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

}  // namespace
}  // namespace vantor::orvex
