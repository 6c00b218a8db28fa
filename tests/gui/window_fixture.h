#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "front/board_choice.h"
#include "gui/main_window.h"
#include "gui/scripted_platform.h"
#include "sim/virtual_board.h"

namespace voltrix::gui::test {

// The real window on the virtual board with a 27C256 in the socket, its
// dialogs answered by a script. The program folder and the settings store
// are private to the test.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("program")));
        OpenWindow();
    }

    void TearDown() override { CloseWindow(); }

    // Stored settings seen by the start-up, given as section/key/value.
    void OpenWindow(const std::vector<std::vector<std::string>>& settings = {}) {
        platform = std::make_unique<ScriptedPlatform>(Path("program"), Path("settings.conf"));
        for (const auto& s : settings)
            platform->SaveSetting(s[0], s[1], s[2]);
        std::string error;
        board = OpenBoard({"virtual:6", "", chip, {}, ""}, error);
        ASSERT_TRUE(board) << error;
        platform->UseBoard(*board);
        program = std::make_unique<Program>(*platform, *board->port);
        window = std::make_unique<MainWindow>(*program, *platform);
        window->StartAndShow(startFile);
        QApplication::processEvents();
    }

    void CloseWindow() {
        if (window && window->isVisible())
            window->close();
        window.reset();
        program.reset();
        board.reset();
        platform.reset();
    }

    std::string Path(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // A file of the given bytes in the test folder.
    std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::string path = Path(name);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    template <typename T>
    T* Find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // The operator picks a menu entry or a toolbar button.
    void Trigger(const char* actionName) {
        QAction* action = Find<QAction>(actionName);
        ASSERT_NE(action, nullptr) << actionName;
        ASSERT_TRUE(action->isEnabled()) << actionName;
        action->trigger();
    }

    // File > Open Code of a file of the given bytes.
    void Load(const std::string& name, const std::vector<unsigned char>& bytes) {
        platform->openFiles.push_back(WriteFile(name, bytes));
        Trigger("mnuFileOpenCode");
    }
    // The hex view, a code buffer byte and the virtual chip's cells.
    QPlainTextEdit* View() const { return Find<QPlainTextEdit>("BufferDisplay"); }
    std::uint8_t Buffer(std::int32_t a) const {
        return program->buffers.CodeBuffer[static_cast<std::size_t>(a)];
    }
    std::vector<std::uint8_t>& Chip() const {
        auto* virtualBoard = dynamic_cast<sim::VirtualBoard*>(board->port.get());
        return virtualBoard->Chip()->Contents();
    }

    // The operator picks an entry of the device list by its text.
    void ChooseDevice(const QString& text);

    std::string LogText() const { return program->form.SystemLog.Text(); }

    // The chip in the virtual socket and the file named on the command line
    // for the next OpenWindow().
    std::string chip = "27C256";
    std::string startFile;

    QTemporaryDir dir;
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<BoardSession> board;
    std::unique_ptr<Program> program;
    std::unique_ptr<MainWindow> window;
};

}  // namespace voltrix::gui::test
