#include "gui/qt_platform.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/os/os_clock.h"
#include "front/help_file.h"
#include "gui/help_window.h"
#include "gui/input_gate.h"

namespace voltrix::gui {

namespace {

// At most about 30 repaints a second while a command keeps the thread busy.
constexpr qint64 kRepaintIntervalMs = 33;
// Used by MessageBox() and InputBox() when the caller gives an empty title.
constexpr const char* kDefaultTitle = "VOLTRIX";

// Text crosses into Qt as UTF-8 here and returns through toStdString(), also UTF-8, so file names
// with accents survive the round trip.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

// The order of each list matters: MessageBox() counts its default button along it from 1. The
// order on screen is up to the desktop's style.
std::vector<ButtonChoice> ButtonsOf(MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case MsgButtons::Ok:
            return {{B::Ok, MsgAnswer::Ok}};
        case MsgButtons::OkCancel:
            return {{B::Ok, MsgAnswer::Ok}, {B::Cancel, MsgAnswer::Cancel}};
        case MsgButtons::AbortRetryIgnore:
            return {{B::Abort, MsgAnswer::Abort},
                    {B::Retry, MsgAnswer::Retry},
                    {B::Ignore, MsgAnswer::Ignore}};
        case MsgButtons::YesNoCancel:
            return {
                {B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
        case MsgButtons::YesNo:
            return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
        case MsgButtons::RetryCancel:
            return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
    }
    // Reached only by a value outside the enumeration. The list must never be empty, because
    // MessageBox() indexes its first entry and reads its last.
    return {{B::Ok, MsgAnswer::Ok}};
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    // Shared by None and by a value outside the enumeration.
    return QMessageBox::NoIcon;
}

// The locale's short time format, with seconds added when it has none: log
// lines a second apart must not look alike.
QString TimeFormatWithSeconds(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        // The seconds go right behind the minutes, not at the end, so an AM/PM mark stays last:
        // "h:mm AP" becomes "h:mm:ss AP". A format without "mm" is left as it is.
        const qsizetype minutes = format.indexOf(QLatin1String("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QLatin1String(":ss"));
    }
    return format;
}

}  // namespace

// Calls the repaint callback directly instead of Refresh(), whose interval could skip the repaint
// and whose event processing is not wanted just before a dialog.
QtPlatform::DialogScope::DialogScope(QtPlatform& platform) : platform_(platform) {
    // The window behind a dialog shows what the command did up to it: the
    // log line that leads to a question, the indicator a failure lit.
    if (platform_.repaint_)
        platform_.repaint_();
    if (platform_.gate_)
        platform_.gate_->BeginDialog();
}

// Being a destructor, this runs on every way out of a dialog method, so each BeginDialog() is
// matched by one EndDialog().
QtPlatform::DialogScope::~DialogScope() {
    if (platform_.gate_)
        platform_.gate_->EndDialog();
    // The dialog's own event loop repainted everything; start the count anew.
    platform_.ResetRefreshClock();
}

QtPlatform::QtPlatform(std::string programDirectory, std::string settingsPath)
    : programDirectory_(std::move(programDirectory)), settings_(std::move(settingsPath)) {}

// ShowHelp() creates the help window without a parent and keeps a plain pointer, so it is deleted
// here; the pointer is null when help was never opened. The destructor also has to stay in this
// file because sounds_ needs the complete QSoundEffect, which the header only declares.
QtPlatform::~QtPlatform() {
    delete help_;
}

MsgAnswer QtPlatform::MessageBox(const std::string& text, const std::string& title,
                                 MsgButtons buttons, MsgIcon icon, int defaultButton) {
    DialogScope scope(*this);
    // Starts with no buttons, so the box shows just those added from the list below.
    QMessageBox box(IconOf(icon), title.empty() ? QString::fromLatin1(kDefaultTitle) : Q(title),
                    Q(text), QMessageBox::NoButton, owner_);
    const std::vector<ButtonChoice> choices = ButtonsOf(buttons);
    // Runs parallel to choices: the same index gives the button on screen and the answer it stands
    // for. The box owns the buttons.
    std::vector<QPushButton*> pushButtons;
    for (const ButtonChoice& c : choices)
        pushButtons.push_back(box.addButton(c.button));
    // defaultButton counts from 1: with YesNoCancel, 2 gives index 1, the No button. Values out of
    // range, such as 0 or 4, select the first button.
    const int index = defaultButton >= 1 && defaultButton <= static_cast<int>(choices.size())
                          ? defaultButton - 1
                          : 0;
    box.setDefaultButton(pushButtons[static_cast<size_t>(index)]);
    box.exec();
    for (size_t i = 0; i < choices.size(); ++i)
        if (box.clickedButton() == pushButtons[i])
            return choices[i].answer;
    // Closed without a button: the box's escape answer.
    for (const ButtonChoice& c : choices)
        if (c.answer == MsgAnswer::Cancel || c.answer == MsgAnswer::No)
            return c.answer;
    return choices.back().answer;
}

// Cancelling and confirming an empty line both return an empty string, so a caller cannot tell
// them apart.
std::string QtPlatform::InputBox(const std::string& prompt, const std::string& title) {
    DialogScope scope(*this);
    bool ok = false;
    const QString answer =
        QInputDialog::getText(owner_, title.empty() ? QString::fromLatin1(kDefaultTitle) : Q(title),
                              Q(prompt), QLineEdit::Normal, QString(), &ok);
    return ok ? answer.toStdString() : std::string();
}

// For example, "Code (*.bin;*.hex)|*.bin;*.hex|All files|*.*" becomes "Code (*.bin *.hex);;All
// files (*)".
QString QtPlatform::QtFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList entries;
    // Takes two parts at a time; a last description without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString pattern = parts[i + 1];
        // Qt separates the patterns inside the parentheses by spaces, not semicolons.
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" means every file on the desktop this filter text was made
        // for; here it would hide files without an extension (a ROM image
        // is often just "firmware"), so it becomes "*". The dialog takes
        // its patterns from the parentheses, so those are rewritten too.
        QStringList patterns = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& one : patterns)
            if (one == QLatin1String("*.*"))
                one = QStringLiteral("*");
        pattern = patterns.join(QLatin1Char(' '));
        QString label = description;
        if (const qsizetype open = label.indexOf(QLatin1Char('(')); open >= 0)
            label = label.left(open).trimmed();
        entries << label + QLatin1String(" (") + pattern + QLatin1Char(')');
    }
    // Text without any '|' is passed on unchanged as the only entry. An empty filter leaves the
    // list empty and so returns an empty string.
    if (parts.size() == 1 && !parts[0].isEmpty())
        entries << parts[0];
    return entries.join(QLatin1String(";;"));
}

