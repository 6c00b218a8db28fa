/*
 * Keeps Windows controls in step with model controls through a list of stored closures. Each Bind
 * adds one step for the shared properties, through BindCommon, and one for what is particular to
 * its kind of control; Refresh runs them in the order they were added. A step compares the model
 * with its own cached copy and sends messages only on a difference. The caches start at values
 * chosen to differ from the model, so the first Refresh applies everything. Steps hold references
 * to the model, which must therefore outlive the binder.
 */
#include "win/control_binder.h"

#include <algorithm>
#include <string>

#include "base/os/os_wide_windows.h"

namespace voltrix::win {

namespace {

std::wstring W(const std::string& s) {
    return os::Widen(s);
}

void SetText(HWND window, const std::string& text) {
    SetWindowTextW(window, W(text).c_str());
}

}  // namespace

bool IsSystemColor(Color c) {
    return (c & 0x80000000u) != 0;
}

// A system colour carries its index in the low byte: 0x8000000F asks GetSysColor for index 15.
// Other colours lose their top byte.
COLORREF ToColorRef(Color c) {
    if (IsSystemColor(c))
        return GetSysColor(static_cast<int>(c & 0xFFu));
    return static_cast<COLORREF>(c & 0xFFFFFFu);
}

std::string TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One extra character for the terminator GetWindowTextW writes. The reported length can exceed
    // the real one, so the string is cut to the count copied; nothing copied gives an empty
    // string.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return os::Narrow(text);
}

// Works from the model's value rather than the bar's position, and leaves the model unchanged: the
// caller applies the result. Line and page events both move by one.
std::optional<int> ScrolledValue(HWND bar, int code, const ValueControl& model) {
    int value = model.Value();
    switch (code) {
        case SB_LINEUP:
        case SB_PAGEUP:
            --value;
            break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN:
            ++value;
            break;
        case SB_TOP:
            value = model.Min;
            break;
        case SB_BOTTOM:
            value = model.Max;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            // The tracking position is read from the bar because the scroll message itself carries
            // only 16 bits of it.
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(bar, SB_CTL, &info);
            value = info.nTrackPos;
            break;
        }
        default:
            return std::nullopt;
    }
    // With Min 0, a line up from 0 gives -1 and is held at 0. The inner max keeps the bounds in
    // order when Max is below Min, which std::clamp does not allow.
    return std::clamp(value, model.Min, std::max(model.Min, model.Max));
}

void ControlBinder::Refresh() {
    // A counter rather than a flag: if a step's message leads to another Refresh, Applying() stays
    // true until the outermost one ends. A step must not call Add, which could move the vector
    // being walked.
    ++applying_;
    for (const auto& step : steps_)
        step();
    --applying_;
}

const Control* ControlBinder::ModelOf(HWND control) const {
    const auto it = models_.find(control);
    return it == models_.end() ? nullptr : it->second;
}

