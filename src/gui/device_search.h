#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QComboBox;
class QCompleter;
class QLineEdit;
class QStringListModel;

namespace voltrix::gui {

// The search field over the device list: as the operator types, the list
// (and a drop-down under the field) keeps only the devices whose names
// hold the text, blanks and case not counting. Choosing one, or Enter on
// the first, selects it as a click in the list does.
class DeviceSearch : public QObject {
  public:
    DeviceSearch(QComboBox* list, std::function<void(int)> choose);

    QLineEdit* Field() const { return field_; }
    // The list rows the typed text keeps, in list order.
    const std::vector<int>& Matches() const { return matches_; }
    QCompleter* Completer() const { return completer_; }

  private:
    void Filter(const QString& text);
    void Choose(const QString& name);

    QComboBox* list_;
    std::function<void(int)> choose_;
    QLineEdit* field_ = nullptr;
    QStringListModel* names_ = nullptr;
    QCompleter* completer_ = nullptr;
    std::vector<int> matches_;
};

}  // namespace voltrix::gui
