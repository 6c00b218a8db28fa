#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace voltrix {

// Colours are stored as the desktop toolkit stores them: 0x00BBGGRR for a
// plain colour, 0x800000nn for system colour index nn.
using Color = std::uint32_t;
constexpr Color Rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kGrayText = 0x80000011;    // system colour 17
inline constexpr Color kButtonText = 0x80000012;  // system colour 18
inline constexpr Color kButtonFace = 0x8000000F;  // system colour 15
inline constexpr Color kWindowText = 0x80000008;  // system colour 8
inline constexpr Color kWindowBack = 0x80000005;  // system colour 5
inline constexpr Color kYellow = Rgb(255, 255, 0);
inline constexpr Color kPink = Rgb(255, 192, 255);

// The properties every control shares. Events are plain callbacks that the
// composition root wires to the handlers; a control raises them exactly when
// the desktop toolkit would.
struct Control {
    explicit Control(std::string name = {}, std::string caption = {})
        : Name(std::move(name)), Caption(std::move(caption)) {}
    std::string Name;
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
    Color ForeColor = kButtonText;
    Color BackColor = kButtonFace;
    std::string ToolTipText;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct Label : Control {
    using Control::Control;
    std::function<void()> Click;
    std::function<void()> DblClick;
};

struct Frame : Control {
    using Control::Control;
};

struct CommandButton : Control {
    using Control::Control;
    std::function<void()> Click;
    // The operator's click: only an enabled, visible button reacts.
    void PerformClick() {
        if (Enabled && Visible && Click)
            Click();
    }
};

// Value 0 unchecked, 1 checked. Check boxes of this program have no handlers.
struct CheckBox : Control {
    using Control::Control;
    std::int16_t Value = 0;
};

struct OptionButton : Control {
    using Control::Control;
    bool Value = false;
};

// An array of option buttons in one container: at most one is chosen.
// Choosing one (by the program or the operator) clears the others and raises
// Click(index) when that option was not chosen before.
struct OptionGroup {
    explicit OptionGroup(std::vector<OptionButton> buttons) : Buttons(std::move(buttons)) {}
    std::vector<OptionButton> Buttons;
    std::function<void(int)> Click;

    OptionButton& operator[](int i) { return Buttons.at(static_cast<size_t>(i)); }
    const OptionButton& operator[](int i) const { return Buttons.at(static_cast<size_t>(i)); }
    int Count() const { return static_cast<int>(Buttons.size()); }
    int Chosen() const {
        for (int i = 0; i < Count(); ++i)
            if (Buttons[static_cast<size_t>(i)].Value)
                return i;
        return -1;
    }
    void SetValue(int index, bool value) {
        OptionButton& b = (*this)[index];
        if (!value) {
            b.Value = false;
            return;
        }
        const bool was = b.Value;
        for (auto& other : Buttons)
            other.Value = false;
        b.Value = true;
        if (!was && Click)
            Click(index);
    }
};

// Drop-down list. Setting ListIndex raises Click, as the toolkit does.
struct ComboBox : Control {
    using Control::Control;
    std::vector<std::string> List;
    std::string Text;
    std::function<void()> Click;

    int ListIndex() const { return listIndex_; }
    int ListCount() const { return static_cast<int>(List.size()); }
    void SetListIndex(int index) {
        assert(index >= -1 && index < ListCount());
        listIndex_ = index;
        Text = index >= 0 ? List[static_cast<size_t>(index)] : std::string();
        if (Click)
            Click();
    }
    void AddItem(std::string item) { List.push_back(std::move(item)); }
    void RemoveItem(int index) {
        List.erase(List.begin() + index);
        if (listIndex_ == index)
            listIndex_ = -1;
        else if (listIndex_ > index)
            --listIndex_;
    }

  private:
    int listIndex_ = -1;
};

// Scroll bar and slider: Change is raised only when the value changes.
struct ValueControl : Control {
    using Control::Control;
    int Min = 0;
    int Max = 0;
    std::function<void()> Change;
    int Value() const { return value_; }
    // A maximum below the value pulls the value down to it, with its Change,
    // as the toolkit's scroll bars do: the page shown must follow.
    void SetMax(int m) {
        Max = m;
        if (Max >= Min && value_ > Max)
            SetValue(Max);
    }
    void SetValue(int v) {
        if (v == value_)
            return;
        value_ = v;
        if (Change)
            Change();
    }

  private:
    int value_ = 0;
};
using ScrollBar = ValueControl;
using Slider = ValueControl;

// Multi-line text box; setting the text raises Change.
struct TextBox : Control {
    using Control::Control;
    std::function<void()> Change;
    std::function<void()> DblClick;
    int SelStart = 0;
    bool Locked = false;
    std::string FontName;
    const std::string& Text() const { return text_; }
    void SetText(std::string t) {
        text_ = std::move(t);
        if (Change)
            Change();
    }
    void AppendText(const std::string& t) {
        text_ += t;
        if (Change)
            Change();
    }

  private:
    std::string text_;
};

struct ProgressBar : Control {
    using Control::Control;
    int Min = 0;
    int Max = 100;
    int Value = 0;
};

struct StatusBar : Control {
    using Control::Control;
    std::string SimpleText;
};

struct MenuItem : Control {
    using Control::Control;
    bool Checked = false;
    std::function<void()> Click;
    void PerformClick() {
        if (Enabled && Visible && Click)
            Click();
    }
};

struct ToolbarButton : Control {
    ToolbarButton(std::string key, std::string image, std::string toolTip, bool separator = false)
        : Key(std::move(key)), Image(std::move(image)), Separator(separator) {
        ToolTipText = std::move(toolTip);
    }
    std::string Key;
    std::string Image;
    bool Separator = false;
};

}  // namespace voltrix
