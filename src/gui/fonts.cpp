#include "gui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace voltrix::gui {

QFont FixedPitchFont(const QString& family) {
    if (!family.isEmpty() && QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        QFont font(family);
        font.setStyleHint(QFont::Monospace);
        return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

}  // namespace voltrix::gui
