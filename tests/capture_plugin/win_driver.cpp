// Runs under wine: the Windows plug-in through the engine and the channel. Prints one line per
// check and exits with the number of failed checks.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdiplus_flat.h"
#include "orvex_plugin/orvex_plugin_c_api.h"
#include "vantor_engine/method_channel.h"
#include "vantor_engine/plugin_registrar.h"

using namespace vantor::engine;

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what.c_str());
    if (!ok) ++failures;
}

struct Reply {
    std::string kind, code, message;
    EncodableValue value;
};

Reply Call(const MethodChannel& channel, const std::string& method, EncodableValue args) {
    Reply r;
    channel.InvokeMethod(
        method, std::make_unique<EncodableValue>(std::move(args)),
        std::make_unique<MethodResultFunctions>(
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

// Width and height from the JPEG's start-of-frame segment; 0 x 0 when there is none.
std::pair<int, int> JpegSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {0, 0};
    for (size_t i = 2; i + 9 < b.size();) {
        if (b[i] != 0xFF) return {0, 0};
        const unsigned char marker = b[i + 1];
        const size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            return {b[i + 7] << 8 | b[i + 8], b[i + 5] << 8 | b[i + 6]};
        }
        i += 2 + length;
    }
    return {0, 0};
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- Reading a JPEG back with GDI+ (flat API, declared from its documented signatures) --------

namespace gp = vantor::orvex::gdiplus;

struct GpRect {
    INT X, Y, Width, Height;
};
struct GpBitmapData {
    UINT Width, Height;
    INT Stride;
    INT PixelFormat;
    void* Scan0;
    UINT_PTR Reserved;
};
constexpr INT kPixelFormat32bppRGB = 0x00022009;
constexpr UINT kImageLockModeRead = 1;

extern "C" {
gp::Status WINAPI GdipCreateBitmapFromFile(const WCHAR* file, gp::GpImage** bitmap);
gp::Status WINAPI GdipGetImageWidth(gp::GpImage* image, UINT* width);
gp::Status WINAPI GdipGetImageHeight(gp::GpImage* image, UINT* height);
gp::Status WINAPI GdipBitmapLockBits(gp::GpImage* bitmap, const GpRect* rect, UINT flags,
                                     INT format, GpBitmapData* data);
gp::Status WINAPI GdipBitmapUnlockBits(gp::GpImage* bitmap, GpBitmapData* data);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
    uint32_t At(int x, int y) const { return rgb[size_t(y) * width + x]; }
};

Picture Decode(const std::string& path) {
    Picture p;
    const gp::StartupInput input{1, nullptr, FALSE, FALSE};
    ULONG_PTR token = 0;
    if (GdiplusStartup(&token, &input, nullptr) != gp::kOk) return p;
    const std::wstring wide(path.begin(), path.end());  // ASCII temp paths
    gp::GpImage* image = nullptr;
    UINT w = 0, h = 0;
    if (GdipCreateBitmapFromFile(wide.c_str(), &image) == gp::kOk &&
        GdipGetImageWidth(image, &w) == gp::kOk && GdipGetImageHeight(image, &h) == gp::kOk) {
        const GpRect all{0, 0, INT(w), INT(h)};
        GpBitmapData data{};
        if (GdipBitmapLockBits(image, &all, kImageLockModeRead, kPixelFormat32bppRGB, &data) ==
            gp::kOk) {
            p.width = int(w);
            p.height = int(h);
            for (UINT y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const BYTE*>(data.Scan0) + INT(y) * data.Stride);
                for (UINT x = 0; x < w; ++x) p.rgb.push_back(row[x] & 0xFFFFFF);
            }
            GdipBitmapUnlockBits(image, &data);
        }
    }
    if (image) GdipDisposeImage(image);
    GdiplusShutdown(token);
    return p;
}

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 12) return false;
    }
    return true;
}

