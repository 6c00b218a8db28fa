#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "front/recent_files_menu.h"
#include "gui/control_binder.h"
#include "gui/input_gate.h"

class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;

namespace voltrix {
class Program;
class ProgressStatus;
}  // namespace voltrix

namespace voltrix::gui {

class BufferTools;
class DeviceSearch;
class DifferencePanel;
class DisplayWindow;
class HexEditor;
class QtPlatform;

// The main window `frmMain`: widgets named after the model's controls. It
// forwards every operator event to the model and then shows the model
// again; it keeps no state of its own beyond what Qt needs to show it.
class MainWindow : public QMainWindow {
  public:
    MainWindow(Program& program, QtPlatform& platform);
    ~MainWindow() override;

    // Runs one operator event on the model, then refreshes the widgets and
    // opens or closes the secondary windows the model asks for.
    void Forward(const std::function<void()>& event);
    // Copies the model into every widget.
    void RefreshFromModel();
    // Places the window where the model's geometry (twips) says, never
    // smaller than the layout needs and never off every screen.
    void ApplyModelGeometry();
    // The window's load event: start-up on the model, then the widgets
    // filled and placed, then shown; then the code file named on the
    // command line, if any, is opened.
    void StartAndShow(const std::string& file = {});
    // Opens a code file as File > Open Code does once its dialog has
    // answered (a drop, a recent file, the command line).
    void OpenCodeFile(const std::string& path);
    // The Stop button and Esc: the running operation ends at its next
    // byte or page.
    void StopOperation();

    // A toolbar button's click, by key, as the toolbar reports it.
    void ToolbarButtonClick(const std::string& key);
    QAction* ToolbarAction(int index) const;
    DisplayWindow* Display1() const { return display1_; }
    bool AboutOpen() const { return aboutOpen_; }
    // Closes the window (and so ends the program) once a signal has asked
    // the program to stop; a running command is stopped by the signal itself
    // and the close follows when it has ended. A timer calls it.
    void CloseOnStopSignal();
    // Lets a test act inside the modal About window while it is open.
    void SetAboutOpenedHook(std::function<void(QWidget*)> hook) { aboutHook_ = std::move(hook); }

    // Closes every other window: the help viewer, the second hex view.
    void CloseOtherWindows();

    // Edit > Fill: asks for the range and value, then fills.
    void AskFill();
    void AskRange();
    // The next (previous) difference after (before) the caret, in view.
    void StepDifference(bool forward);
    // Takes the hex view to a code buffer address, the caret on its byte.
    void ShowBufferAddress(std::int32_t address);
    HexEditor* Editor() const { return hexEditor_; }
    DeviceSearch* Search() const { return deviceSearch_; }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildMenus();
    void BuildShortcuts();
    void BuildRecentFilesMenu(QMenu* file);
    void BuildClipboardEntries();
    void FillRecentFilesMenu();
    void NoteCodeFile();
    void BuildToolbar();
    QWidget* BuildCentralWidget();
    void BindWindow();
    void AfterEvent();
    void ShowAbout();
    void StoreGeometry();
    double TwipsPerPixel() const;

    Program& program_;
    QtPlatform& platform_;
    ControlBinder binder_;
    InputGate gate_;
    std::map<int, QAction*> toolbarActions_;
    std::unique_ptr<ProgressStatus> progress_;
    BufferTools* bufferTools_ = nullptr;
    DeviceSearch* deviceSearch_ = nullptr;
    HexEditor* hexEditor_ = nullptr;
    DifferencePanel* differences_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    RecentFilesMenu recent_;
    DisplayWindow* display1_ = nullptr;
    QTimer* stopWatch_ = nullptr;
    bool aboutOpen_ = false;
    bool applyingGeometry_ = false;
    bool closing_ = false;
    bool closeRequested_ = false;
    // Set once the forwarded command has returned, so its last repaint
    // shows the controls as they are after it, not greyed.
    bool commandDone_ = true;
    std::function<void(QWidget*)> aboutHook_;
};

}  // namespace voltrix::gui
