#pragma once

#include <memory>

#include "vantor_engine/binary_messenger.h"
#include "vantor_engine/vantor_engine.h"

namespace vantor::engine {

// Base of plug-in objects that a registrar owns.
class Plugin {
  public:
    virtual ~Plugin() = default;
};

// The C++ face of a registrar handle. It may be dropped after registration: the handle, not this
// wrapper, owns what was added.
class PluginRegistrar {
  public:
    explicit PluginRegistrar(VantorPluginRegistrarRef registrar)
        : registrar_(registrar), messenger_(VantorPluginRegistrarGetMessenger(registrar)) {}

    VantorPluginRegistrarRef handle() const { return registrar_; }
    BinaryMessenger* messenger() { return &messenger_; }

    // The registrar destroys the plug-in when it goes (in this library's code).
    void AddPlugin(std::unique_ptr<Plugin> plugin);

  private:
    VantorPluginRegistrarRef registrar_;
    BinaryMessenger messenger_;
};

// The host's engine, owned: the messenger and one registrar per plug-in name.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    VantorEngineRef handle() const { return engine_; }
    BinaryMessenger& messenger() { return messenger_; }
    VantorPluginRegistrarRef GetRegistrarForPlugin(const char* plugin_name) const {
        return VantorEngineGetRegistrarForPlugin(engine_, plugin_name);
    }

  private:
    VantorEngineRef engine_;
    BinaryMessenger messenger_;
};

}  // namespace vantor::engine
