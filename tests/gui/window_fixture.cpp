#include "gui/window_fixture.h"

#include <QComboBox>

namespace voltrix::gui::test {

void WindowTest::ChooseDevice(const QString& text) {
    auto* device = Find<QComboBox>("Device");
    ASSERT_NE(device, nullptr);
    // Catalog names are padded with blanks for the list's column.
    int index = -1;
    for (int i = 0; i < device->count() && index < 0; ++i)
        if (device->itemText(i).trimmed() == text)
            index = i;
    ASSERT_GE(index, 0) << text.toStdString();
    // What the combo box reports when the operator picks an entry.
    emit device->activated(index);
}

}  // namespace voltrix::gui::test
