// The native program: run modes only. The settings dialog is part of the Windows build.
#include <cstdio>

#include "shell/Unit1.h"

int main(int argc, char** argv) {
    using namespace kelvo;
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(FromUtf8(argv[i]));
    if (ModeFromArgs(args) == 0) {
        std::fputs("kelvo: the settings dialog is part of the Windows build (kelvo.exe); "
                   "nothing was changed.\n",
                   stderr);
        return 0;
    }
    TForm1 form(ExecutablePath(), args, nullptr);
    form.FormShow();
    form.FormClose();
    return 0;
}
