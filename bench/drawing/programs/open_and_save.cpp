// Opens a drawing and saves it under another name, as the program does, and closes it.
#include "workbench/dxf/dxf.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("open_and_save DRAWING COPY\n", stderr);
        return 2;
    }
    try {
        vexa::workbench::writeDxf(*vexa::workbench::readDxf(argv[1]), argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
