// The Windows program: run mode without any window, dialog mode in a native window.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "shell/Unit1.h"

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

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

// SEAM: the dialog's controls come later; for now the main window alone.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

int RunDialog(HINSTANCE instance, TForm1& form) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(192, 220, 192));
    wc.lpszClassName = L"KelvoMainForm";
    RegisterClassW(&wc);
    form.FormShow();
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, Wide(kAppTitle).c_str(),
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                form.Fmx, form.Fmy, 561, 379, nullptr, nullptr, instance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    form.FormClose();
    return 0;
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
    TForm1 form(ExecutablePath(), args, nullptr);
    return RunDialog(instance, form);
}
