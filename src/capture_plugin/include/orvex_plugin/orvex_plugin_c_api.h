/* Registration export of the screen-capture plug-in. */
#ifndef ORVEX_PLUGIN_C_API_H_
#define ORVEX_PLUGIN_C_API_H_

#include "vantor_engine/vantor_engine.h"

#if defined(_WIN32)
#if defined(ORVEX_PLUGIN_BUILDING)
#define ORVEX_PLUGIN_EXPORT __declspec(dllexport)
#else
#define ORVEX_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define ORVEX_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Installs the handler of channel "orvex" and hands the plug-in to the registrar. Call once. */
ORVEX_PLUGIN_EXPORT void OrvexPluginRegisterWithRegistrar(VantorPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif /* ORVEX_PLUGIN_C_API_H_ */
