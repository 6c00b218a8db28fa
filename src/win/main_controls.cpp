// The controls of the main window, their binding, places and colours.

#include "app/program.h"
#include "app/progress_status.h"
#include "base/os/os_wide_windows.h"
#include "win/control_ids.h"
#include "win/device_search.h"
#include "win/difference_list.h"
#include "win/dpi.h"
#include "win/hex_view.h"
#include "win/main_frame.h"

namespace voltrix::win {

namespace {

// The indicators' dark panel: lit (white) and dimmed (grey text) must both
// read well on it, and the board label's yellow and pink too.
constexpr COLORREF kPanelBack = RGB(0x1E, 0x2A, 0x38);
// Used by ControlColors in place of the system's grey, for a model whose ForeColor is kGrayText
// and for a disabled window.
constexpr COLORREF kPanelDim = RGB(0x8C, 0x96, 0xA0);
// The top of the log, below the controls.
constexpr int kLogTop = 440;

// The values serve as subclass ids. Windows tells subclasses of a window apart by procedure and
// id, so hooking one window twice with the same role would replace the first hook's data instead
// of adding a second.
enum class FieldRole : UINT_PTR { GoTo = 1, Find = 2, Log = 3, DeviceSearch = 4 };

// What a hooked field does on Enter, double click and the Down key. An empty function leaves that
// input to the control itself. Each hook is made with new for one window and lives as long as that
// window.
struct FieldHook {
    MainFrame* frame;
    std::function<void()> onEnter;
    std::function<void()> onDoubleClick;
    std::function<void()> onDown = {};
};

// Enter in the go-to and find fields, a double click on the log.
LRESULT CALLBACK FieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                           DWORD_PTR data) {
    auto* hook = reinterpret_cast<FieldHook*>(data);
    switch (message) {
        case WM_GETDLGCODE:
            // lParam is null when the question is about no particular message, so it is tested
            // before it is read. Claiming Enter here makes IsDialogMessage, in a loop that uses
            // it, hand the key to the field rather than press a default button.
            if (hook->onEnter && lParam &&
                reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
                reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
                return DLGC_WANTALLKEYS | DefSubclassProc(window, message, wParam, lParam);
            break;
        case WM_KEYDOWN:
            // Returning 0 ends the handling here, so the edit control does not see the key as
            // well.
            if (hook->onEnter && wParam == VK_RETURN) {
                hook->onEnter();
                return 0;
            }
            if (hook->onDown && wParam == VK_DOWN) {
                hook->onDown();
                return 0;
            }
            break;
        case WM_CHAR:
            // The same key press also arrives as a character, and a single-line edit control beeps
            // at a carriage return, so it is swallowed.
            if (hook->onEnter && wParam == L'\r')
                return 0;
            break;
        case WM_LBUTTONDBLCLK:
            // Returning 0 also keeps the edit control from selecting the word under the pointer.
            if (hook->onDoubleClick) {
                hook->onDoubleClick();
                return 0;
            }
            break;
        // This is the last message a window gets, so the hook is freed here. The message still
        // goes on to DefSubclassProc, which needs nothing from the hook.
        case WM_NCDESTROY:
            delete hook;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// Hands the hook over to the window: FieldProc deletes it when the window is destroyed, so a
// caller must neither delete it nor share it between two fields.
void Hook(HWND field, FieldRole role, FieldHook* hook) {
    SetWindowSubclass(field, FieldProc, static_cast<UINT_PTR>(role),
                      reinterpret_cast<DWORD_PTR>(hook));
}

}  // namespace

// Creates a child window whose id comes from its name. For a child, the menu argument of
// CreateWindowExW carries that id, which comes back in WM_COMMAND and is the key of commands_, so
// both must use the same name.
HWND MainFrame::MakeOwn(const wchar_t* windowClass, const char* name, const std::string& text,
                        DWORD style, int x, int y, int w, int h, DWORD exStyle) {
    HWND made = CreateWindowExW(exStyle, windowClass, os::Widen(text).c_str(),
                                WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(name))),
                                GetModuleHandleW(nullptr), nullptr);
    // The unscaled place is kept, not the scaled one. PlaceControls works each position out afresh
    // from it, so repeated DPI changes add up no rounding errors.
    placed_.push_back({made, x, y, w, h});
    return made;
}

// The model's Name sets the id, so the handler for this control is entered in commands_ under
// ControlId of that same Name.
HWND MainFrame::Make(const wchar_t* windowClass, const Control& model, DWORD style, int x, int y,
                     int w, int h, DWORD exStyle) {
    return MakeOwn(windowClass, model.Name.c_str(), model.Caption, style, x, y, w, h, exStyle);
}

// Needs binder_ to exist. Controls are created, given their handler in commands_ and bound to
// their model. The handlers refer to members of program_.form, so the program must outlive this
// frame. They act through Forward, and tests such as Enabled are made when the forwarded function
// runs, not when the click arrives. Coordinates are unscaled and start below the toolbar.
void MainFrame::CreateControls() {
    MainForm& f = program_.form;
    ControlBinder& b = *binder_;
    const auto forward = [this](const std::function<void()>& e) { Forward(e); };

    auto label = [&](Label& model, int x, int y, int w, int h, DWORD style = SS_LEFT) {
        // Without SS_NOTIFY a static control sends no click messages. SS_NOPREFIX shows an
        // ampersand in a file name or caption as it is, instead of underlining the next letter.
        HWND l = Make(L"STATIC", model, style | SS_NOTIFY | SS_NOPREFIX, x, y, w, h);
        // Capturing model by reference is sound after this lambda returns, because it refers to
        // the form's own label, not to the parameter.
        commands_[ControlId(model.Name.c_str())] = [this, &model](int code) {
            if (code == STN_CLICKED)
                Forward([&model] {
                    if (model.Enabled && model.Click)
                        model.Click();
                });
            else if (code == STN_DBLCLK)
                Forward([&model] {
                    if (model.Enabled && model.DblClick)
                        model.DblClick();
                });
        };
        b.Bind(l, model);
        return l;
    };
    auto button = [&](CommandButton& model, int x, int y, int w, int h) {
        HWND made = Make(L"BUTTON", model, WS_TABSTOP | BS_PUSHBUTTON, x, y, w, h);
        commands_[ControlId(model.Name.c_str())] = [this, &model](int code) {
            if (code == BN_CLICKED)
                Forward([&model] { model.PerformClick(); });
        };
        b.Bind(made, model);
        return made;
    };
    auto check = [&](CheckBox& model, int x, int y, int w, int h) {
        HWND box = Make(L"BUTTON", model, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, w, h);
        commands_[ControlId(model.Name.c_str())] = [this, &model, box](int code) {
            if (code != BN_CLICKED)
                return;
            // An automatic check box has already flipped its mark when BN_CLICKED arrives, so the
            // box holds the new state. It is read at once and passed on by value.
            const bool checked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
            Forward([&model, checked] { model.Value = checked ? 1 : 0; });
        };
        b.Bind(box, model);
    };
    auto frame = [&](Frame& model, int x, int y, int w, int h) {
        b.Bind(Make(L"BUTTON", model, BS_GROUPBOX, x, y, w, h), model);
    };
    auto options = [&](OptionGroup& model, int x, int y, int w, int h) {
        std::vector<HWND> buttons;
        // Only the first button carries WS_GROUP, so Windows clears the others of this row, and
        // not those of another row, when one is picked. The buttons stand w apart and are 4
        // narrower: with x 16 and w 72 the third starts at 160 and is 68 wide.
        for (int i = 0; i < model.Count(); ++i) {
            HWND r =
                Make(L"BUTTON", model[i], WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                     x + i * w, y, w - 4, h);
            commands_[ControlId(model[i].Name.c_str())] = [this, &model, i](int code) {
                if (code == BN_CLICKED)
                    Forward([&model, i] { model.SetValue(i, true); });
            };
            buttons.push_back(r);
        }
        // The handles are bound in index order, so button i stands for item i of the model.
        b.Bind(buttons, model);
    };

    // Device choice, with the search field beside the prompt, and the
    // programming options.
    label(f.PleaseSelect, 8, 4, 138, 18);
    // The range takes the prompt's place: the prompt goes with the first
    // selection, and a range needs one.
    label(f.DeviceRange, 8, 4, 196, 18, SS_LEFT | SS_ENDELLIPSIS);
    HWND searchField = MakeOwn(L"EDIT", "DeviceSearch", "", WS_TABSTOP | ES_AUTOHSCROLL, 208, 1,
                               100, 22, WS_EX_CLIENTEDGE);
    HWND device =
        Make(WC_COMBOBOXW, f.Device, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 8, 26, 300, 360);
    // The field shows the choice (or the prompt); only the list chooses.
    if (HWND field = FindWindowExW(device, nullptr, L"EDIT", nullptr))
        SendMessageW(field, EM_SETREADONLY, TRUE, 0);
    // Asks for a dropped list of at least 20 rows.
    SendMessageW(device, CB_SETMINVISIBLE, 20, 0);
    // Takes a row of the model's full list, not a position in the filtered one.
    const auto choose = [this](int row) {
        Forward([this, row] { program_.form.Device.SetListIndex(row); });
    };
    deviceSearch_ = std::make_unique<DeviceSearch>(searchField, device, f.Device, choose);
    b.SetToolTip(searchField,
                 "Type part of a name, such as 27C256, 29F or 24C; Enter selects the first");
    // Filtering runs directly, not through Forward. The refresh comes after it, so that the device
    // list is brought in line with the rows now kept.
    commands_[ControlId("DeviceSearch")] = [this](int code) {
        if (code != EN_CHANGE)
            return;
        deviceSearch_->Filter();
        RefreshFromModel();
    };
    Hook(searchField, FieldRole::DeviceSearch,
         new FieldHook{this,
                       [this] { deviceSearch_->ChooseFirst(); },
                       {},
                       [this] { deviceSearch_->OpenList(); }});
    // A position in the shown list is not a model row once a search has thinned the list. If rows
    // 12, 40 and 41 are kept, picking the second gives position 1, and RowAt has to turn that into
    // 40.
    commands_[ControlId("Device")] = [this, device, choose](int code) {
        if (code != CBN_SELCHANGE)
            return;
        // The list shows the rows the search keeps.
        const int row =
            deviceSearch_->RowAt(static_cast<int>(SendMessageW(device, CB_GETCURSEL, 0, 0)));
        // A negative row means there is nothing to choose, and the model stays as it is.
        if (row >= 0)
            choose(row);
    };
    // The rows are asked for through a function, since they change with the search.
    b.Bind(device, f.Device, [this] { return deviceSearch_->Rows(); });

    // A group box is a sibling of the controls it surrounds, not their parent, so moving one means
    // moving its contents too. Frame5, for example, runs from y 154 to 242, and its last row of
    // check boxes from 218 to 238.
    frame(f.FrameVoltageSelection, 8, 54, 300, 46);
    options(f.Voltage_button, 16, 74, 72, 20);
    frame(f.Frame10, 8, 104, 300, 46);
    options(f.HiLow_button, 16, 124, 94, 20);
    frame(f.Frame5, 8, 154, 300, 88);
    check(f.CheckBlankPriorProgramming, 16, 174, 214, 20);
    check(f.CheckCode, 234, 174, 68, 20);
    check(f.VerifyAfterProgramming, 16, 196, 214, 20);
    check(f.CheckData, 234, 196, 68, 20);
    check(f.FastSequences, 16, 218, 120, 20);
    check(f.EraseBeforeProgramming, 140, 218, 164, 20);

    label(f.SpeedLabel, 8, 254, 90, 18);
    HWND slider =
        Make(TRACKBAR_CLASSW, f.Slider1, WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 100, 248, 208, 28);
    // A page step of 1 makes Page Up, Page Down and a click beside the thumb move the slider by
    // one position.
    SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
    b.Bind(slider, f.Slider1, false);

    // Port and hardware.
    frame(f.FrameLPT, 8, 280, 300, 76);
    options(f.LPTSelection, 16, 300, 94, 20);
    HWND port = Make(L"EDIT", f.PortSelected, WS_TABSTOP | ES_AUTOHSCROLL, 16, 324, 90, 24,
                     WS_EX_CLIENTEDGE);
    // EN_CHANGE also comes when the program sets the field's text. The Applying() test keeps text
    // that the binder is writing from being sent back to the model as if it had been typed.
    commands_[ControlId("PortSelected")] = [this, port](int code) {
        if (code != EN_CHANGE || binder_->Applying())
            return;
        // The text is copied now, so the forwarded function does not depend on what the field
        // holds when it runs.
        const std::string typed = TextOf(port);
        Forward([this, typed] { program_.form.PortSelected.SetText(typed); });
    };
    b.Bind(port, f.PortSelected);
    button(f.TestHardware_button, 116, 322, 184, 26);
    frame(f.FrameHardware, 8, 360, 300, 52);
    // The handle is kept because ApplyDpi gives this label the bold font and ControlColors may put
    // it on the dark panel.
    hardwareLabel_ = label(f.VoltrixHardwareFound, 16, 380, 284, 24, SS_CENTER | SS_CENTERIMAGE);

    // Indicators and command buttons.
    Label* lamps[] = {&f.Error_label, &f.Program_label, &f.DataFlow_label, &f.Ready_label};
    // Two columns by two rows: lamp 3 stands at x 316 + 62 = 378 and y 4 + 24 = 28. Being in
    // darkPanel_ gives a lamp its bold font and its dark background.
    for (int i = 0; i < 4; ++i)
        darkPanel_.push_back(label(*lamps[i], 316 + (i % 2) * 62, 4 + (i / 2) * 24, 60, 22,
                                   SS_CENTER | SS_CENTERIMAGE));
    CommandButton* commands[] = {&f.Read_button,       &f.Display_button, &f.Blank_button,
                                 &f.Program_button,    &f.Verify_button,  &f.Erase_button,
                                 &f.EraseFlash_button, &f.Command1};
    // Eight buttons 32 apart, the last at y 56 + 7 * 32 = 280.
    for (int i = 0; i < 8; ++i)
        button(*commands[i], 316, 56 + i * 32, 124, 28);
    // Takes the ninth place of the column, at y 312, and starts hidden. It has no model, so
    // MakeOwn creates it.
    stopButton_ = MakeOwn(L"BUTTON", "Stop_button", "Stop", WS_TABSTOP | BS_PUSHBUTTON, 316,
                          56 + 8 * 32, 124, 28);
    ShowWindow(stopButton_, SW_HIDE);
    b.SetToolTip(stopButton_, "Stop the running operation (Esc)");

    // Files.
    label(f.FileNameCodeLabel, 448, 4, 110, 18);
    // SS_PATHELLIPSIS shortens a long path in its middle, so the file name at its end stays
    // readable.
    label(f.FileNameCodeText, 560, 4, 358, 18, SS_LEFT | SS_PATHELLIPSIS);
    label(f.FileNameCodeSize, 920, 4, 92, 18, SS_RIGHT);
    label(f.FileNameCodeSums, 560, 22, 452, 18, SS_RIGHT);
    label(f.FileNameDataLabel, 448, 42, 110, 18);
    label(f.FileNameDataText, 560, 42, 358, 18, SS_LEFT | SS_PATHELLIPSIS);
    label(f.FileNameDataSize, 920, 42, 92, 18, SS_RIGHT);

    // The buffer view.
    frame(f.Frame3, 448, 62, 564, 372);
    // The view creates its own window, so it is entered in placed_ by hand below; without that
    // entry it would be neither moved nor scaled with the rest. It learns through Running()
    // whether an operation is under way.
    hexView_ = std::make_unique<HexView>(window_, ControlId("BufferDisplay"), program_, finder_,
                                         forward, [this] { return Running(); });
    placed_.push_back({hexView_->Window(), 456, 82, 530, 298});
    b.Bind(hexView_->Window(), f.BufferDisplay);
    HWND scroll = Make(L"SCROLLBAR", f.VScroll1, SBS_VERT, 988, 82, 18, 298);
    b.Bind(scroll, f.VScroll1, true);
    gotoField_ = MakeOwn(L"EDIT", "GotoAddress", "", WS_TABSTOP | ES_AUTOHSCROLL, 456, 392, 110, 24,
                         WS_EX_CLIENTEDGE);
    // TRUE keeps the hint visible while the field has the focus but is still empty.
    SendMessageW(gotoField_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Go to address"));
    findField_ = MakeOwn(L"EDIT", "FindText", "", WS_TABSTOP | ES_AUTOHSCROLL, 572, 392, 170, 24,
                         WS_EX_CLIENTEDGE);
    SendMessageW(findField_, EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(L"Find hex bytes or text"));
    findAnswer_ = MakeOwn(L"STATIC", "FindAnswer", "", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 748,
                          392, 156, 24);
    // A refused paste says why beside the fields, as a find answers.
    hexView_->SetTell(
        [this](const std::string& text) { SetWindowTextW(findAnswer_, os::Widen(text).c_str()); });
    // The empty last function leaves double clicks to the edit control, which selects a word.
    Hook(gotoField_, FieldRole::GoTo, new FieldHook{this, [this] { GoToTyped(); }, {}});
    Hook(findField_, FieldRole::Find, new FieldHook{this, [this] { FindTyped(); }, {}});
    button(f.Show_button, 908, 390, 96, 28);

    // The differences of the last verify or compare, beside the view.
    HWND differenceTitle =
        MakeOwn(L"STATIC", "DifferenceTitle", "", SS_LEFT | SS_NOPREFIX, 1020, 4, 160, 50);
    // Closing the list takes its marks off the page with it.
    HWND differenceClose =
        MakeOwn(L"BUTTON", "DifferenceClose", "Close", WS_TABSTOP | BS_PUSHBUTTON, 1184, 4, 56, 24);
    binder_->SetToolTip(differenceClose, "Close the list; the marked bytes go with it");
    commands_[ControlId("DifferenceClose")] = [this](int code) {
        if (code == BN_CLICKED)
            Forward([this] { program_.editor.CloseDifferences(); });
    };
    // LVS_SHOWSELALWAYS keeps the selected line marked when the focus moves elsewhere, such as
    // into the hex view.
    HWND differenceList = MakeOwn(WC_LISTVIEWW, "DifferenceList", "",
                                  WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 1020,
                                  56, 220, 378, WS_EX_CLIENTEDGE);
    b.SetToolTip(differenceList, "Click a line to see its byte; F8 and Shift+F8 step through");
    // The lane is passed as a function, so the list can ask for the current one each time instead
    // of keeping an old value.
    differences_ = std::make_unique<DifferenceList>(
        differenceTitle, differenceList, differenceClose, program_.editor,
        [this] { return program_.bufferHandlers.Lane(); },
        [this](std::int32_t a) { ShowBufferAddress(a); });

    // The log, the progress bar and the status bar.
    log_ = Make(L"EDIT", f.SystemLog, WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 8,
                kLogTop, 1232, 120, WS_EX_CLIENTEDGE);
    // The log has no Enter action, only the double click, which runs the model's handler if the
    // log is enabled when the forwarded call is carried out.
    Hook(log_, FieldRole::Log,
         new FieldHook{this, {}, [this] {
                           MainForm& form = program_.form;
                           Forward([&form] {
                               if (form.SystemLog.Enabled && form.SystemLog.DblClick)
                                   form.SystemLog.DblClick();
                           });
                       }});
    b.Bind(log_, f.SystemLog);
    // This place and width only hold until the first PlaceControls, which stretches the bar and
    // ties it to the window's bottom, as it does the log.
    progress_ = Make(PROGRESS_CLASSW, f.ProgressBar1, PBS_SMOOTH, 8, 566, 1232, 16);
    b.Bind(progress_, f.ProgressBar1);
    // Created directly and left out of placed_: a status bar finds its own place at the bottom, so
    // PlaceControls measures it but does not move it.
    statusBar_ = CreateWindowExW(
        0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId("sbStatusBar"))),
        GetModuleHandleW(nullptr), nullptr);
    b.Bind(statusBar_, f.sbStatusBar);
    // The running operation's progress, at the bar's right.
    progressStatus_ = std::make_unique<ProgressStatus>([this](const std::string& text) {
        // Part 1 is the right-hand one that PlaceStatusParts sets up. The bar copies the text, so
        // the widened string need only last until SendMessageW returns.
        SendMessageW(statusBar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(os::Widen(text).c_str()));
    });

