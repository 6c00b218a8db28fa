// How much the window's repainting adds to a long command: a whole 1 MB
// read (27C080) on the virtual board, once with the window repainting at its
// bounded rate and once with repainting switched off. Prints both times and
// the added share; the window's budget is under 5%.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/program.h"
#include "base/buffer_state.h"
#include "front/board_choice.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "support/own_folders.h"

namespace {

using voltrix::gui::QtPlatform;

class BenchPlatform : public QtPlatform {
  public:
    BenchPlatform(bool repaint, const std::string& dir)
        : QtPlatform(dir, dir + "/bench-settings.conf"), repaint_(repaint) {}
    voltrix::MsgAnswer MessageBox(const std::string&, const std::string&, voltrix::MsgButtons,
                                  voltrix::MsgIcon, int) override {
        return voltrix::MsgAnswer::Ok;
    }
    void PlaySound(const std::string&) override {}
    void Refresh() override {
        ++calls;
        if (!repaint_)
            return;
        const int before = RepaintCount();
        QElapsedTimer t;
        t.start();
        QtPlatform::Refresh();
        if (RepaintCount() != before)
            repaintNs += t.nsecsElapsed();
    }
    long long calls = 0;
    long long repaintNs = 0;

  private:
    bool repaint_;
};

struct Run {
    double ms;
    int repaints;
    long long calls;
    double repaintMs;
};

Run ReadOnce(bool repaint, const std::string& dir) {
    BenchPlatform platform(repaint, dir);
    std::string error;
    auto board = voltrix::OpenBoard({"virtual:6", "", "27C080", {}, ""}, error);
    if (!board) {
        std::fprintf(stderr, "cannot open the virtual board: %s\n", error.c_str());
        std::exit(1);
    }
    platform.UseBoard(*board);
    auto programPtr = std::make_unique<voltrix::Program>(platform, *board->port);
    voltrix::Program& program = *programPtr;
    voltrix::gui::MainWindow window(program, platform);
    window.StartAndShow();
    QApplication::processEvents();

    voltrix::ComboBox& list = program.form.Device;
    for (int i = 0; i < list.ListCount(); ++i) {
        std::string name = list.List[static_cast<size_t>(i)];
        name.erase(name.find_last_not_of(' ') + 1);
        if (name == "Eprom 27C080")
            window.Forward([&list, i] { list.SetListIndex(i); });
    }
    if (program.buffers.CodeLength != 1048576) {
        std::fprintf(stderr, "the 27C080 was not selected\n");
        std::exit(1);
    }
    const int before = platform.RepaintCount();
    platform.calls = 0;
    platform.repaintNs = 0;
    QElapsedTimer timer;
    timer.start();
    window.Forward([&program] { program.form.Read_button.PerformClick(); });
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    window.close();
    return {ms, platform.RepaintCount() - before, platform.calls,
            static_cast<double>(platform.repaintNs) / 1e6};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program folder and settings file of a temporary folder of its own.
    const std::string dir = voltrix::test::UseOwnFolders() + "/program";
    constexpr int kRounds = 5;
    Run quiet{1e18, 0, 0, 0}, painted{1e18, 0, 0, 0};
    for (int round = 0; round < kRounds; ++round) {
        const Run q = ReadOnce(false, dir);
        const Run p = ReadOnce(true, dir);
        if (q.ms < quiet.ms)
            quiet = q;
        if (p.ms < painted.ms)
            painted = p;
    }
    // The wall-clock difference of two runs is at the mercy of whatever else
    // the machine does; the time spent inside the repaints is the cost itself.
    const double added = (painted.ms - quiet.ms) / quiet.ms * 100.0;
    const double share = painted.repaintMs / quiet.ms * 100.0;
    std::printf("1 MB read on the virtual board, best of %d:\n", kRounds);
    std::printf("  without repainting: %9.1f ms\n", quiet.ms);
    std::printf("  with repainting:    %9.1f ms  (%d repaints taking %.1f ms, %lld calls)\n",
                painted.ms, painted.repaints, painted.repaintMs, painted.calls);
    std::printf("  wall-clock difference: %6.2f %%\n", added);
    std::printf("  repainting adds:    %9.2f %%  (budget 5 %%) %s\n", share,
                share < 5.0 ? "ok" : "OVER BUDGET");
    return 0;
}
