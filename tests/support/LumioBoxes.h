// Runs a step of a test on this thread, pressing OK on every Lumio message
// box (template 125) that the step opens, and gives back their texts.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "lumio/resources/resource.h"

namespace testsupport {

namespace lumioboxes {

inline std::vector<std::string>& Texts()
{
    static std::vector<std::string> texts;
    return texts;
}

inline BOOL CALLBACK Close(HWND window, LPARAM)
{
    if (::IsWindowVisible(window) && ::GetDlgItem(window, IDC_MSG_TEXT)) {
        char text[512] = "";
        ::GetDlgItemTextA(window, IDC_MSG_TEXT, text, sizeof text);
        Texts().push_back(text);
        ::ShowWindow(window, SW_HIDE);
        ::PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

inline void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), Close, 0);
}

}  // namespace lumioboxes

template <typename Step>
std::vector<std::string> AnswerMessageBoxes(Step step)
{
    lumioboxes::Texts().clear();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, lumioboxes::Tick);
    step();
    ::KillTimer(nullptr, timer);
    return lumioboxes::Texts();
}

}  // namespace testsupport
