/*
 * Keeps a Qt window in step with a program model that holds the state. Commands pass through
 * Forward, which runs one at a time under the input gate, repaints from the model and lets
 * AfterEvent open or close the windows the model asked for. During a command the platform's
 * repaint hook re-enters RefreshFromModel, so that method must work mid-command. Geometry travels
 * both ways: ApplyModelGeometry reads it at start and StoreGeometry writes later moves and resizes
 * back. Closing goes through closeEvent, which waits for a running command, asks about unsaved
 * edits and then stops the program.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/commands.h"
#include "app/fill_question.h"
#include "app/program.h"
#include "app/progress_status.h"
#include "app/window_command.h"
#include "base/buffer_state.h"
#include "base/stop_request.h"
#include "front/window_title.h"
#include "gui/about_dialog.h"
#include "gui/buffer_tools.h"
#include "gui/difference_panel.h"
#include "gui/display_window.h"
#include "gui/hex_editor.h"
#include "gui/qt_platform.h"

namespace voltrix::gui {

MainWindow::MainWindow(Program& program, QtPlatform& platform)
    : program_(program), platform_(platform), recent_(platform) {
    setObjectName(QStringLiteral("frmMain"));
    BuildMenus();
    BuildShortcuts();
    BuildToolbar();
    setCentralWidget(BuildCentralWidget());
    BindWindow();
    // A file dropped anywhere on the window opens as code; the text boxes
    // and fields would otherwise take the drop as text.
    setAcceptDrops(true);
    // findChildren sees just the widgets that exist by now, so this must follow the building of
    // the toolbar and central widget.
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>())
        edit->setAcceptDrops(false);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAcceptDrops(false);
    display1_ = new DisplayWindow(program_.form.frmDisplay1,
                                  [this](const std::function<void()>& e) { Forward(e); });

    platform_.SetOwner(this);
    platform_.SetInputGate(&gate_);
    platform_.SetRepaint([this] { RefreshFromModel(); });
    program_.formProgress.SetOnNamed([this] { platform_.ResetRefreshClock(); });
    // File > Exit asks for the close from inside its handler; the window
    // closes once that event is over, and its unload runs the shutdown.
    program_.form.RequestClose = [this] { closeRequested_ = true; };
    // A signal's stop request is seen within a tenth of a second while the
    // window idles; during a command the walks see it themselves.
    stopWatch_ = new QTimer(this);
    stopWatch_->setInterval(100);
    connect(stopWatch_, &QTimer::timeout, this, [this] { CloseOnStopSignal(); });
    stopWatch_->start();
    RefreshFromModel();
}

// The program and platform are held by reference and their hooks capture this window. They are
// unhooked before display1_ is deleted, so no late repaint can reach a destroyed widget.
MainWindow::~MainWindow() {
    program_.form.RequestClose = nullptr;
    program_.formProgress.SetOnNamed({});
    platform_.SetRepaint({});
    platform_.SetInputGate(nullptr);
    platform_.SetOwner(nullptr);
    delete display1_;
}

void MainWindow::BindWindow() {
    // The starting value of shown is a control character that no ordinary title equals, so the
    // first refresh sets the title. After that the lambda keeps the last title and calls Qt only
    // on a change.
    binder_.Add([this, shown = std::string("\x01")]() mutable {
        const std::string& formCaption = program_.form.Caption;
        const std::string caption =
            formCaption.empty() ? MainWindowCaption(platform_) : formCaption;
        const std::string title = MainWindowTitle(caption, program_.buffers.CodeFileName,
                                                  program_.editor.Edits().Modified());
        if (title != shown) {
            shown = title;
            setWindowTitle(QString::fromStdString(title));
        }
    });
}

void MainWindow::RefreshFromModel() {
    const std::string& operation = program_.formProgress.OperationName();
    // Controls go busy only for a command that has named its operation and has not yet returned; a
    // quick event without a name leaves them as they are.
    binder_.SetBusy(gate_.CommandRunning() && !commandDone_ && !operation.empty());
    if (gate_.CommandRunning() && progress_) {
        progress_->Update(operation, program_.regs.board, program_.form, platform_.MonotonicNs());
        // isHidden reads the button's own hidden flag, whereas isVisible would also be false
        // whenever the window itself is not shown.
        if (stopButton_->isHidden() && !operation.empty()) {
            stopButton_->show();
            progressBar_->setTextVisible(true);
        }
    }
    binder_.Refresh();
    // The difference panel is left alone while a command is at work. Forward's last refresh comes
    // with commandDone_ set, and the panel catches up then.
    if (differences_ && (!gate_.CommandRunning() || commandDone_))
        differences_->RefreshFromModel();
    if (display1_)
        display1_->RefreshFromModel();
}

void MainWindow::Forward(const std::function<void()>& event) {
    // One command at a time: an event that arrives while one runs (only a
    // dialog's own loop can deliver one) is dropped.
    if (gate_.CommandRunning() || closing_)
        return;
    gate_.BeginCommand();
    platform_.ResetRefreshClock();
    RunWindowCommand(program_, *progress_, platform_, platform_.OnVirtualBoard(), commandDone_,
                     event);
    // This refresh runs before EndCommand so the progress display still gets its final update. It
    // may show the Stop button again if the operation still has a name, so the button is hidden
    // after it, not before.
    RefreshFromModel();
    stopButton_->hide();
    progressBar_->setTextVisible(false);
    // The gate must be open again before AfterEvent: closeEvent refuses to close during a command,
    // and events from the About window would be dropped by Forward.
    gate_.EndCommand();
    NoteCodeFile();
    AfterEvent();
}

void MainWindow::StopOperation() {
    // The 0 stands for no signal: CloseOnStopSignal closes the window only when StopSignal is
    // nonzero, so a stop from the button leaves it open.
    if (gate_.CommandRunning())
        RequestStop(0);
}

void MainWindow::OpenCodeFile(const std::string& path) {
    bool opened = false;
    // Forward returns after the event has run, so capturing the locals by reference is sound here
    // and in the other callers.
    Forward([this, &path, &opened] { opened = program_.bufferHandlers.OpenCodeFile(path); });
    // A recent file that has gone since is taken off the list.
    if (!opened && recent_.OpenFailed(path))
        FillRecentFilesMenu();
}

// Runs after each forwarded command, so a code file reaches the recent list whichever way it was
// opened. The menu is refilled only when the list reports a change.
void MainWindow::NoteCodeFile() {
    if (recent_.NoteCodeFile(program_.buffers.CodeFileName))
        FillRecentFilesMenu();
}

// The drop takes one local file; anything else is refused at the door.
static QString DroppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().front();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // isFile turns away folders and paths that do not exist. An empty string is the refusal that
    // both drag handlers test for.
    return QFileInfo(path).isFile() ? path : QString();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!gate_.CommandRunning() && !DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    // Tested again because a command may have started between the drag entering and the drop.
    if (path.isEmpty() || gate_.CommandRunning()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    OpenCodeFile(path.toStdString());
}

void MainWindow::CloseOnStopSignal() {
    // If a command is running, close() ends in closeEvent noting the request, and AfterEvent
    // closes the window once the command is over.
    if (StopRequested() && StopSignal() != 0 && !closing_)
        close();
}

void MainWindow::CloseOtherWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

void MainWindow::AfterEvent() {
    const MainForm& f = program_.form;
    // The model's flag stays set while the dialog is open, and events from the dialog come back
    // here through Forward; aboutOpen_ keeps them from opening a second one.
    if (f.frmAbout.Visible && !aboutOpen_)
        ShowAbout();
    if (closeRequested_ && !closing_) {
        // Cleared before close(), because closeEvent forwards the unsaved-edits question and so
        // re-enters this method; a flag still set would start another close inside the first.
        closeRequested_ = false;
        close();
    }
}

void MainWindow::ShowAbout() {
    aboutOpen_ = true;
    AboutDialog about(
        program_.form.frmAbout, [this](const std::function<void()>& e) { Forward(e); }, this);
    // Queued, so the hook runs inside the loop that exec() starts and finds the dialog open.
    if (aboutHook_)
        QMetaObject::invokeMethod(
            &about, [this, &about] { aboutHook_(&about); }, Qt::QueuedConnection);
    about.exec();
    // However the dialog was closed, the flag must drop here, or the next event would open it
    // again.
    program_.form.frmAbout.Visible = false;
    aboutOpen_ = false;
    RefreshFromModel();
}

// A twip is 1/1440 inch: 96 dpi gives 15 twips per pixel and 144 dpi gives 10. With no screen or a
// dpi that is not positive, 96 is assumed.
double MainWindow::TwipsPerPixel() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

void MainWindow::AskFill() {
    // The same test as in Forward, made early so the operator is not asked for an answer that
    // would then be dropped. The dialog runs outside the command; only the fill itself is
    // forwarded.
    if (gate_.CommandRunning() || closing_)
        return;
    FillAnswer answer = FillProposal(program_.editor);
    if (!platform_.AskFill(answer))
        return;
    Forward([&] { FillAsAnswered(program_.editor, platform_, answer); });
}

void MainWindow::AskRange() {
    if (gate_.CommandRunning() || closing_)
        return;
    RangeAnswer answer;
    answer.start = program_.rangeControls.ProposedStart();
    answer.end = program_.rangeControls.ProposedEnd();
    if (!platform_.AskRange(answer))
        return;
    Forward([&] {
        // For the whole device the start and end in the answer are ignored and the range is
        // cleared.
        if (answer.wholeDevice)
            program_.rangeControls.Clear();
        else
            program_.rangeControls.Apply(answer.start, answer.end);
    });
}

void MainWindow::ShowBufferAddress(std::int32_t address) {
    if (!bufferTools_->ShowAddress(address))
        return;
    hexEditor_->PlaceCaret({address, HexSpot::High});
}

void MainWindow::StepDifference(bool forward) {
    if (gate_.CommandRunning())
        return;
    std::int32_t from = bufferTools_->CurrentAddress();
    // The caret wins over the address of the buffer tools, which serves when the editor has no
    // caret spot.
    if (const std::optional<HexSpot> spot = hexEditor_->CaretSpot())
        from = spot->address;
    differences_->Step(from, forward);
}

void MainWindow::StartAndShow(const std::string& file) {
    program_.Start();
    program_.bufferHandlers.UpdateMenus();
    recent_.Start(program_.buffers.CodeFileName);
    FillRecentFilesMenu();
    RefreshFromModel();
    // Placed before show() so the window appears where it belongs, and after the refresh so its
    // minimum size is measured with the widgets filled. The file comes last, when any dialog it
    // raises has a visible window behind it.
    ApplyModelGeometry();
    show();
    if (!file.empty())
        OpenCodeFile(file);
}

void MainWindow::ApplyModelGeometry() {
    const MainForm& f = program_.form;
    const double tpp = TwipsPerPixel();
    const QSize least =
        layout() ? layout()->minimumSize().expandedTo(minimumSizeHint()) : minimumSizeHint();
    // At 15 twips per pixel a stored Width of 9000 gives 600 pixels, raised to the layout's
    // minimum if that is larger.
    const int width = std::max(static_cast<int>(std::lround(f.Width / tpp)), least.width());
    const int height = std::max(static_cast<int>(std::lround(f.Height / tpp)), least.height());
    QPoint at(static_cast<int>(std::lround(f.Left / tpp)),
              static_cast<int>(std::lround(f.Top / tpp)));
    // A stored place on a screen that is no longer there: come back to the
    // primary screen.
    const QPoint grip = at + QPoint(std::min(width / 2, 80), 10);
    if (!QGuiApplication::screenAt(grip)) {
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            at = primary->availableGeometry().topLeft() + QPoint(40, 40);
    }
    // resize and move can each raise an event that calls StoreGeometry, which would save the new
    // size with the old position. The flag holds those back, and the one call below stores the
    // corrected place.
    applyingGeometry_ = true;
    resize(width, height);
    move(at);
    applyingGeometry_ = false;
    StoreGeometry();
}

void MainWindow::StoreGeometry() {
    if (applyingGeometry_ || closing_)
        return;
    MainForm& f = program_.form;
    // Tested first, since Qt can report a window as both minimized and maximized.
    if (isMinimized()) {
        f.State = WindowState::Minimized;
        return;
    }
    f.State = isMaximized() ? WindowState::Maximized : WindowState::Normal;
    // Position and size keep their last normal values while the window is maximized or full
    // screen, so that the normal place is not overwritten by the screen's size.
    if (isMaximized() || isFullScreen())
        return;
    const double tpp = TwipsPerPixel();
    f.Left = static_cast<int>(std::lround(pos().x() * tpp));
    f.Top = static_cast<int>(std::lround(pos().y() * tpp));
    f.Width = static_cast<int>(std::lround(width() * tpp));
    f.Height = static_cast<int>(std::lround(height() * tpp));
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    StoreGeometry();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    StoreGeometry();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        StoreGeometry();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (gate_.CommandRunning()) {
        // A command is running; the window goes when it is done.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    // Edits that were never saved are not lost without a question; a
    // signal's stop ends the program all the same.
    if (StopSignal() == 0) {
        // Starts true because Forward skips the question once closing_ is set; a repeated close
        // event then passes without asking again.
        bool leave = true;
        Forward([this, &leave] { leave = program_.editor.ConfirmLeave(); });
        if (!leave) {
            event->ignore();
            return;
        }
    }
    // Must precede closing_, which makes StoreGeometry return at once, and Stop, so that shutdown
    // finds the latest geometry in the model.
    StoreGeometry();
    // Set before Stop so that events arriving during the shutdown are dropped by Forward.
    closing_ = true;
    if (program_.form.Loaded)
        program_.Stop();
    if (display1_)
        display1_->hide();
    // The program ends with its main window: the help viewer and any other
    // window go with it, so nothing keeps the process (and the socket file
    // it saves at its end) waiting.
    CloseOtherWindows();
    event->accept();
}

}  // namespace voltrix::gui
