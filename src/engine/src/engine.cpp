// The host-side engine: one messenger that dispatches on the sending thread, and one registrar
// per plug-in name that owns what the plug-in hands it.
#include "vantor_engine/vantor_engine.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <mutex>
#endif

namespace {

// A plain lock: the Windows cross compiler's runtime has no std::mutex.
#if defined(_WIN32)
class Mutex {
  public:
    void lock() { AcquireSRWLockExclusive(&lock_); }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }

  private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};
#else
using Mutex = std::mutex;
#endif

class Guard {
  public:
    explicit Guard(Mutex& m) : m_(m) { m_.lock(); }
    ~Guard() { m_.unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

  private:
    Mutex& m_;
};

// A handler set on a channel. Shared so that replacing it while it runs keeps it alive until the
// running call ends; its user data is released with the last reference.
struct HandlerEntry {
    HandlerEntry(VantorMessageHandler h, void* d, VantorReleaseFunction r)
        : handler(h), userData(d), release(r) {}
    HandlerEntry(const HandlerEntry&) = delete;
    HandlerEntry& operator=(const HandlerEntry&) = delete;
    VantorMessageHandler handler;
    void* userData;
    VantorReleaseFunction release;
    ~HandlerEntry() {
        if (release) release(userData);
    }
};

struct OwnedObject {
    void* object;
    VantorReleaseFunction release;
};

// One message awaiting its reply; lives on the sender's stack while the handler runs.
struct PendingReply {
    bool replied = false;
    std::vector<uint8_t> bytes;
};

}  // namespace

struct VantorMessenger {
    VantorEngine* engine;
};

struct VantorPluginRegistrar {
    VantorEngine* engine;
    std::string name;
    std::vector<OwnedObject> owned;
};

struct VantorEngine {
    VantorMessenger messenger{this};
    Mutex mutex;
    std::map<std::string, std::shared_ptr<HandlerEntry>> handlers;
    std::map<VantorResponseHandle, PendingReply*> pending;
    VantorResponseHandle nextResponse = 1;
    std::vector<std::unique_ptr<VantorPluginRegistrar>> registrars;

    ~VantorEngine() {
        std::map<std::string, std::shared_ptr<HandlerEntry>> dropped;
        {
            Guard lock(mutex);
            dropped.swap(handlers);
        }
        dropped.clear();  // releases outside the lock: a release may call back into the engine
        // Newest registrar first, and within one the newest object first.
        while (!registrars.empty()) {
            std::unique_ptr<VantorPluginRegistrar> registrar = std::move(registrars.back());
            registrars.pop_back();
            while (!registrar->owned.empty()) {
                OwnedObject o = registrar->owned.back();
                registrar->owned.pop_back();
                if (o.release) o.release(o.object);
            }
        }
        // Objects destroyed above may have set handlers again.
        {
            Guard lock(mutex);
            dropped.swap(handlers);
        }
        dropped.clear();
    }
};

extern "C" {

VantorEngineRef VantorEngineCreate(void) {
    try {
        return new VantorEngine;
    } catch (...) {
        return nullptr;
    }
}

void VantorEngineDestroy(VantorEngineRef engine) {
    delete engine;
}

VantorMessengerRef VantorEngineGetMessenger(VantorEngineRef engine) {
    return engine ? &engine->messenger : nullptr;
}

VantorPluginRegistrarRef VantorEngineGetRegistrarForPlugin(VantorEngineRef engine,
                                                           const char* plugin_name) {
    if (!engine || !plugin_name) return nullptr;
    Guard lock(engine->mutex);
    try {
        for (auto& r : engine->registrars) {
            if (r->name == plugin_name) return r.get();
        }
        engine->registrars.push_back(std::unique_ptr<VantorPluginRegistrar>(
            new VantorPluginRegistrar{engine, plugin_name, {}}));
        return engine->registrars.back().get();
    } catch (...) {
        return nullptr;
    }
}

VantorMessengerRef VantorPluginRegistrarGetMessenger(VantorPluginRegistrarRef registrar) {
    return registrar ? &registrar->engine->messenger : nullptr;
}

void VantorPluginRegistrarAddOwnedObject(VantorPluginRegistrarRef registrar, void* object,
                                         VantorReleaseFunction release) {
    if (!registrar) {
        if (release) release(object);
        return;
    }
    try {
        Guard lock(registrar->engine->mutex);
        registrar->owned.push_back(OwnedObject{object, release});
    } catch (...) {
        // Nowhere to keep it: destroy it now rather than leak it.
        if (release) release(object);
    }
}

void VantorMessengerSetMessageHandler(VantorMessengerRef messenger, const char* channel,
                                      VantorMessageHandler handler, void* user_data,
                                      VantorReleaseFunction release) {
    if (!messenger || !channel) {
        if (release) release(user_data);
        return;
    }
    std::shared_ptr<HandlerEntry> previous;
    try {
        std::shared_ptr<HandlerEntry> entry;
        if (handler) entry = std::make_shared<HandlerEntry>(handler, user_data, release);
        VantorEngine* engine = messenger->engine;
        Guard lock(engine->mutex);
        auto it = engine->handlers.find(channel);
        if (it != engine->handlers.end()) {
            previous = std::move(it->second);
            if (entry) {
                it->second = std::move(entry);
            } else {
                engine->handlers.erase(it);
            }
        } else if (entry) {
            engine->handlers.emplace(channel, std::move(entry));
        }
    } catch (...) {
        if (handler && release) release(user_data);
    }
    // `previous` is released here, outside the lock.
}

VantorReplyStatus VantorMessengerSend(VantorMessengerRef messenger, const char* channel,
                                      const uint8_t* message, size_t message_size,
                                      VantorReplyHandler reply, void* user_data) {
    VantorReplyStatus status = kVantorReplyNoHandler;
    PendingReply pending;
    if (messenger && channel && (message || message_size == 0)) {
        VantorEngine* engine = messenger->engine;
        std::shared_ptr<HandlerEntry> entry;
        VantorResponseHandle response = 0;
        {
            Guard lock(engine->mutex);
            auto it = engine->handlers.find(channel);
            if (it != engine->handlers.end()) {
                entry = it->second;
                response = engine->nextResponse++;
                engine->pending.emplace(response, &pending);
            }
        }
        if (entry) {
            static const uint8_t kEmpty = 0;
            entry->handler(messenger, channel, message ? message : &kEmpty, message_size, response,
                           entry->userData);
            {
                Guard lock(engine->mutex);
                engine->pending.erase(response);
            }
            status = pending.replied ? kVantorReplyOk : kVantorReplyNoResponse;
        }
    }
    if (reply) {
        reply(status, pending.bytes.empty() ? nullptr : pending.bytes.data(), pending.bytes.size(),
              user_data);
    }
    return status;
}

int VantorMessengerSendResponse(VantorMessengerRef messenger, VantorResponseHandle response,
                                const uint8_t* reply, size_t reply_size) {
    if (!messenger || (!reply && reply_size != 0)) return 0;
    VantorEngine* engine = messenger->engine;
    Guard lock(engine->mutex);
    auto it = engine->pending.find(response);
    if (it == engine->pending.end() || it->second->replied) return 0;
    try {
        it->second->bytes.assign(reply, reply + reply_size);
    } catch (...) {
        return 0;
    }
    it->second->replied = true;
    return 1;
}

}  // extern "C"
