#include "gui/color_map.h"

namespace voltrix::gui {

namespace {

struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

SystemRole RoleOf(unsigned index) {
    using P = QPalette;
    switch (index) {
        case 4:   // menu
        case 15:  // button face
        case 22:  // 3-D light
            return {P::Active, P::Button};
        case 5:  // window background
            return {P::Active, P::Base};
        case 7:  // menu text
        case 9:  // caption text
            return {P::Active, P::WindowText};
        case 8:  // window text
            return {P::Active, P::Text};
        case 13:  // highlight
            return {P::Active, P::Highlight};
        case 14:  // highlighted text
            return {P::Active, P::HighlightedText};
        case 16:  // button shadow
            return {P::Active, P::Dark};
        case 17:  // grey text
            return {P::Disabled, P::WindowText};
        case 18:  // button text
            return {P::Active, P::ButtonText};
        case 20:  // button highlight
            return {P::Active, P::Light};
        case 21:  // 3-D dark shadow
            return {P::Active, P::Shadow};
        case 23:  // tool tip text
            return {P::Active, P::ToolTipText};
        case 24:  // tool tip background
            return {P::Active, P::ToolTipBase};
        default:
            return {P::Active, P::Window};
    }
}

}  // namespace

bool IsSystemColor(Color color) {
    return (color & 0x80000000u) != 0;
}

QColor ToQColor(Color color, const QPalette& palette) {
    if (IsSystemColor(color)) {
        const SystemRole r = RoleOf(color & 0xFFu);
        return palette.color(r.group, r.role);
    }
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

}  // namespace voltrix::gui
