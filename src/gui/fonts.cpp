#include "gui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace voltrix::gui {

QFont FixedPitchFont(const QString& family) {
    if (!family.isEmpty() && QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        QFont font(family);
        font.setStyleHint(QFont::Monospace);
        return font;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch())
        return font;
    // The desktop's "monospace" may resolve to a font whose metrics do not
    // say fixed pitch (older Noto Sans Mono packages, for one); take an
    // installed family the font database knows to be fixed pitch instead.
    for (const QString& candidate : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(candidate))
            continue;
        QFont fixed(candidate, font.pointSize());
        fixed.setStyleHint(QFont::Monospace);
        if (QFontInfo(fixed).fixedPitch())
            return fixed;
    }
    return font;
}

}  // namespace voltrix::gui
