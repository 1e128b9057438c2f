// Loads the two plugins given, each a copy of WidgetModule.cpp linked with the widget, with
// RTLD_GLOBAL as a host that shares their symbols does, and has each show a tree, twice over.
// Both stay loaded to the end of the process, as Qt's plugins do: their statics go at exit, and
// the process must end cleanly.
#include <QApplication>

#include <cstdio>

#include <dlfcn.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: load_twice PLUGIN PLUGIN\n");
        return 2;
    }
    int (*show[2])() = {};
    for (int i = 0; i < 2; ++i) {
        void* plugin = dlopen(argv[i + 1], RTLD_NOW | RTLD_GLOBAL);
        if (!plugin) {
            std::fprintf(stderr, "load_twice: %s\n", dlerror());
            return 1;
        }
        show[i] = reinterpret_cast<int (*)()>(dlsym(plugin, "ShowShellTree"));
        if (!show[i]) {
            std::fprintf(stderr, "load_twice: %s has no ShowShellTree\n", argv[i + 1]);
            return 1;
        }
    }
    if (show[0] == show[1]) {
        std::fprintf(stderr, "load_twice: the two plugins are one\n");
        return 1;
    }
    for (int round = 0; round < 2; ++round)
        for (auto* showTree : show)
            if (showTree() != 1) {
                std::fprintf(stderr, "load_twice: a plugin's tree shows no root\n");
                return 1;
            }
    std::printf("load_twice: both plugins showed their trees\n");
    return 0;
}
