// Runs under wine: the Windows plug-in through the engine and the channel. Prints one line per
// check and exits with the number of failed checks.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
