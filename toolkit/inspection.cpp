/*
 * Answers a registered window message with a text description of a container's controls, one line
 * per control giving name, tag, visibility, enabled state and bounds, plus kind-specific details
 * for images, labels and shapes. Forms answer only when either of two environment switches is on,
 * and the text returns to the requesting window through WM_COPYDATA.
 */
#include "inspection.h"
#include "environment_switch.h"

#include "image.h"
#include "label.h"
#include "shape.h"

#include <cstdio>

UINT InspectionMessage() {
    // Every process registering the same name gets the same message number; it is fetched once.
    static const UINT message = RegisterWindowMessageW(L"TRVToolkitInspect");
    return message;
}

namespace {
std::wstring Hex(unsigned long v) {
    wchar_t text[16];
    // Colours print as at least six upper-case hex digits, zero padded.
    swprintf(text, 16, L"%06lX", v);
    return text;
}
} // namespace

bool InspectionAnswered() {
    // Read once; later environment changes are not seen.
    static const bool answered =
        EnvironmentSwitchOn(L"TRV42XX_SIMULATOR") || EnvironmentSwitchOn(L"TRV42XX_INSPECT");
    return answered;
}

std::wstring DescribeControls(const ControlContainer& container) {
    std::wstring out;
    for (const auto& c : container.Controls()) {
        const Bounds& b = c->GetBounds();
        // Booleans print as 1 or 0.
        out += L"control name=" + c->Name() + L" tag=" + std::to_wstring(c->Tag()) + L" visible=" +
               std::to_wstring(c->Visible()) + L" enabled=" + std::to_wstring(c->Enabled()) +
               L" bounds=" + std::to_wstring(b.left) + L"," + std::to_wstring(b.top) + L"," +
               std::to_wstring(b.width) + L"," + std::to_wstring(b.height);
        switch (c->Kind()) {
        case ControlKind::Image: {
            const auto& image = static_cast<const Image&>(*c);
            out += L" kind=image picture=" + image.GetPicture().Source();
            break;
        }
        case ControlKind::Label: {
            const auto& label = static_cast<const Label&>(*c);
            out += L" kind=label color=" + Hex(label.FontColor()) + L" font=" + label.FontName() +
                   L" size=" + std::to_wstring(label.FontSize()) + L" text=" + label.Caption();
            break;
        }
        case ControlKind::Shape: {
            const auto& shape = static_cast<const Shape&>(*c);
            out += L" kind=shape brush=" + Hex(shape.BrushColor()) + L" pen=" +
                   Hex(shape.PenColor()) + L" width=" + std::to_wstring(shape.PenWidth());
            break;
        }
        }
        out += L"\n";
    }
    return out;
}

void AnswerInspection(HWND from, HWND requester, const std::wstring& text) {
    COPYDATASTRUCT data{};
    data.dwData = kInspectionCopyDataId;
    // Byte count including the terminating null: a 3-character text sends 8 bytes.
    data.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(text.c_str());
    // SMTO_ABORTIFHUNG with a 5000 ms limit keeps a hung requester from blocking this thread for
    // long.
    SendMessageTimeoutW(requester, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                        reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, nullptr);
}
