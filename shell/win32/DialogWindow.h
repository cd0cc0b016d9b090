// The settings dialog as a native window: built from the form descriptions, it implements the
// dialog's view and forwards the user's actions to the dialog logic of TForm1.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kelvo {

// Dialog mode: creates the window, runs the start-up sequence and the message loop until the
// window is closed (the close event then stores the settings after OK). Returns the exit code.
int RunSettingsDialog(HINSTANCE instance, const std::u16string& exePath,
                      const std::vector<std::u16string>& args);

} // namespace kelvo