void ControlBinder::SetToolTip(HWND window, const std::string& text) {
    if (!toolTips_)
        return;
    std::wstring wide = W(text);
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // The tool is identified by parent and window handle together, so both must be filled in for
    // the removal as well as for the addition.
    info.hwnd = GetParent(window);
    info.uId = reinterpret_cast<UINT_PTR>(window);
    info.lpszText = wide.data();
    // Any earlier tip is removed first, so a change never registers the window twice, and an empty
    // text leaves it without a tip.
    SendMessageW(toolTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    if (!wide.empty())
        SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void ControlBinder::BindCommon(HWND window, const Control& control, bool locksWhileBusy) {
    // Stored for ModelOf, which finds the model by window handle; binding the same window again
    // replaces the entry.
    models_[window] = &control;
    Add([this, window, &control, locksWhileBusy, enabled = -1, visible = -1,
         tip = std::string("\x01"), fore = Color(0), back = Color(0), colored = false]() mutable {
        // Busy only masks the model's Enabled, so the control returns to the model's state at the
        // first Refresh after the operation.
        const bool on = control.Enabled && !(locksWhileBusy && busy_);
        if (enabled != int(on)) {
            enabled = on;
            EnableWindow(window, on);
        }
        if (visible != int(control.Visible)) {
            visible = control.Visible;
            ShowWindow(window, control.Visible ? SW_SHOWNA : SW_HIDE);
        }
        if (tip != control.ToolTipText) {
            tip = control.ToolTipText;
            SetToolTip(window, tip);
        }
        // Color(0) is a valid colour, so a separate flag marks the first pass. The repaint makes
        // Windows ask for the control's colours again.
        if (!colored || fore != control.ForeColor || back != control.BackColor) {
            colored = true;
            fore = control.ForeColor;
            back = control.BackColor;
            InvalidateRect(window, nullptr, TRUE);
        }
    });
}

void ControlBinder::Bind(HWND label, const Label& control) {
    // Labels start nothing, so they are not greyed while busy.
    BindCommon(label, control, false);
    Add([label, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            SetText(label, caption);
        }
    });
}

void ControlBinder::Bind(HWND button, const CommandButton& control) {
    BindCommon(button, control);
    Add([button, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            SetText(button, caption);
        }
    });
}

void ControlBinder::Bind(HWND box, const CheckBox& control) {
    BindCommon(box, control);
    Add([box, &control, caption = std::string("\x01"), value = -1]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            SetText(box, caption);
        }
        if (value != control.Value) {
            value = control.Value;
            // Any value other than zero shows as checked.
            SendMessageW(box, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    });
}

void ControlBinder::Bind(const std::vector<HWND>& buttons, const OptionGroup& options) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // options needs at least as many entries as buttons, and they must stay at the same
        // address, since the steps keep references to them.
        const OptionButton& option = options.Buttons[i];
        HWND button = buttons[i];
        BindCommon(button, option);
        Add([button, &option, caption = std::string("\x01"), value = -1]() mutable {
            if (caption != option.Caption) {
                caption = option.Caption;
                SetText(button, caption);
            }
            if (value != int(option.Value)) {
                value = option.Value;
                SendMessageW(button, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
        });
    }
}

void ControlBinder::Bind(HWND group, const Frame& control) {
    BindCommon(group, control, false);
    Add([group, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            SetText(group, caption);
        }
    });
}

// The list box may show only some of the model's rows, so its line numbers and the model's row
// numbers differ; shownRows translates between them.
void ControlBinder::Bind(HWND combo, const ComboBox& control,
                         std::function<std::vector<int>()> rows) {
    BindCommon(combo, control);
    Add([combo, &control, rows = std::move(rows), list = std::vector<std::string>(),
         shownRows = std::vector<int>(), index = -2, text = std::string("\x01")]() mutable {
        std::vector<int> now;
        // Asked on every Refresh, so a changed filter shows up even when the model's list is the
        // same. Each row returned must be a valid index into the list.
        if (rows) {
            now = rows();
        } else {
            for (int i = 0; i < control.ListCount(); ++i)
                now.push_back(i);
        }
        if (list != control.List || shownRows != now) {
            list = control.List;
            shownRows = std::move(now);
            SendMessageW(combo, CB_RESETCONTENT, 0, 0);
            for (int row : shownRows)
                SendMessageW(
                    combo, CB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(W(list[static_cast<std::size_t>(row)]).c_str()));
            // Emptying the combo also drops its selection and text, so both caches are reset to
            // make the code below send them again.
            index = -2;
            text = "\x01";
        }
        if (index != control.ListIndex()) {
            index = control.ListIndex();
            // The choice's line among those shown; none while it is not.
            const auto at = std::find(shownRows.begin(), shownRows.end(), index);
            const WPARAM line = at == shownRows.end() ? static_cast<WPARAM>(-1)
                                                      : static_cast<WPARAM>(at - shownRows.begin());
            SendMessageW(combo, CB_SETCURSEL, line, 0);
            // Changing the selection rewrites the combo's field, so the model's text has to be set
            // after it.
            text = "\x01";
        }
        // The field shows the model's text, the prompt before any choice.
        if (text != control.Text) {
            text = control.Text;
            SetText(combo, text);
        }
    });
}