// Returns an empty string when the dialog is cancelled; SaveFileDialog() does the same.
std::string QtPlatform::OpenFileDialog(const std::string& title, const std::string& filter) {
    DialogScope scope(*this);
    return QFileDialog::getOpenFileName(owner_, Q(title), QString(), QtFilter(filter))
        .toStdString();
}

std::string QtPlatform::SaveFileDialog(const std::string& title, const std::string& filter) {
    DialogScope scope(*this);
    return QFileDialog::getSaveFileName(owner_, Q(title), QString(), QtFilter(filter))
        .toStdString();
}

bool QtPlatform::AskFill(FillAnswer& answer) {
    DialogScope scope(*this);
    return RunFillDialog(owner_, answer);
}

bool QtPlatform::AskRange(RangeAnswer& answer) {
    DialogScope scope(*this);
    return RunRangeDialog(owner_, answer);
}

// On the virtual clock the whole pause passes in one step, with a single Refresh() that may still
// fall within the repaint interval.
void QtPlatform::Sleep(int ms) {
    if (virtualClock_) {
        virtualClock_->AdvanceMs(ms);
        Refresh();
        return;
    }
    // Long pauses (the half second before each walk, 1.5 s for the high
    // voltages) are cut into slices so the window keeps repainting.
    QElapsedTimer timer;
    timer.start();
    while (true) {
        // Measured from the start of the pause, so time spent in Refresh() counts towards it
        // instead of adding up. A pause of 100 ms takes slices of at most 33 ms, the last one cut
        // to what is left; zero or a negative value returns at once.
        const qint64 left = ms - timer.elapsed();
        if (left <= 0)
            break;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, kRepaintIntervalMs)));
        Refresh();
    }
}

