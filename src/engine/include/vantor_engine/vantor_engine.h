/* The engine's plug-in boundary: plain C, opaque handles. Plug-ins built by another compiler talk
 * to the engine only through these functions; no C++ object crosses this line. */
#ifndef VANTOR_ENGINE_H_
#define VANTOR_ENGINE_H_

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(VANTOR_ENGINE_BUILDING)
#define VANTOR_ENGINE_EXPORT __declspec(dllexport)
#else
#define VANTOR_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define VANTOR_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VantorEngine* VantorEngineRef;
typedef struct VantorMessenger* VantorMessengerRef;
typedef struct VantorPluginRegistrar* VantorPluginRegistrarRef;

/* Names one received message awaiting its reply. Valid only while the handler runs; a stale one
 * is refused by VantorMessengerSendResponse. */
typedef uint64_t VantorResponseHandle;

/* How a sent message ended, as given to its reply callback. */
typedef enum VantorReplyStatus {
    kVantorReplyOk = 0,        /* the handler replied; the bytes are its reply (maybe none) */
    kVantorReplyNoHandler = 1, /* no handler is set on the channel */
    kVantorReplyNoResponse = 2 /* the handler returned without replying */
} VantorReplyStatus;

/* Called on the sending thread for each message on a channel the handler was set on. */
typedef void (*VantorMessageHandler)(VantorMessengerRef messenger, const char* channel,
                                     const uint8_t* message, size_t message_size,
                                     VantorResponseHandle response, void* user_data);
/* Called exactly once per sent message, before VantorMessengerSend returns. `reply` is valid
 * only during the call. */
typedef void (*VantorReplyHandler)(VantorReplyStatus status, const uint8_t* reply,
                                   size_t reply_size, void* user_data);
/* Frees a handler's user data or an owned object; runs in the code that handed it over. */
typedef void (*VantorReleaseFunction)(void* data);

/* The host's engine: owns the messenger and the registrars. */
VANTOR_ENGINE_EXPORT VantorEngineRef VantorEngineCreate(void);
/* Removes every handler, then destroys the registrars' owned objects, newest first. */
VANTOR_ENGINE_EXPORT void VantorEngineDestroy(VantorEngineRef engine);
VANTOR_ENGINE_EXPORT VantorMessengerRef VantorEngineGetMessenger(VantorEngineRef engine);
/* The registrar for a plug-in name; the same one for the same name. NULL on a NULL name. */
VANTOR_ENGINE_EXPORT VantorPluginRegistrarRef
VantorEngineGetRegistrarForPlugin(VantorEngineRef engine, const char* plugin_name);

VANTOR_ENGINE_EXPORT VantorMessengerRef
VantorPluginRegistrarGetMessenger(VantorPluginRegistrarRef registrar);
/* Hands an object to the registrar, which calls `release(object)` when it is destroyed. */
VANTOR_ENGINE_EXPORT void VantorPluginRegistrarAddOwnedObject(VantorPluginRegistrarRef registrar,
                                                              void* object,
                                                              VantorReleaseFunction release);

/* Sets (or, with a NULL handler, removes) the handler of a channel. The previous handler's
 * user data is released with its release function; so is this one's when it is replaced or the
 * engine goes. */
VANTOR_ENGINE_EXPORT void VantorMessengerSetMessageHandler(VantorMessengerRef messenger,
                                                           const char* channel,
                                                           VantorMessageHandler handler,
                                                           void* user_data,
                                                           VantorReleaseFunction release);
/* Delivers a message to the channel's handler on this thread and reports the outcome through
 * `reply` (which may be NULL) before returning. Returns that outcome. Any thread may send, also
 * several at once; a handler then runs on each of them. */
VANTOR_ENGINE_EXPORT VantorReplyStatus
VantorMessengerSend(VantorMessengerRef messenger, const char* channel, const uint8_t* message,
                    size_t message_size, VantorReplyHandler reply, void* user_data);
/* Replies to a received message. Returns 0 when the handle is unknown, stale or already used. */
VANTOR_ENGINE_EXPORT int VantorMessengerSendResponse(VantorMessengerRef messenger,
                                                     VantorResponseHandle response,
                                                     const uint8_t* reply, size_t reply_size);

#ifdef __cplusplus
}
#endif

#endif /* VANTOR_ENGINE_H_ */
