// Writes Tavelo's resource script: rcgen OUT.rc (the icons and bitmaps go
// beside it). Runs on the build machine, also in a cross build.
#include "tools/rcgen/ResourceScript.h"

#include <cstdio>
#include <exception>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: rcgen OUT.rc\n");
        return 2;
    }
    try {
        const std::filesystem::path out = std::filesystem::absolute(argv[1]);
        const std::string script = ResourceScript(out.parent_path()).Write();
        std::ofstream file(out, std::ios::binary);
        file << script;
        if (!file.flush()) {
            std::fprintf(stderr, "rcgen: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rcgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
