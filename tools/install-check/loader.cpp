// Loads the plugin and runs its entry: 0 when the logic in it made its screen.

#include <dlfcn.h>

#include <iostream>

int main() {
    void* plugin = dlopen(STARBASE_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        std::cerr << "the plugin does not load: " << dlerror() << "\n";
        return 1;
    }
    auto* run = reinterpret_cast<int (*)()>(dlsym(plugin, "starbase_plugin_run"));
    if (!run) {
        std::cerr << "the plugin has no entry starbase_plugin_run\n";
        return 1;
    }
    const int status = run();
    std::cout << (status == 0 ? "the plugin holds the logic and makes its screens\n" : "the plugin makes no screen\n");
    return status;
}
