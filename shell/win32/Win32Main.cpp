// The Windows program: run mode without any window, dialog mode in a native window.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "shell/Unit1.h"
#include "shell/win32/DialogWindow.h"

namespace {

using namespace kelvo;

std::vector<std::u16string> CommandLineArgs() {
    std::vector<std::u16string> args;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return args;
    for (int i = 1; i < argc; ++i) {
        const std::wstring w(argv[i]);
        args.emplace_back(w.begin(), w.end());
    }
    LocalFree(argv);
    return args;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const std::vector<std::u16string> args = CommandLineArgs();
    if (ModeFromArgs(args) != 0) {
        // Run mode: no window at all; the answer file is the only result.
        TForm1 form(ExecutablePath(), args, nullptr);
        form.FormShow();
        form.FormClose();
        return 0;
    }
    return RunSettingsDialog(instance, ExecutablePath(), args);
}
