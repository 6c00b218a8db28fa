#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/program.h"
#include "support/fake_platform.h"
#include "support/recording_port.h"

namespace voltrix::test {

// A started program on the fake platform, working in a folder of its own so
// that setup files from one case never reach another.
class SetupFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("voltrix-setups-" + std::string(info->test_suite_name()) + "-" + info->name() +
                   "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        platform.programDirectory = folder_.string();
        NewProgram();
    }
    void TearDown() override {
        program.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    void NewProgram() {
        program.reset();
        program = std::make_unique<Program>(platform, port);
        program->Start();
    }

    MainForm& form() { return program->form; }
    State& state() { return program->s; }
    BufferState& buffers() { return program->buffers; }
    SelectionState& selection() { return program->selection; }
    const std::string& Log() { return program->form.SystemLog.Text(); }

    static void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The list index of the first available entry whose text holds name.
    int DeviceIndex(const std::string& name) {
        const auto& list = form().Device.List;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].find(name) != std::string::npos && list[i].find("N/A") == std::string::npos)
                return static_cast<int>(i);
        ADD_FAILURE() << "no device " << name << " in the list";
        return -1;
    }

    FakePlatform platform;
    RecordingPort port;
    std::unique_ptr<Program> program;

  private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

}  // namespace voltrix::test