    // The window's own fields and lists go grey with the model's controls
    // while an operation runs.
    b.Add([this, differenceList, differenceClose, shown = -1]() mutable {
        // shown starts at -1, which matches neither 0 nor 1, so the first run always sets the
        // windows. After that they are touched only when the busy state changes.
        const bool on = !binder_->Busy();
        if (shown == int(on))
            return;
        shown = on;
        for (HWND w :
             {deviceSearch_->Field(), gotoField_, findField_, differenceList, differenceClose})
            EnableWindow(w, on);
    });
}

// Makes the fonts for the new DPI, hands them out, then lays the window out again. The fonts come
// first because PlaceStatusParts measures text with font_.
void MainFrame::ApplyDpi(int dpi) {
    dpi_ = dpi;
    for (HFONT old : {font_, boldFont_})
        if (old)
            DeleteObject(old);
    font_ = MakeUiFont(dpi);
    boldFont_ = MakeUiFont(dpi, true);
    for (const Placed& p : placed_) {
        // Bold goes to the hardware label, the Stop button and the four lamps; the rest of placed_
        // gets the plain font.
        const bool bold =
            p.window == hardwareLabel_ || p.window == stopButton_ ||
            std::find(darkPanel_.begin(), darkPanel_.end(), p.window) != darkPanel_.end();
        // FALSE holds back a repaint for each control; the InvalidateRect at the end asks for one
        // repaint instead.
        SendMessageW(p.window, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? boldFont_ : font_),
                     FALSE);
    }
    // The view and the difference list may not exist yet when the DPI is first applied.
    if (hexView_)
        hexView_->SetDpi(dpi);
    if (differences_)
        differences_->SetDpi(dpi);
    // These two are not in placed_, so the loop above did not reach them.
    for (HWND w : {statusBar_, toolbar_})
        if (w)
            SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    PlaceStatusParts();
    PlaceControls();
    InvalidateRect(window_, nullptr, TRUE);
}