void ControlBinder::Bind(HWND edit, const TextBox& control) {
    // Read-only text boxes (the log) only show: they keep their state.
    BindCommon(edit, control, !control.Locked);
    // Read once here, as this style is fixed when the control is created.
    const bool multiLine = (GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) != 0;
    Add([edit, &control, multiLine, text = std::string("\x01"), caret = -1]() mutable {
        if (text == control.Text() && caret == control.SelStart)
            return;
        // Appending needs a text already shown that is an unchanged start of the new one: "ab" to
        // "abcd" adds only "cd". A shortened or edited text is set whole.
        const bool appended = multiLine && text != "\x01" && control.Text().size() > text.size() &&
                              control.Text().compare(0, text.size(), text) == 0;
        if (appended) {
            // A log line added: append it rather than set the whole text.
            const int end = GetWindowTextLengthW(edit);
            // An empty selection at the end makes the replacement below an insertion there.
            SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
            SendMessageW(edit, EM_REPLACESEL, FALSE,
                         reinterpret_cast<LPARAM>(W(control.Text().substr(text.size())).c_str()));
        } else if (text != control.Text()) {
            SetText(edit, control.Text());
        }
        text = control.Text();
        caret = control.SelStart;
        // SelStart counts UTF-8 bytes but the edit control counts UTF-16 units, so the text before
        // the caret is widened and measured: after one "é", 2 bytes become position 1. Single-line
        // fields get no caret from here.
        if (multiLine) {
            // The caret where the model puts it: the log follows its end.
            const int position =
                caret >= static_cast<int>(text.size())
                    ? GetWindowTextLengthW(edit)
                    : static_cast<int>(W(text.substr(0, static_cast<std::size_t>(caret))).size());
            SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(position), position);
            SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        }
    });
}

void ControlBinder::Bind(HWND window, const ValueControl& control, bool scrollBar) {
    BindCommon(window, control);
    Add([window, &control, scrollBar, min = 1, max = 0, value = -1]() mutable {
        if (min == control.Min && max == control.Max && value == control.Value())
            return;
        min = control.Min;
        max = control.Max;
        value = control.Value();
        if (scrollBar) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
            info.nMin = min;
            // A maximum below the minimum collapses to a single position.
            info.nMax = max < min ? min : max;
            // With a page of 1 the thumb can reach nMax itself; a larger page would stop it short.
            info.nPage = 1;
            info.nPos = value;
            SetScrollInfo(window, SB_CTL, &info, TRUE);
        } else {
            SendMessageW(window, TBM_SETRANGEMIN, FALSE, min);
            SendMessageW(window, TBM_SETRANGEMAX, FALSE, max);
            SendMessageW(window, TBM_SETPOS, TRUE, value);
        }
    });
}

void ControlBinder::Bind(HWND bar, const ProgressBar& control) {
    BindCommon(bar, control, false);
    Add([bar, &control, min = 1, max = 0, value = -1]() mutable {
        if (min != control.Min || max != control.Max) {
            min = control.Min;
            max = control.Max;
            SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(min), max);
            // A new range forces the position to be sent again, even when the value is unchanged.
            value = -1;
        }
        if (value != control.Value) {
            value = control.Value;
            SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(value), 0);
        }
    });
}

void ControlBinder::Bind(HWND bar, const StatusBar& control) {
    BindCommon(bar, control, false);
    Add([bar, &control, text = std::string("\x01")]() mutable {
        if (text != control.SimpleText) {
            text = control.SimpleText;
            SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(W(text).c_str()));
        }
    });
}

}  // namespace voltrix::win
