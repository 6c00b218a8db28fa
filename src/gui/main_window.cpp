#include "gui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include <cmath>

#include "app/maker_info.h"
#include "app/program.h"
#include "gui/about_dialog.h"
#include "gui/display_window.h"
#include "gui/qt_platform.h"

namespace voltrix::gui {

namespace {

constexpr const char* kTitlePrefix = "VOLTRIX-6 Eprom Programmer - KELVANE Research Inc. - ";

}  // namespace

MainWindow::MainWindow(Program& program, QtPlatform& platform)
    : program_(program), platform_(platform) {
    setObjectName(QStringLiteral("frmMain"));
    BuildMenus();
    BuildToolbar();
    setCentralWidget(BuildCentralWidget());
    BindWindow();
    display1_ = new DisplayWindow(program_.form.frmDisplay1,
                                  [this](const std::function<void()>& e) { Forward(e); });

    platform_.SetOwner(this);
    platform_.SetInputGate(&gate_);
    platform_.SetRepaint([this] { RefreshFromModel(); });
    // File > Exit asks for the close from inside its handler; the window
    // closes once that event is over, and its unload runs the shutdown.
    program_.form.RequestClose = [this] { closeRequested_ = true; };
    RefreshFromModel();
}

MainWindow::~MainWindow() {
    program_.form.RequestClose = nullptr;
    platform_.SetRepaint({});
    platform_.SetInputGate(nullptr);
    platform_.SetOwner(nullptr);
    delete display1_;
}

void MainWindow::BindWindow() {
    binder_.Add([this, shown = std::string("\x01")]() mutable {
        std::string title = program_.form.Caption;
        if (title.empty())
            title = kTitlePrefix + MakerWebAddress(platform_);
        if (title != shown) {
            shown = title;
            setWindowTitle(QString::fromStdString(title));
        }
    });
}

void MainWindow::RefreshFromModel() {
    binder_.Refresh();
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
    event();
    RefreshFromModel();
    gate_.EndCommand();
    AfterEvent();
}

void MainWindow::AfterEvent() {
    const MainForm& f = program_.form;
    if (f.frmAbout.Visible && !aboutOpen_)
        ShowAbout();
    if (closeRequested_ && !closing_) {
        closeRequested_ = false;
        close();
    }
}

void MainWindow::ShowAbout() {
    aboutOpen_ = true;
    AboutDialog about(
        program_.form.frmAbout, [this](const std::function<void()>& e) { Forward(e); }, this);
    if (aboutHook_)
        QMetaObject::invokeMethod(
            &about, [this, &about] { aboutHook_(&about); }, Qt::QueuedConnection);
    about.exec();
    program_.form.frmAbout.Visible = false;
    aboutOpen_ = false;
    RefreshFromModel();
}

double MainWindow::TwipsPerPixel() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

void MainWindow::StartAndShow() {
    program_.Start();
    RefreshFromModel();
    ApplyModelGeometry();
    show();
}

void MainWindow::ApplyModelGeometry() {
    const MainForm& f = program_.form;
    const double tpp = TwipsPerPixel();
    const QSize least =
        layout() ? layout()->minimumSize().expandedTo(minimumSizeHint()) : minimumSizeHint();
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
    if (isMinimized()) {
        f.State = WindowState::Minimized;
        return;
    }
    f.State = isMaximized() ? WindowState::Maximized : WindowState::Normal;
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
        event->ignore();
        return;
    }
    StoreGeometry();
    closing_ = true;
    if (program_.form.Loaded)
        program_.Stop();
    if (display1_)
        display1_->hide();
    event->accept();
}

}  // namespace voltrix::gui