// Splits the bar in two, the right part just wide enough for the longest progress text plus a
// margin. With a bar 1200 wide, a text of 200 and a margin of 40, the left part ends at 960.
void MainFrame::PlaceStatusParts() {
    if (!statusBar_)
        return;
    // The progress part as wide as its longest text, in the bar's font.
    int widest = 0;
    HDC dc = GetDC(statusBar_);
    // A fresh device context holds the system font, which would give wrong widths.
    HGDIOBJ old = SelectObject(dc, font_);
    for (const std::string& text : ProgressStatus::WidestTexts()) {
        const std::wstring wide = os::Widen(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    // The old font goes back before the release, since a font still selected in a device context
    // cannot be deleted properly, and ApplyDpi deletes font_ later.
    SelectObject(dc, old);
    ReleaseDC(statusBar_, dc);
    RECT client{};
    GetClientRect(statusBar_, &client);
    // Each entry is a part's right edge, and -1 means the end of the bar. The lower bound of 0
    // keeps a narrow window from giving a negative edge to the first part.
    const int parts[] = {std::max(0, static_cast<int>(client.right) - widest - Scale(40, dpi_)),
                         -1};
    SendMessageW(statusBar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

// Works out all places from the unscaled ones in placed_ and the present window size, so it can be
// called again after any change of size or DPI. Before the window or its controls exist it does
// nothing.
void MainFrame::PlaceControls() {
    if (!window_ || placed_.empty())
        return;
    RECT client{};
    GetClientRect(window_, &client);
    int top = 0;
    if (toolbar_) {
        RECT bar{};
        GetWindowRect(toolbar_, &bar);
        // Only the toolbar's height counts: the rows of controls are shifted down by it.
        top = bar.bottom - bar.top;
    }
    int bottom = client.bottom;
    if (statusBar_) {
        RECT bar{};
        GetWindowRect(statusBar_, &bar);
        bottom -= bar.bottom - bar.top;
    }
    auto s = [this](int v) { return Scale(v, dpi_); };
    // Leaves 8 at the right to match the controls' left margin of 8.
    const int width = client.right - s(16);
    // The moves are collected and carried out together, so the controls do not shift one after
    // another on the screen.
    HDWP moves = BeginDeferWindowPos(static_cast<int>(placed_.size()));
    for (const Placed& p : placed_) {
        int x = s(p.x), y = top + s(p.y), w = s(p.w), h = s(p.h);
        // The log and the progress bar take the width and the height left.
        if (p.window == log_) {
            // The log ends 28 above the status bar, which leaves room for the progress bar.
            // Unscaled, with bottom at 700 and a toolbar of 30, it starts at 470 and is 202 high,
            // and the progress bar runs from 678 to 694. The height does not fall below 60.
            w = width;
            h = std::max(s(60), bottom - s(28) - y);
        } else if (p.window == progress_) {
            w = width;
            y = bottom - s(22);
        }
        // Each call may return a different handle, so the result must be carried into the next
        // call.
        moves = DeferWindowPos(moves, p.window, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EndDeferWindowPos(moves);
}

// Sets the text and background colours on dc and returns the brush for the control's background.
// There are three cases: the dark panel, a control without a model, which gets the system's
// colours, and any other control, which follows its model.
LRESULT MainFrame::ControlColors(HDC dc, HWND control) {
    const Control* model = binder_ ? binder_->ModelOf(control) : nullptr;
    auto brush = [this](COLORREF color) {
        // One brush per colour is made on first use and kept. Windows does not delete a brush
        // returned here, so making a new one for each paint would use up GDI handles.
        HBRUSH& b = brushes_[color];
        if (!b)
            b = CreateSolidBrush(color);
        return b;
    };
    const bool dark = std::find(darkPanel_.begin(), darkPanel_.end(), control) != darkPanel_.end();
    if (model && (dark || control == hardwareLabel_)) {
        const COLORREF fore = ToColorRef(model->ForeColor);
        // The weighted sum is the colour's brightness from 0 to 255. Yellow (255, 255, 0) gives
        // about 226 and counts as light; pure red gives about 76 and does not.
        const bool light =
            !IsSystemColor(model->ForeColor) &&
            0.299 * GetRValue(fore) + 0.587 * GetGValue(fore) + 0.114 * GetBValue(fore) > 160;
        // Lamps are always on the dark panel; the hardware label is only while its colour is
        // light, which would be hard to read on an ordinary background.
        if (dark || light) {
            // Grey or disabled comes first and gives the dim colour. Other system colours, meant
            // for a light background, become white, and a colour the model names itself is used as
            // it is.
            SetTextColor(dc, model->ForeColor == kGrayText || !IsWindowEnabled(control)
                                 ? kPanelDim
                                 : (IsSystemColor(model->ForeColor) ? RGB(255, 255, 255) : fore));
            SetBkColor(dc, kPanelBack);
            return reinterpret_cast<LRESULT>(brush(kPanelBack));
        }
    }
    // Controls that were created without being bound, such as the find answer, end up here.
    if (!model)
        return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    // Text boxes keep the window colour unless their model names another.
    wchar_t windowClass[16] = {};
    // A longer class name is cut to fit the 16 characters, which cannot make it equal to EDIT.
    // Class names ignore case, and so does the comparison.
    GetClassNameW(control, windowClass, 16);
    const bool textBox = lstrcmpiW(windowClass, L"EDIT") == 0;
    const COLORREF back = textBox && IsSystemColor(model->BackColor) ? GetSysColor(COLOR_WINDOW)
                                                                     : ToColorRef(model->BackColor);
    // The two standard text colours both come out as the system's button text colour; only another
    // colour is taken from the model.
    if (model->ForeColor != kButtonText && model->ForeColor != kWindowText)
        SetTextColor(dc, ToColorRef(model->ForeColor));
    else
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // The colour behind the letters must match the brush, or the text would stand on a strip of a
    // different colour.
    SetBkColor(dc, back);
    return reinterpret_cast<LRESULT>(brush(back));
}

}  // namespace voltrix::win