DateTime QtPlatform::Now() {
    // Read once and then split, so date and time belong to the same moment even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::string QtPlatform::TimeOfDayText() {
    const QLocale locale = QLocale::system();
    return locale.toString(QTime::currentTime(), TimeFormatWithSeconds(locale)).toStdString();
}

std::string QtPlatform::ShortDateText() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

std::optional<std::string> QtPlatform::GetSetting(const std::string& section,
                                                  const std::string& key) {
    return settings_.Get(section, key);
}

void QtPlatform::SaveSetting(const std::string& section, const std::string& key,
                             const std::string& value) {
    settings_.Set(section, key, value);
}

void QtPlatform::PlaySound(const std::string& path) {
    if (!QFileInfo::exists(Q(path))) {
        QApplication::beep();
        return;
    }
    // The first use of a path inserts a null entry, which is filled below. The effect must outlive
    // this call because play() returns before the sound ends; later calls reuse it.
    std::unique_ptr<QSoundEffect>& effect = sounds_[path];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(Q(path)));
    }
    // Without an audio device the effect stays silent; that is no error.
    effect->play();
}

std::string QtPlatform::HelpPath(const std::string& helpFile) const {
    return FindHelpFile(programDirectory_, helpFile);
}

bool QtPlatform::ShowHelp(const std::string& helpFile, bool search, std::string& error) {
    const std::string path = HelpPath(helpFile);
    if (path.empty()) {
        error = HelpFileMissingText(programDirectory_, helpFile);
        return false;
    }
    if (!help_)
        help_ = new HelpWindow();
    if (!help_->Open(Q(path))) {
        error = "The help file " + path + " could not be read.";
        return false;
    }
    if (search)
        help_->ShowSearch();
    else
        help_->ShowContents();
    return true;
}

bool QtPlatform::LaunchSystemInfo() {
    // A configured tool that cannot be started is no failure yet: control falls through to the
    // list below.
    if (const auto tool = settings_.Get("Settings", "SystemInfoTool"); tool && !tool->empty()) {
        // Splits like a command line, so a quoted program path may contain spaces.
        QStringList words = QProcess::splitCommand(Q(*tool));
        if (!words.isEmpty()) {
            const QString program = words.takeFirst();
            if (QProcess::startDetached(program, words))
                return true;
        }
    }
    static const char* const kTools[] = {"hardinfo2",           "hardinfo",
                                         "kinfocenter",         "gnome-system-monitor",
                                         "mate-system-monitor", "xfce4-taskmanager"};
    // The first tool that is installed and starts wins, so the order of the list is the
    // preference.
    for (const char* name : kTools) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty() && QProcess::startDetached(found, {}))
            return true;
    }
    return false;
}

void QtPlatform::Refresh() {
    // The events processed below may run code that calls Refresh() again; the nested call returns
    // here, so event processing does not pile up.
    if (repainting_)
        return;
    // Called for every byte of a walk: the coarse clock costs a few
    // nanoseconds, and its few milliseconds of grain do not matter here.
    const long long now = os::CoarseMilliseconds();
    // With the last repaint at 1000, a call at 1020 returns and one at 1040 repaints. The negative
    // value left by ResetRefreshClock() skips the interval test.
    if (lastRepaintMs_ >= 0 && now - lastRepaintMs_ < kRepaintIntervalMs)
        return;
    // Set before the work, so a reset made by an event handler during processEvents() is not
    // overwritten afterwards.
    lastRepaintMs_ = now;
    repainting_ = true;
    ++repaintCount_;
    if (repaint_)
        repaint_();
    if (gate_)
        gate_->NoteRepaint();
    // With the gate in place the operator's input is delivered and judged
    // there (the Stop button and Esc get through); without it, it waits.
    QCoreApplication::processEvents(gate_ ? QEventLoop::AllEvents
                                          : QEventLoop::ExcludeUserInputEvents);
    repainting_ = false;
}

}  // namespace voltrix::gui
