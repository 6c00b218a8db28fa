#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace voltrix::gui {

// The program's help: the HTML help file in a browser, with its sections
// listed on the left and a search field that lists the sections holding a
// word and jumps to it.
class HelpWindow : public QWidget {
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Loads the file; false when it cannot be read.
    bool Open(const QString& path);
    void ShowContents();
    void ShowSearch();
    // Lists the sections that hold the text and shows the first match.
    void Search(const QString& text);

    QListWidget* Sections() const { return sections_; }
    QLineEdit* SearchField() const { return searchField_; }
    QTextBrowser* Browser() const { return browser_; }

  private:
    void FillContents();
    void GoToSection(const QString& anchor);

    QString path_;
    QTextBrowser* browser_;
    QListWidget* sections_;
    QLineEdit* searchField_;
};

}  // namespace voltrix::gui