// Black to the eye: JPEG's chroma blocks let a neighbour's hue ring faintly into a black edge.
bool Dark(uint32_t rgb) {
    return 299 * ((rgb >> 16) & 255) + 587 * ((rgb >> 8) & 255) + 114 * (rgb & 255) < 20 * 1000;
}

// --- A scene of windows under wine -------------------------------------------------------------

// A borderless window of one colour: its rectangle is its frame.
HWND MakeWindow(const wchar_t* className, const wchar_t* title, COLORREF colour, const RECT& r) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(colour);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    HWND w =
        CreateWindowExW(0, className, title, WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    UpdateWindow(w);
    return w;
}

void Pump(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(20);
    }
}

// Black inside `box` (a few pixels in) and, outside the 16-pixel JPEG blocks it touches, the
// same picture as `reference`; both at `scale`.
void CheckRedacted(const Picture& reference, const Picture& redacted, const RECT& box, int scale,
                   const std::string& what) {
    if (redacted.width != reference.width || redacted.height != reference.height ||
        reference.width == 0) {
        Check(false, what + ": pictures of the same size");
        return;
    }
    const int l = box.left * scale / 100, t = box.top * scale / 100;
    const int r = box.right * scale / 100, b = box.bottom * scale / 100;
    int notBlack = 0, changed = 0, blackBefore = 0;
    for (int y = 0; y < redacted.height; ++y) {
        for (int x = 0; x < redacted.width; ++x) {
            if (x >= l + 4 && x < r - 4 && y >= t + 4 && y < b - 4) {
                notBlack += !Dark(redacted.At(x, y));
                blackBefore += Dark(reference.At(x, y));
            } else if (x < (l - 2) / 16 * 16 - 1 || x >= (r + 17) / 16 * 16 + 1 ||
                       y < (t - 2) / 16 * 16 - 1 || y >= (b + 17) / 16 * 16 + 1) {
                changed += !Near(redacted.At(x, y), reference.At(x, y));
            }
        }
    }
    Check(notBlack == 0 && blackBefore == 0 && changed == 0,
          what + ": the window is black (" + std::to_string(notBlack) +
              " pixels not), it was drawn (" + std::to_string(blackBefore) +
              " black before), the rest unchanged (" + std::to_string(changed) + " changed)");
}

}  // namespace

int main() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string dir = std::string(temp) + "orvex_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);

    {
        Engine engine;
        OrvexPluginRegisterWithRegistrar(engine.GetRegistrarForPlugin("OrvexPlugin"));
        const MethodChannel channel(&engine.messenger(), "orvex",
                                    &StandardMethodCodec::GetInstance());
        const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN),
                  h = GetSystemMetrics(SM_CYVIRTUALSCREEN);

        for (int32_t scale : {100, 50}) {
            const std::string path = dir + "\\shot" + std::to_string(scale) + ".jpg";
            const Reply r =
                Call(channel, "captureScreen",
                     EncodableMap{{"path", path}, {"scale", scale}, {"quality", int32_t{90}}});
            Check(r.kind == "success" && r.value == EncodableValue(path),
                  "captureScreen at " + std::to_string(scale) + " replies with the path");
            const auto size = JpegSize(path);
            Check(size.first == w * scale / 100 && size.second == h * scale / 100,
                  "JPEG is " + std::to_string(size.first) + "x" + std::to_string(size.second) +
                      ", virtual screen " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                      std::to_string(scale) + "%");
            DeleteFileA(path.c_str());
        }

        // What took the name (or the thumbnail's name) after the app chose it stays; the capture
        // takes the next free name and says which.
        {
            const auto put = [](const std::string& path) {
                std::ofstream(path, std::ios::binary) << "someone else's";
            };
            const std::string base = dir + "\\20220731_090000";
            put(base + ".jpg");
            put(dir + "\\thumb_20220731_090000-1.jpg");
            const Reply taken = Call(
                channel, "captureScreen",
                EncodableMap{
                    {"path", base + ".jpg"}, {"scale", int32_t{100}}, {"quality", int32_t{90}}});
            Check(taken.kind == "success" && taken.value == EncodableValue(base + "-2.jpg") &&
                      JpegSize(base + "-2.jpg").first == w && !Exists(base + "-1.jpg"),
                  "a taken name gives the next free one");
            Check(ReadFile(base + ".jpg") == "someone else's" &&
                      ReadFile(dir + "\\thumb_20220731_090000-1.jpg") == "someone else's",
                  "what took the names is never replaced");
            for (const char* name :
                 {"20220731_090000.jpg", "thumb_20220731_090000-1.jpg", "20220731_090000-2.jpg"}) {
                DeleteFileA((dir + "\\" + name).c_str());
            }
        }

        const std::string missing = dir + "\\missing\\a.jpg";
        Reply r = Call(
            channel, "captureScreen",
            EncodableMap{{"path", missing}, {"scale", int32_t{100}}, {"quality", int32_t{90}}});
        Check(r.kind == "success" && r.value.IsNull() && !Exists(missing),
              "a missing folder gives success without value and no file");

        r = Call(channel, "captureScreen",
                 EncodableMap{{"path", missing},
                              {"scale", int32_t{100}},
                              {"quality", int32_t{90}},
                              {"failureReason", true}});
        Check(r.kind == "error" && r.code == "capture-failed" &&
                  r.message.rfind("write failed: " + missing + ": ", 0) == 0,
              "asked why, a missing folder gives the error: " + r.message);

        // The app sends from its capture thread, not the one that registered the plug-in.
        struct Job {
            const MethodChannel* channel;
            std::string path;
            Reply reply;
        } job{&channel, dir + "\\thread.jpg", {}};
        HANDLE thread = CreateThread(
            nullptr, 0,
            [](LPVOID data) -> DWORD {
                auto* j = static_cast<Job*>(data);
                j->reply =
                    Call(*j->channel, "captureScreen",
                         EncodableMap{
                             {"path", j->path}, {"scale", int32_t{100}}, {"quality", int32_t{90}}});
                return 0;
            },
            &job, 0, nullptr);
        Check(thread && WaitForSingleObject(thread, 30000) == WAIT_OBJECT_0 &&
                  job.reply.value == EncodableValue(job.path) && JpegSize(job.path).first == w,
              "a capture sent from another thread writes its JPEG");
        if (thread) CloseHandle(thread);
        DeleteFileA(job.path.c_str());

        // Windows kept out of the picture: a backdrop, a bank window and a notes window.
        const RECT bankBox{100, 80, 500, 330}, notesBox{700, 80, 1100, 330};
        const HWND backdrop =
            MakeWindow(L"VantorBackdrop", L"backdrop", RGB(40, 60, 200), RECT{0, 0, w, h});
        const HWND bank =
            MakeWindow(L"VantorWindow", L"Secret Bank - statement", RGB(32, 160, 160), bankBox);
        MakeWindow(L"VantorNotesClass", L"Notes", RGB(208, 64, 208), notesBox);
        SetForegroundWindow(backdrop);
        // No "exclude" at all when `exclude` is nothing.
        auto capture = [&](const std::string& name, int32_t scale,
                           std::optional<EncodableList> exclude) {
            const std::string path = dir + "\\" + name + ".jpg";
            EncodableMap args{{"path", path}, {"scale", scale}, {"quality", int32_t{90}}};
            if (exclude) args[EncodableValue("exclude")] = EncodableValue(*exclude);
            const Reply reply = Call(channel, "captureScreen", args);
            return std::make_pair(reply, path);
        };
        auto pattern = [](const char* p, bool skip) {
            return EncodableValue(EncodableMap{{"pattern", p}, {"skipWhenFocused", skip}});
        };
        // Until the windows are drawn.
        std::string plain100;
        Picture reference100;
        for (int attempt = 0; attempt < 50; ++attempt) {
            Pump(100);
            plain100 = capture("plain100", 100, std::nullopt).second;
            reference100 = Decode(plain100);
            if (reference100.width == w && Near(reference100.At(300, 200), 0x20A0A0) &&
                Near(reference100.At(900, 200), 0xD040D0) &&
                Near(reference100.At(600, 600), 0x283CC8)) {
                break;
            }
        }
        Check(reference100.width == w && Near(reference100.At(300, 200), 0x20A0A0),
              "the scene is on screen");
        const std::string plain50 = capture("plain50", 50, std::nullopt).second;

        auto empty = capture("empty", 100, EncodableList{});
        auto same = capture("same", 100, EncodableList{pattern("nothing like it", true)});
        Check(empty.first.value == EncodableValue(empty.second) &&
                  ReadFile(empty.second) == ReadFile(plain100) &&
                  same.first.value == EncodableValue(same.second) &&
                  ReadFile(same.second) == ReadFile(plain100),
              "an empty list, or a pattern that matches nothing, changes nothing");
        auto bankless = capture("bankless", 100, EncodableList{pattern("BANK", false)});
        Check(bankless.first.value == EncodableValue(bankless.second), "redacted capture written");
        CheckRedacted(reference100, Decode(bankless.second), bankBox, 100, "title \"BANK\"");
        auto noteless = capture("noteless", 50, EncodableList{pattern("vantornotes", true)});
        CheckRedacted(Decode(plain50), Decode(noteless.second), notesBox, 50,
                      "class \"vantornotes\" at half scale");

        SetForegroundWindow(bank);
        Pump(100);
        auto skipped =
            capture("skipped", 100, EncodableList{pattern("notes", true), pattern("bank", true)});
        Check(GetForegroundWindow() == bank &&
                  skipped.first.value == EncodableValue(EncodableMap{{"skipped", "windowFocused"},
                                                                     {"pattern", "bank"}}) &&
                  !Exists(skipped.second),
              "a focused matching window skips the capture");
        // The window in front is the bank window, of this very program.
        r = Call(channel, "getActiveWindow", EncodableValue());
        Check(r.kind == "success" &&
                  r.value == EncodableValue(EncodableMap{{"app", "orvex_win_driver"},
                                                         {"title", "Secret Bank - statement"}}),
              "getActiveWindow: this program's focused window");
        for (const auto& f :
             {plain100, plain50, empty.second, same.second, bankless.second, noteless.second}) {
            DeleteFileA(f.c_str());
        }

        r = Call(channel, "getSessionState", EncodableValue());
        const auto* state = r.value.GetIf<EncodableMap>();
        const auto locked =
            state ? state->find(EncodableValue("locked")) : EncodableMap::const_iterator();
        const auto idle =
            state ? state->find(EncodableValue("idleSeconds")) : EncodableMap::const_iterator();
        Check(state && state->size() == 2 && locked != state->end() &&
                  locked->second == EncodableValue(false) && idle != state->end() &&
                  idle->second.GetIf<int32_t>() && *idle->second.GetIf<int32_t>() >= 0,
              "getSessionState: unlocked, idle seconds");

        r = Call(channel, "getPlatformVersion", EncodableValue());
        const std::string* version = r.value.GetIf<std::string>();
        Check(version && version->rfind("Windows ", 0) == 0,
              "getPlatformVersion: " + (version ? *version : std::string("(none)")));

        Check(Call(channel, "capturescreen", EncodableValue()).kind == "not implemented",
              "an unknown method is not implemented");
        r = Call(channel, "captureScreen", EncodableMap{{"path", dir + "\\x.jpg"}});
        Check(r.kind == "error" && r.code == "bad-arguments", "malformed arguments give an error");
    }
    RemoveDirectoryA(dir.c_str());
    std::printf("%d failed\n", failures);
    return failures;
}
